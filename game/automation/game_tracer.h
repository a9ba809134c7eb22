#pragma once
// The run's trace of the game (JSON lines through engine::Trace), kept by one component that
// lives across scene loads:
//   scene      a scene starts replacing the loaded one (its name), as the world announces it
//              (World::sceneStarting)
//   lifecycle  every step of the level lifecycle (the ten GameManagerBase events), with the game
//              state after the step, the round and the store's current level
//   screen     a watched screen shown or hidden (world.activeSelfChanged, by name): the HUD's
//              canvases and prompts, the start-up screens, the monetisation windows; once a
//              scene has loaded, one line per watched object of it with its visibility then
//   splash     the splash screen manager's IsFinished changed (and its value once its scene
//              has loaded)
//   loader     the loading screen's state: "loading", "ready" (the background load is ready
//              and the delay runs), "switching" (the switch is allowed), with the bar's value
//   remote     the remote settings manager's one announcement, with its outcome
//   text       a HUD text changed (polled once per frame, at late update, after everything else)
//   money      the stored money changed (polled with the texts)
//   log        every line the logger writes while its output is on
// The duel itself writes "shot" and "dead" lines. Nothing here depends on wall-clock time or on
// memory addresses, so the same seed, config and input give the same trace.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/scenes/scene_lookup.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class SceneObject;
class Text;
class World;
}  // namespace engine

namespace content {

class GameTracer : public engine::Component {
 public:
  /// Polls after every other component of the frame.
  int ExecutionOrder() const override { return 1000; }

  /// Creates the tracer (kept across scene loads) with the HUD's screens and texts, the
  /// start-up screens and the monetisation windows watched, and starts copying the log into
  /// the trace. Open the trace file first.
  static GameTracer& Install(engine::World& world);

  /// Also reports this object's visibility (windows of later screens).
  void WatchScreen(std::string name);
  /// Also reports this text's changes.
  void WatchText(std::string name);
  /// Once a scene has been loaded: reports the watched objects' visibility as it is now (and
  /// the start-up screens' states). A second call for the same load does nothing.
  void SceneLoaded();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnLateUpdate() override;

 private:
  void Lifecycle(const char* step);
  void ActiveChanged(engine::SceneObject& object, bool shown);
  bool Watched(std::string_view name) const;
  void PollTexts();
  void PollMoney();
  void PollStartup();
  void OnRemoteUpdated(bool updated);
  /// Before a scene's first object: the "scene" line, and SceneLoaded once the new scene's
  /// creation hooks are done.
  void OnSceneStarting(const std::string& sceneName);

  // One handler per lifecycle event (the events take no arguments).
  void OnLevelLoaded() { Lifecycle("LevelLoaded"); }
  void OnLevelStarted() { Lifecycle("LevelStarted"); }
  void OnLevelCompleted() { Lifecycle("LevelCompleted"); }
  void OnLevelFailed() { Lifecycle("LevelFailed"); }
  void OnLevelFailedNoContinue() { Lifecycle("LevelFailedNoContinue"); }
  void OnLevelContinue() { Lifecycle("LevelContinue"); }
  void OnLevelReset() { Lifecycle("ResetLevel"); }
  void OnGameReset() { Lifecycle("ResetGame"); }
  void OnGamePause() { Lifecycle("PauseGame"); }
  void OnGameUnPause() { Lifecycle("UnPauseGame"); }

  struct WatchedText {
    NamedObject object;
    std::optional<std::string> last;
  };
  std::vector<std::string> screens_;
  std::vector<WatchedText> texts_;
  std::optional<int> money_;
  engine::Ref<engine::Component> splash_;
  engine::Ref<engine::Component> loader_;
  std::optional<bool> splashFinished_;
  std::string loaderState_;
  bool sceneReady_ = false;
  int logSink_ = 0;
};

}  // namespace content
