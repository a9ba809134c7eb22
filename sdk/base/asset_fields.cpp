/*
 * Turns a wrong-kind field into a collected record or a log line. Two thread-local values steer
 * this: the path that PathScope pushes and pops, and the innermost collector. Destructors restore
 * both, so scopes and collectors must end in reverse order of creation.
 */
#include "sdk/base/asset_fields.h"

#include "engine/core/world.h"

namespace TessalySDKSlim::AssetFields {

namespace {
// The asset name, then the group names, of the field being read on this thread.
thread_local std::vector<std::string> t_path;
thread_local WrongKindCollector* t_collector = nullptr;
}  // namespace

WrongKindCollector::WrongKindCollector() : outer_(t_collector) {
  t_collector = this;
}
WrongKindCollector::~WrongKindCollector() {
  t_collector = outer_;
}

PathScope::PathScope(std::string segment) {
  t_path.push_back(std::move(segment));
}
PathScope::~PathScope() {
  t_path.pop_back();
}

void ReportWrongKind(std::string_view key, std::string_view expected, const nlohmann::json& kept) {
  if (t_collector) {
    WrongKind report{t_path, std::string(expected)};
    // The path holds only the asset and groups, so the key is added to the copy.
    report.path.emplace_back(key);
    t_collector->found_.push_back(std::move(report));
    return;
  }
  engine::World* world = engine::World::Current();
  if (!world) return;
  std::string asset = t_path.empty() ? std::string("Asset") : t_path.front();
  std::string field;
  // Index 0 is the asset: GameConfig, GamePlay with key InitialMoney gives
  // "GamePlay.InitialMoney".
  for (std::size_t i = 1; i < t_path.size(); ++i) field.append(t_path[i]).append(".");
  field.append(key);
  world->log().Error(asset + ": field '" + field + "' should be " + std::string(expected) +
                     "; keeping " + kept.dump() + ".");
}

}  // namespace TessalySDKSlim::AssetFields
