/*
 * Stores one slice of a run as JSON, reads it back under strict checks and joins all slices into
 * one outcome. WritePart saves the settings and only the units its slice plays. ReadPart plans the
 * whole run again from the stored levels, bot plan and seed, and places each unit at its index in
 * that plan; MergeParts relies on this shared numbering to pick each unit from the slice that
 * plays it. The reading helpers throw BadValue, which ReadPart turns into a message naming the
 * file. MergeParts expects parts that ReadPart accepted.
 */
#include "app/duel-sim/sim_part.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <utility>

#include "app/duel-sim/report.h"
#include "engine/platform/json_text.h"
#include "game/automation/autoplay_plan.h"

namespace duel_sim {

namespace {

using nlohmann::json;

constexpr const char* kFormat = "duel-sim part";
// ReadPart accepts exactly this number, so raising it turns away the parts already written.
constexpr int kVersion = 1;

// ValuesOf reads the same keys, so a key renamed here must be renamed there, or ReadPart refuses
// the part. The template bullet counts are not stored here: they travel with the units, and
// MergeParts collects them again.
json ValuesJson(const GameValues& v) {
  // Floats go through double both ways, which keeps them exact.
  return {{"mechanics", v.mechanics},
          {"barellSpinSpeed", v.barellSpinSpeed},
          {"barellSpinSpeedDecrement", v.barellSpinSpeedDecrement},
          {"duelTime", v.duelTime},
          {"minimumBetAmount", v.minimumBetAmount},
          {"addAmount", v.addAmount},
          {"initialMoney", v.initialMoney}};
}

// A part is outside input: every value it holds is checked before it is used, since the JSON
// library's own conversions are not (1e300 read as an int is undefined behaviour, a level count
// of 10^12 would be planned and allocated).
struct BadValue {
  // The reason alone, without the file's name, which ReadPart puts in front.
  std::string what;
};

// The check has to come first, because operator[] on a const JSON object with an absent key is
// undefined behaviour. The reference returned points into `j` and lives no longer than it does.
const json& Field(const json& j, const std::string& key) {
  if (!j.is_object() || !j.contains(key)) throw BadValue{"\"" + key + "\" is missing"};
  return j[key];
}

// `v`, named `what` in the refusal, as a whole number from `low` to `high`.
template <class T>
T WholeValue(const json& v, const std::string& what, T low, T high) {
  // The library keeps non-negative integers as unsigned and negative ones as signed, and
  // is_number_integer() is true for both, so unsigned is tested first; otherwise a seed of 2^63 or
  // more would be read through a signed type. A number written as 3.0 is a float and is refused.
  // The std::cmp functions compare by value across signedness, where a plain comparison would
  // convert -1 to a huge unsigned number.
  if (v.is_number_unsigned()) {
    const auto u = v.get<std::uint64_t>();
    if (std::cmp_greater_equal(u, low) && std::cmp_less_equal(u, high)) return static_cast<T>(u);
  } else if (v.is_number_integer()) {
    const auto i = v.get<std::int64_t>();
    if (std::cmp_greater_equal(i, low) && std::cmp_less_equal(i, high)) return static_cast<T>(i);
  }
  throw BadValue{what + " is not a whole number from " + std::to_string(low) + " to " +
                 std::to_string(high)};
}

// Without bounds the full range of T applies, so 3000000000 for an int is refused rather than
// wrapped.
template <class T>
T Whole(const json& j, const std::string& key, T low = std::numeric_limits<T>::min(),
        T high = std::numeric_limits<T>::max()) {
  return WholeValue<T>(Field(j, key), "\"" + key + "\"", low, high);
}

// A finite number no larger than `bound` either way (a float field's range, say).
double RealValue(const json& v, const std::string& what,
                 double bound = std::numeric_limits<double>::max()) {
  if (v.is_number()) {
    const double d = v.get<double>();
    if (std::isfinite(d) && std::fabs(d) <= bound) return d;
  }
  throw BadValue{what + " is not a number within the range of its field"};
}

double Real(const json& j, const std::string& key) {
  return RealValue(Field(j, key), "\"" + key + "\"");
}

// The bound is checked while the value is still a double, because converting one outside float's
// range is undefined: 1e39 is refused, as a float ends near 3.4e38.
float Float(const json& j, const std::string& key) {
  return static_cast<float>(
      RealValue(Field(j, key), "\"" + key + "\"", std::numeric_limits<float>::max()));
}

// Only JSON booleans pass; 0 and 1 are refused.
bool FlagValue(const json& v, const std::string& what) {
  if (!v.is_boolean()) throw BadValue{what + " is not true or false"};
  return v.get<bool>();
}

bool Flag(const json& j, const std::string& key) {
  return FlagValue(Field(j, key), "\"" + key + "\"");
}

std::string Text(const json& j, const std::string& key) {
  const json& v = Field(j, key);
  if (!v.is_string()) throw BadValue{"\"" + key + "\" is not a text"};
  return v.get<std::string>();
}

GameValues ValuesOf(const json& j) {
  GameValues v;
  v.mechanics = Text(j, "mechanics");
  v.barellSpinSpeed = Float(j, "barellSpinSpeed");
  v.barellSpinSpeedDecrement = Float(j, "barellSpinSpeedDecrement");
  v.duelTime = Float(j, "duelTime");
  v.minimumBetAmount = Whole<int>(j, "minimumBetAmount");
  v.addAmount = Whole<int>(j, "addAmount");
  v.initialMoney = Whole<int>(j, "initialMoney");
  return v;
}

// The index is stored because a slice leaves out the units of the others, so a unit's place in the
// list does not tell its place in the plan.
json UnitJson(std::size_t index, const UnitOutcome& u) {
  json levels = json::array();
  // A level is a bare list whose meaning lies in its order, for example [2, true, 3, 100, 100,
  // 41.5] for a table of 2 won in 3 rounds at a bet of 100. UnitOf reads it by position, so both
  // must change together.
  for (const LevelResult& r : u.levels)
    levels.push_back({r.table, r.won, r.rounds, r.bet, r.moneyChange, r.seconds});
  return {{"unit", index},
          {"levels", std::move(levels)},
          {"frames", u.frames},
          {"simulatedSeconds", u.simulatedSeconds},
          {"stuck", u.stuck},
          {"problems", u.problems},
          {"problemCount", u.problemCount},
          {"templateHumanBullets",
           u.templateHumanBullets ? json(*u.templateHumanBullets) : json(nullptr)}};
}

// One unit's results; `unit` is the plan's entry, whose levels bound the records it may hold.
UnitOutcome UnitOf(const json& j, const WorkUnit& unit) {
  UnitOutcome u;
  const json& levels = Field(j, "levels");
  // Fewer records than planned are accepted, since a run can be interrupted or a unit get stuck;
  // more are not. The size is tested before any record is copied.
  if (!levels.is_array() || levels.size() > static_cast<std::size_t>(unit.levels))
    throw BadValue{"a unit holds more levels than its plan gives it"};
  for (const json& r : levels) {
    if (!r.is_array() || r.size() != 6) throw BadValue{"a level record is not a list of six"};
    const int high = std::numeric_limits<int>::max(), low = std::numeric_limits<int>::min();
    u.levels.push_back(LevelResult{
        WholeValue(r[0], "a level's table", 2, 4), FlagValue(r[1], "a level's outcome"),
        WholeValue(r[2], "a level's rounds", 1, high), WholeValue(r[3], "a level's bet", low, high),
        WholeValue(r[4], "a level's money change", low, high),
        RealValue(r[5], "a level's seconds")});
  }
  u.frames = Whole<long>(j, "frames", 0, std::numeric_limits<long>::max());
  u.simulatedSeconds = Real(j, "simulatedSeconds");
  u.stuck = Flag(j, "stuck");
  const json& problems = Field(j, "problems");
  if (!problems.is_array()) throw BadValue{"\"problems\" is not a list"};
  for (const json& p : problems) {
    if (!p.is_string()) throw BadValue{"\"problems\" holds something other than a text"};
    u.problems.push_back(p.get<std::string>());
  }
  u.problemCount =
      Whole<std::int64_t>(j, "problemCount", 0, std::numeric_limits<std::int64_t>::max());
  // Null means that no count was seen, which differs from a count of 0. The key itself must still
  // be present.
  if (!Field(j, "templateHumanBullets").is_null())
    u.templateHumanBullets = Whole<int>(j, "templateHumanBullets", 0, 6);
  return u;
}

// The settings two parts of one run share (the slice and the thread count aside).
json RunIdentity(const RunSettings& s) {
  // WritePart also uses this object as the base of the file, so a key added here enters both the
  // comparison and the format. The bot plan is compared as text, so two spellings of one plan
  // count as different runs. Overrides are compared by content, and the config file's name is left
  // out.
  return {{"levels", s.options.levels},
          {"seed", s.options.seed},
          {"autoplay", s.autoplay},
          {"overrides", s.options.overrides},
          {"humanBullets", s.options.humanBullets ? json(*s.options.humanBullets) : json(nullptr)},
          {"shards", s.options.shardCount}};
}

}  // namespace

bool WritePart(const std::filesystem::path& file, const RunSettings& settings,
               const RunOutcome& outcome, std::string& error) {
  const SimOptions& o = settings.options;
  json units = json::array();
  for (std::size_t i = 0; i < outcome.outcomes.size(); ++i)
    if (o.Plays(i)) units.push_back(UnitJson(i, outcome.outcomes[i]));
  json part = RunIdentity(settings);
  part["format"] = kFormat;
  part["version"] = kVersion;
  // Written from 1, as in --shard K/N; ReadPart subtracts the 1 again.
  part["shard"] = o.shardIndex + 1;
  part["threads"] = o.threads;
  part["config"] = settings.configFile;
  // Counts the units of the whole run, not of this slice, so that ReadPart can compare it with its
  // own plan.
  part["plannedUnits"] = outcome.units.size();
  part["wallSeconds"] = outcome.wallSeconds;
  part["interrupted"] = outcome.interrupted;
  part["valuesUnit"] = outcome.valuesUnit;
  part["values"] = ValuesJson(outcome.values);
  part["units"] = std::move(units);
  return WriteTextFile(file, part.dump(1) + "\n", error);
}

bool ReadPart(const std::filesystem::path& file, Part& part, std::string& error) {
  const std::string name = "'" + file.string() + "'";
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot read " + name;
    return false;
  }
  std::string why;
  // Parsed with the depth limit of all outside JSON: a part nested thousands deep would
  // overflow the stack when its values are copied and compared.
  const json j = engine::ParseJson(in, &why);
  // Only excessive depth gets its own message. Any other parse failure also leaves a value that is
  // not an object, and so ends in the general refusal below.
  if (j.is_discarded() && why == engine::kJsonTooDeep) {
    error = name + " is not a part written by duel-sim --shard: it is " + why;
    return false;
  }
  const auto format = j.is_object() ? j.find("format") : j.end();
  if (format == j.end() || *format != kFormat) {
    error = name + " is not a part written by duel-sim --shard";
    return false;
  }
  if (!j.contains("version") || j["version"] != kVersion) {
    error = name + " is a part of another version of duel-sim";
    return false;
  }
  // Clears what the caller's Part held before. A later refusal leaves it partly filled, so it may
  // be used only when the function returns true.
  part = {};
  RunSettings& s = part.settings;
  try {
    // Bounded before PlanUnits runs, because the number of levels decides how much is planned and
    // allocated.
    s.options.levels = Whole<std::int64_t>(j, "levels", 1, kMaxLevels);
    s.options.seed = Whole<std::uint64_t>(j, "seed");
    s.autoplay = Text(j, "autoplay");
    s.options.overrides = Field(j, "overrides");
    if (!s.options.overrides.is_object()) throw BadValue{"\"overrides\" is not an object"};
    if (!Field(j, "humanBullets").is_null())
      s.options.humanBullets = Whole<int>(j, "humanBullets", 0, 6);
    s.options.shardCount = Whole<int>(j, "shards", 1, kMaxShards);
    // The shard count must be read first, as it is the upper bound here. Shard 3 of 4 becomes
    // index 2.
    s.options.shardIndex = Whole<int>(j, "shard", 1, s.options.shardCount) - 1;
    s.options.threads = Whole<int>(j, "threads", 1, kMaxThreads);
    s.configFile = Text(j, "config");
    // An empty text keeps the default plan. This has to precede the planning, which takes its
    // table sizes from the plan.
    if (!s.autoplay.empty() && !content::ParseAutoplayPlan(s.autoplay, s.options.play, error)) {
      error = name + ": " + error;
      return false;
    }
    RunOutcome& out = part.outcome;
    // The plan is not in the file but computed anew, so PlanUnits must give the same units for the
    // same input; otherwise an index would mean different units in different parts.
    out.units = PlanUnits(s.options.levels, TablesOf(s.options.play), s.options.seed);
    out.outcomes.resize(out.units.size());
    if (Whole<std::uint64_t>(j, "plannedUnits") != out.units.size()) {
      error = name + " was planned by another version of duel-sim";
      return false;
    }
    out.wallSeconds = Real(j, "wallSeconds");
    out.interrupted = Flag(j, "interrupted");
    out.valuesUnit = Whole<std::size_t>(j, "valuesUnit", 0, out.units.size() - 1);
    out.values = ValuesOf(Field(j, "values"));
    std::size_t expected = 0;
    // `expected` and `seen` together require each unit of the slice exactly once: the loop refuses
    // strangers and repeats, and the count after it finds gaps. With 3 units expected and 2
    // distinct ones listed, the count is 2 and the part is refused.
    for (std::size_t i = 0; i < out.units.size(); ++i) expected += s.options.Plays(i) ? 1 : 0;
    std::vector<bool> seen(out.units.size(), false);
    const json& units = Field(j, "units");
    if (!units.is_array()) throw BadValue{"\"units\" is not a list"};
    for (const json& u : units) {
      const std::size_t i = Whole<std::size_t>(u, "unit");
      // The range test comes first because the other two use i as an index into the plan.
      if (i >= out.units.size() || !s.options.Plays(i) || seen[i]) {
        error = name + " holds a unit its slice does not play";
        return false;
      }
      seen[i] = true;
      out.outcomes[i] = UnitOf(u, out.units[i]);
    }
    if (static_cast<std::size_t>(std::count(seen.begin(), seen.end(), true)) != expected) {
      error = name + " lacks units of its slice";
      return false;
    }
  } catch (const BadValue& bad) {
    error = name + " is not a part written by duel-sim --shard: " + bad.what;
    return false;
  } catch (const json::exception&) {
    // Catches what the JSON library itself throws, so that its exceptions do not leave this
    // function.
    error = name + " is not a complete part written by duel-sim --shard";
    return false;
  }
  return true;
}

bool MergeParts(const std::vector<Part>& parts, const std::vector<std::string>& names,
                RunSettings& settings, RunOutcome& outcome, std::string& error) {
  if (parts.empty()) {
    error = "no parts to merge";
    return false;
  }
  const RunSettings& first = parts.front().settings;
  const int shards = first.options.shardCount;
  // Maps a slice's index to its position in `parts`, with -1 for not seen yet, which lets the
  // files come in any order. Given slices 1 and 3 of 3 it ends as {0, -1, 1}, and the loop after
  // it reports shard 2/3 as missing.
  std::vector<int> bySlice(static_cast<std::size_t>(shards), -1);
  for (std::size_t p = 0; p < parts.size(); ++p) {
    const RunSettings& s = parts[p].settings;
    if (RunIdentity(s) != RunIdentity(first)) {
      error = "'" + names[p] + "' is a part of another run than '" + names[0] +
              "' (levels, seed, --autoplay, --config values, --human-bullets and the number of "
              "shards must be the same)";
      return false;
    }
    int& slot = bySlice[static_cast<std::size_t>(s.options.shardIndex)];
    if (slot >= 0) {
      error = "shard " + std::to_string(s.options.shardIndex + 1) + "/" + std::to_string(shards) +
              " is given twice ('" + names[static_cast<std::size_t>(slot)] + "' and '" + names[p] +
              "')";
      return false;
    }
    slot = static_cast<int>(p);
  }
  for (int k = 0; k < shards; ++k)
    if (bySlice[static_cast<std::size_t>(k)] < 0) {
      error = "shard " + std::to_string(k + 1) + "/" + std::to_string(shards) + " is missing";
      return false;
    }

  settings = parts[static_cast<std::size_t>(bySlice[0])].settings;
  // Slice 0 of 1 is the whole run; with the values copied from the part, the merged settings would
  // still describe the first slice only.
  settings.options.shardIndex = 0;
  settings.options.shardCount = 1;
  outcome = {};
  outcome.units = parts.front().outcome.units;
  outcome.outcomes.resize(outcome.units.size());
  // The run's values came from its first unit's world, which the first slice played.
  outcome.values = parts[static_cast<std::size_t>(bySlice[0])].outcome.values;
  for (const Part& part : parts) {
    const SimOptions& o = part.settings.options;
    // Each part also has empty entries for units it did not play, so only its own are copied;
    // copying all would wipe out results taken from other parts.
    for (std::size_t i = 0; i < outcome.units.size(); ++i)
      if (o.Plays(i)) outcome.outcomes[i] = part.outcome.outcomes[i];
    settings.options.threads = std::max(settings.options.threads, o.threads);
    // Wall times are added as if the slices had run one after another: 60 s and 50 s make 110 s.
    // The thread count is the largest of any slice, and one interrupted slice marks the whole run
    // as interrupted.
    outcome.wallSeconds += part.outcome.wallSeconds;
    outcome.interrupted = outcome.interrupted || part.outcome.interrupted;
  }
  // Goes through the units in plan order, so the result does not depend on the order in which the
  // files were given.
  for (std::size_t i = 0; i < outcome.units.size(); ++i)
    if (const auto& bullets = outcome.outcomes[i].templateHumanBullets)
      outcome.values.templateHumanBullets.emplace(outcome.units[i].table, *bullets);
  return true;
}

}  // namespace duel_sim
