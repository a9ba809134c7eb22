#include "app/duel-sim/sim_part.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "app/duel-sim/report.h"
#include "game/automation/autoplay_plan.h"

namespace duel_sim {

namespace {

using nlohmann::json;

constexpr const char* kFormat = "duel-sim part";
constexpr int kVersion = 1;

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

GameValues ValuesOf(const json& j) {
  GameValues v;
  v.mechanics = j.at("mechanics").get<std::string>();
  v.barellSpinSpeed = j.at("barellSpinSpeed").get<float>();
  v.barellSpinSpeedDecrement = j.at("barellSpinSpeedDecrement").get<float>();
  v.duelTime = j.at("duelTime").get<float>();
  v.minimumBetAmount = j.at("minimumBetAmount").get<int>();
  v.addAmount = j.at("addAmount").get<int>();
  v.initialMoney = j.at("initialMoney").get<int>();
  return v;
}

json UnitJson(std::size_t index, const UnitOutcome& u) {
  json levels = json::array();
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

UnitOutcome UnitOf(const json& j) {
  UnitOutcome u;
  for (const json& r : j.at("levels"))
    u.levels.push_back(LevelResult{r.at(0).get<int>(), r.at(1).get<bool>(), r.at(2).get<int>(),
                                   r.at(3).get<int>(), r.at(4).get<int>(), r.at(5).get<double>()});
  u.frames = j.at("frames").get<long>();
  u.simulatedSeconds = j.at("simulatedSeconds").get<double>();
  u.stuck = j.at("stuck").get<bool>();
  u.problems = j.at("problems").get<std::vector<std::string>>();
  u.problemCount = j.at("problemCount").get<std::int64_t>();
  if (!j.at("templateHumanBullets").is_null())
    u.templateHumanBullets = j.at("templateHumanBullets").get<int>();
  return u;
}

// The settings two parts of one run share (the slice and the thread count aside).
json RunIdentity(const RunSettings& s) {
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
  part["shard"] = o.shardIndex + 1;
  part["threads"] = o.threads;
  part["config"] = settings.configFile;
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
  std::stringstream text;
  text << in.rdbuf();
  const json j = json::parse(text.str(), nullptr, false);
  const auto format = j.is_object() ? j.find("format") : j.end();
  if (format == j.end() || *format != kFormat) {
    error = name + " is not a part written by duel-sim --shard";
    return false;
  }
  if (!j.contains("version") || j["version"] != kVersion) {
    error = name + " is a part of another version of duel-sim";
    return false;
  }
  part = {};
  RunSettings& s = part.settings;
  try {
    s.options.levels = j.at("levels").get<std::int64_t>();
    s.options.seed = j.at("seed").get<std::uint64_t>();
    s.autoplay = j.at("autoplay").get<std::string>();
    s.options.overrides = j.at("overrides");
    if (!j.at("humanBullets").is_null()) s.options.humanBullets = j.at("humanBullets").get<int>();
    s.options.shardCount = j.at("shards").get<int>();
    s.options.shardIndex = j.at("shard").get<int>() - 1;
    s.options.threads = j.at("threads").get<int>();
    s.configFile = j.at("config").get<std::string>();
    if (!s.autoplay.empty() && !content::ParseAutoplayPlan(s.autoplay, s.options.play, error)) {
      error = name + ": " + error;
      return false;
    }
    if (s.options.shardCount < 1 || s.options.shardIndex < 0 ||
        s.options.shardIndex >= s.options.shardCount || s.options.levels < 1) {
      error = name + " names no slice of a run";
      return false;
    }
    RunOutcome& out = part.outcome;
    out.units = PlanUnits(s.options.levels, TablesOf(s.options.play), s.options.seed);
    out.outcomes.resize(out.units.size());
    if (j.at("plannedUnits").get<std::size_t>() != out.units.size()) {
      error = name + " was planned by another version of duel-sim";
      return false;
    }
    out.wallSeconds = j.at("wallSeconds").get<double>();
    out.interrupted = j.at("interrupted").get<bool>();
    out.valuesUnit = j.at("valuesUnit").get<std::size_t>();
    out.values = ValuesOf(j.at("values"));
    std::size_t expected = 0;
    for (std::size_t i = 0; i < out.units.size(); ++i) expected += s.options.Plays(i) ? 1 : 0;
    std::vector<bool> seen(out.units.size(), false);
    for (const json& u : j.at("units")) {
      const std::size_t i = u.at("unit").get<std::size_t>();
      if (i >= out.units.size() || !s.options.Plays(i) || seen[i]) {
        error = name + " holds a unit its slice does not play";
        return false;
      }
      seen[i] = true;
      out.outcomes[i] = UnitOf(u);
    }
    if (static_cast<std::size_t>(std::count(seen.begin(), seen.end(), true)) != expected) {
      error = name + " lacks units of its slice";
      return false;
    }
  } catch (const json::exception&) {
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
  settings.options.shardIndex = 0;
  settings.options.shardCount = 1;
  outcome = {};
  outcome.units = parts.front().outcome.units;
  outcome.outcomes.resize(outcome.units.size());
  // The run's values came from its first unit's world, which the first slice played.
  outcome.values = parts[static_cast<std::size_t>(bySlice[0])].outcome.values;
  for (const Part& part : parts) {
    const SimOptions& o = part.settings.options;
    for (std::size_t i = 0; i < outcome.units.size(); ++i)
      if (o.Plays(i)) outcome.outcomes[i] = part.outcome.outcomes[i];
    settings.options.threads = std::max(settings.options.threads, o.threads);
    outcome.wallSeconds += part.outcome.wallSeconds;
    outcome.interrupted = outcome.interrupted || part.outcome.interrupted;
  }
  for (std::size_t i = 0; i < outcome.units.size(); ++i)
    if (const auto& bullets = outcome.outcomes[i].templateHumanBullets)
      outcome.values.templateHumanBullets.emplace(outcome.units[i].table, *bullets);
  return true;
}

}  // namespace duel_sim
