#include "game/automation/headless_run.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ios>
#include <iterator>
#include <thread>

#include "engine/core/world.h"
#include "engine/media/http.h"
#include "engine/platform/json_text.h"
#include "game/scenes/names.h"
#include "sdk/services/remote_config.h"
#include "sdk/base/asset_fields.h"
#include "game/duel/game_config.h"
#include "sdk/base/game_settings.h"
#include "sdk/storage/local_clock.h"

namespace content {

namespace {

// The parser's message without its code: "line 3, column 19: syntax error while parsing ...".
std::string ParsePlace(const std::string& what) {
  const std::string marker = "parse error at ";
  const std::size_t at = what.find(marker);
  return at == std::string::npos ? what : what.substr(at + marker.size());
}

std::string JoinPath(const std::vector<std::string>& path) {
  std::string out;
  for (const std::string& segment : path) out += (out.empty() ? "" : ".") + segment;
  return out;
}

// Removes from `patch` every key that `schema` (the asset type's own fields, each group an
// object) does not have, naming each one in `warnings`.
void DropUnknownKeys(nlohmann::json& patch, const nlohmann::json& schema,
                     std::vector<std::string>& path, const std::string& where,
                     std::vector<std::string>& warnings) {
  for (auto it = patch.begin(); it != patch.end();) {
    path.push_back(it.key());
    auto known = schema.find(it.key());
    if (known == schema.end() || it.key() == "$type") {
      warnings.push_back(where + ": unknown key " + JoinPath(path) + "; ignored");
      it = patch.erase(it);
      path.pop_back();
      continue;
    }
    if (known->is_object() && it->is_object()) DropUnknownKeys(*it, *known, path, where, warnings);
    path.pop_back();
    ++it;
  }
}

// Removes from `patch` every value that the asset's own readers would refuse, naming each one
// in `warnings`; the asset then keeps its shipped value for it.
template <class Asset>
void DropWrongKinds(nlohmann::json& patch, const std::string& where,
                    std::vector<std::string>& warnings) {
  namespace fields = TessalySDKSlim::AssetFields;
  fields::WrongKindCollector collector;
  {
    Asset probe;
    fields::PathScope scope{std::string(Asset::k_AssetType)};
    from_json(patch, probe);
  }
  for (const fields::WrongKind& wrong : collector.found()) {
    warnings.push_back(where + ": " + JoinPath(wrong.path) + " should be " + wrong.expected +
                       "; the shipped value is kept");
    nlohmann::json* parent = &patch;
    for (std::size_t i = 1; i + 1 < wrong.path.size() && parent; ++i) {
      auto child = parent->find(wrong.path[i]);
      parent = child != parent->end() ? &*child : nullptr;
    }
    if (parent && parent->is_object()) parent->erase(wrong.path.back());
  }
}

// The keys and values of one asset's patch that its type does not have or cannot read.
template <class Asset>
void CheckPatch(nlohmann::json& patch, const std::string& where,
                std::vector<std::string>& warnings) {
  nlohmann::json schema = Asset();
  std::vector<std::string> path{Asset::k_AssetType};
  DropUnknownKeys(patch, schema, path, where, warnings);
  DropWrongKinds<Asset>(patch, where, warnings);
}

// Removes from a GameConfig patch the values of the right kind that would still break play,
// naming each one in `warnings`: a table list without the three tables the game seats (an
// empty list or an unknown name leaves the game with no table, stuck at its first screen) and
// a negative minimum bet or bet step.
void DropUnplayable(nlohmann::json& patch, const std::string& where,
                    std::vector<std::string>& warnings) {
  const auto refuse = [&](nlohmann::json& group, const char* groupName, const char* key,
                          const std::string& expected) {
    warnings.push_back(where + ": GameConfig." + groupName + "." + key + " should be " + expected +
                       "; the shipped value is kept");
    group.erase(key);
  };
  if (auto play = patch.find("GamePlay"); play != patch.end() && play->is_object()) {
    for (const char* key : {"MinimumBetAmount", "AddAmount"}) {
      auto value = play->find(key);
      if (value != play->end() && value->is_number() && value->get<double>() < 0)
        refuse(*play, "GamePlay", key, "0 or more");
    }
  }
  if (auto levels = patch.find("Levels"); levels != patch.end() && levels->is_object()) {
    auto tables = levels->find("Levels");
    if (tables == levels->end() || !tables->is_array()) return;
    // Entry i seats i + 2, and the game's only templates of 2, 3 and 4 seats are these.
    const std::string_view seats[] = {names::kTable2, names::kTable3, names::kTable4};
    bool playable = tables->size() >= std::size(seats);
    for (std::size_t i = 0; playable && i < std::size(seats); ++i)
      playable = (*tables)[i].is_string() && (*tables)[i].get<std::string>() == seats[i];
    if (!playable)
      refuse(*levels, "Levels", "Levels",
             "the table templates of 2, 3 and 4 seats in that order (" +
                 std::string(names::kTable2) + ", " + std::string(names::kTable3) + ", " +
                 std::string(names::kTable4) + ")");
  }
}

}  // namespace

bool ReadConfigOverrides(const std::filesystem::path& file, nlohmann::json& out, std::string& error,
                         std::vector<std::string>& warnings) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot read the config file '" + file.string() + "'";
    return false;
  }
  // A folder opens like a file on Linux but throws on the first read, which would end the
  // program: it gets the same clear refusal as any file that cannot be read.
  std::string text;
  try {
    text.assign(std::istreambuf_iterator<char>(in), {});
  } catch (const std::ios_base::failure&) {
    std::error_code ec;
    error = "cannot read the config file '" + file.string() + "'" +
            (std::filesystem::is_directory(file, ec) ? ": it is a folder" : "");
    return false;
  }
  std::string why;
  nlohmann::json j = engine::ParseJson(text, &why);
  if (j.is_discarded()) {
    error = "the config file '" + file.string() + "' " +
            (why == engine::kJsonTooDeep ? "is " + why : "is not valid JSON: " + ParsePlace(why));
    return false;
  }
  if (!j.is_object()) {
    error = "the config file '" + file.string() + "' is not a JSON object";
    return false;
  }
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (it.key() != "GameConfig" && it.key() != "GameSettings") {
      error = "the config file names '" + it.key() +
              "'; it may override \"GameConfig\" and \"GameSettings\"";
      return false;
    }
    if (!it.value().is_object()) {
      error = "the config file's \"" + it.key() + "\" is not an object";
      return false;
    }
  }
  const std::string where = "the config file '" + file.string() + "'";
  std::vector<std::string> found;
  if (auto it = j.find("GameConfig"); it != j.end()) {
    CheckPatch<::GameConfig>(*it, where, found);
    DropUnplayable(*it, where, found);
  }
  if (auto it = j.find("GameSettings"); it != j.end())
    CheckPatch<TessalySDKSlim::GameSettings>(*it, where, found);
  out = std::move(j);
  warnings.insert(warnings.end(), found.begin(), found.end());
  return true;
}

void UseSimulatedCalendar(engine::World& world, const TessalySDKSlim::DateTime& start) {
  using TessalySDKSlim::DateTime;
  engine::World* w = &world;
  world.Service<TessalySDKSlim::LocalClock>().SetSource(
      [w, start] { return start.AddSeconds(w->time().unscaledTime); });
  const std::int64_t unixTicks = start.Ticks - DateTime::FromParts(1970, 1, 1)->Ticks;
  world.Service<engine::services::RemoteConfig>().SetClock([w, unixTicks] {
    const auto micros = std::chrono::microseconds(
        unixTicks / 10 + static_cast<std::int64_t>(w->time().unscaledTime * 1e6));
    return engine::services::WallTime(
        std::chrono::duration_cast<engine::services::WallTime::duration>(micros));
  });
}

void AwaitBackground(engine::World& world, std::chrono::seconds limit, std::size_t& abandoned,
                     std::string_view tool) {
  engine::Http* http = world.FindService<engine::Http>();
  if (!http) return;
  abandoned = std::min(abandoned, http->AwaitedInFlight());  // given-up ones may have ended
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (http->AwaitedInFlight() > abandoned) {
    if (std::chrono::steady_clock::now() > deadline) {
      abandoned = http->AwaitedInFlight();
      world.log().Warning(std::string(tool) + ": a background request is still running after " +
                          std::to_string(limit.count()) +
                          " s; the game goes on without waiting for it (the run may not "
                          "repeat exactly)");
      return;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
}

}  // namespace content
