#pragma once
// Test doubles shared by the framework tests: an analytics manager and a game manager that
// note what reaches them, and a world whose resources folder starts empty.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/assets.h"
#include "engine/platform/prefs.h"
#include "sdk/analytics/analytics_manager.h"
#include "sdk/analytics/game_manager_base.h"
#include "support/harness.h"

namespace fixtures {

/// Where the doubles write what happened, in order.
inline std::vector<std::string>* g_trace = nullptr;
inline void Note(const std::string& s) {
  if (g_trace) g_trace->push_back(s);
}

class RecordingAnalytics : public TessalySDKSlim::AnalyticsManager {
 public:
  void LevelLoaded() override { Note("analytics:LevelLoaded"); }
  void LevelStarted() override { Note("analytics:LevelStarted"); }
  void LevelCompleted() override { Note("analytics:LevelCompleted"); }
  void LevelFailed() override { Note("analytics:LevelFailed"); }
  void LevelContinued() override { Note("analytics:LevelContinued"); }
};

/// The game's manager as a game would write it: overrides call the base.
class TestGame : public TessalySDKSlim::GameManagerV1::GameManagerBase {
 public:
  void OnAwakeEvent() override {
    GameManagerBase::OnAwakeEvent();
    ++awakeCount;
  }
  void LevelLoaded() override {
    GameManagerBase::LevelLoaded();
    Note("game:LevelLoaded");
  }
  void LevelFailed() override {
    GameManagerBase::LevelFailed();
    Note("game:LevelFailed");
  }
  void LevelFailedNoContinue() override {
    GameManagerBase::LevelFailedNoContinue();
    Note("game:LevelFailedNoContinue");
  }
  int awakeCount = 0;
};

/// A world like TestWorld's, but reading data assets from an empty folder (plus what a test
/// adds with assets().Add).
class EmptyResourcesWorld {
 public:
  EmptyResourcesWorld() {
    engine::WorldOptions o;
    o.persistentDataPath = dir.path() / "persistent";
    o.dataPath = dir.path() / "content";
    std::filesystem::create_directories(o.dataPath / "resources");
    world = std::make_unique<engine::World>(o);
    logs = std::make_unique<support::LogCapture>(world->log());
  }
  ~EmptyResourcesWorld() {
    logs.reset();
    world.reset();
  }
  support::TempDir dir;
  std::unique_ptr<engine::World> world;
  std::unique_ptr<support::LogCapture> logs;
};

}  // namespace fixtures
