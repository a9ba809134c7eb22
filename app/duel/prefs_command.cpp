#include "prefs_command.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/platform/log.h"
#include "engine/platform/prefs.h"

namespace duel_app {

int RunPrefsCommand(const std::filesystem::path& dataDir, bool clear) {
  std::filesystem::path file = dataDir / "prefs.sqlite";
  if (!std::filesystem::exists(file)) {
    if (clear) return 0;
    std::printf("{}\n");
    return 0;
  }
  engine::Logger log;
  log.SetEchoToStderr(true);
  engine::PreferenceStore store(file, &log);
  if (clear) {
    store.DeleteAll();
    return 0;
  }
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (const auto& e : store.All()) {
    switch (e.type) {
      case engine::PreferenceStore::Type::Int: out[e.key] = e.intValue; break;
      case engine::PreferenceStore::Type::Float: out[e.key] = e.floatValue; break;
      case engine::PreferenceStore::Type::String: out[e.key] = e.stringValue; break;
    }
  }
  std::printf("%s\n", out.dump(2).c_str());
  return 0;
}

}  // namespace duel_app
