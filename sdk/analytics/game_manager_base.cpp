/*
 * Drives a level through its states and passes the steps on to analytics, event handlers and the
 * log. A step that changes the state or a counter does so first, then reports to analytics if it
 * has a report, then raises its event, so later code sees the new values. A lost level enters
 * through GameOver, which either leaves room for a continue or ends the attempt. Missing managers
 * are tolerated: their part of the step is skipped.
 */
#include "sdk/analytics/game_manager_base.h"

#include "engine/tween/tweens.h"
#include "sdk/analytics/analytics_manager.h"
#include "sdk/base/managers.h"
#include "sdk/remote/remote_settings_manager.h"
#include "sdk/storage/storage_manager_base.h"

namespace TessalySDKSlim::GameManagerV1 {

namespace {

// Raising first checks that a handler is there; the do-nothing handler makes that always so.
void RaiseIfAny(const engine::Event<>& event) {
  if (!event.Empty()) event.Raise();
}

AnalyticsManager* Analytics() {
  return ResolveManager(&ManagersBase::Analytics);
}
StorageManagerBase* Store() {
  return ResolveManager(&ManagersBase::Storage);
}

}  // namespace

// ---- start-up ----

void GameManagerBase::OnAwakeEvent() {
  // The session counters are zeroed here and not in Reset, so they keep adding up across level and
  // game resets.
  Singleton<GameManagerBase>::OnAwakeEvent();
  world().time().targetFrameRate = 60;
  if (StorageManagerBase* store = StorageManagerBase::Instance()) {
    store->SetGameOverSessionAttempts(0);
    store->SetGameWonSessionAttempts(0);
  }
  Reset();
}

void GameManagerBase::OnEnable() {
  RemoteSettingsManager::OnFirebaseRemotConfigUpdated->Subscribe(
      this, &GameManagerBase::OnFirebaseRemotConfigUpdated);
}

void GameManagerBase::OnDisable() {
  Singleton<GameManagerBase>::OnDisable();
  RemoteSettingsManager::OnFirebaseRemotConfigUpdated->Unsubscribe(
      this, &GameManagerBase::OnFirebaseRemotConfigUpdated);
}

void GameManagerBase::OnStart() {
  Singleton<GameManagerBase>::OnStart();
  LevelLoaded();
}

void GameManagerBase::OnFirebaseRemotConfigUpdated(bool /*i_IsUpdated*/) {
  // The update flag is ignored and the value read either way. Without a remote manager the current
  // limit stays. A new limit counts from the next GameOver, which compares at call time.
  if (RemoteSettingsManager* remote = ResolveManager(&ManagersBase::RemoteSettings))
    MaxContinueAmount = remote->FirebaseRemoteConfig.MaxContinueAmount.Value();
}

// ---- steps ----

void GameManagerBase::Reset() {
  GameState = eGameState::Idle;
  CurrContinueAmount = 0;
  // Stopped where they are, not completed. Without a tween system there is nothing to stop.
  if (auto* tweens = world().FindService<engine::Tweens>()) tweens->KillAll(false);
  world().time().timeScale = 1.0f;
}

void GameManagerBase::LevelLoaded() {
  if (AnalyticsManager* analytics = Analytics()) analytics->LevelLoaded();
  RaiseIfAny(*OnLevelLoaded);
  LogWithLevel("GameManager_LevelLoaded() {0}");
}

void GameManagerBase::LevelStarted() {
  CurrContinueAmount = 0;
  GameState = eGameState::Playing;
  if (AnalyticsManager* analytics = Analytics()) analytics->LevelStarted();
  RaiseIfAny(*OnLevelStarted);
  LogWithLevel("GameManager_LevelStarted() {0}");
}

void GameManagerBase::LevelCompleted() {
  GameState = eGameState::Finished;
  if (StorageManagerBase* store = Store())
    store->SetGameWonSessionAttempts(store->GameWonSessionAttempts() + 1);
  if (AnalyticsManager* analytics = Analytics()) analytics->LevelCompleted();
  RaiseIfAny(*OnLevelCompleted);
  LogWithLevel("GameManager_LevelCompleted() {0}");
}

void GameManagerBase::LevelFailed() {
  // Provisional loss: neither the loss counter nor analytics is touched, because LevelContinue may
  // still return the state to Playing. Both follow in LevelFailedNoContinue.
  GameState = eGameState::GamePreOver;
  RaiseIfAny(*OnLevelFailed);
  LogWithLevel("GameManager_LevelFailed() {0}");
}

void GameManagerBase::LevelFailedNoContinue() {
  GameState = eGameState::GameOver;
  if (StorageManagerBase* store = Store())
    store->SetGameOverSessionAttempts(store->GameOverSessionAttempts() + 1);
  if (AnalyticsManager* analytics = Analytics()) analytics->LevelFailed();
  RaiseIfAny(*OnLevelFailedNoContinue);
  LogWithLevel("GameManager_LevelFailedNoContinue() {0}");
}

void GameManagerBase::LevelContinue() {
  GameState = eGameState::Playing;
  // Counted before the report, so whatever reads the count from here on includes this continue.
  CurrContinueAmount += 1;
  if (AnalyticsManager* analytics = Analytics()) analytics->LevelContinued();
  RaiseIfAny(*OnLevelContinue);
  LogWithLevel("GameManager_OnContinueLevel() {0}");
}

void GameManagerBase::GameOver(bool i_ForceNoContinue) {
  // With a limit of 1, the first loss compares 0 >= 1 and goes to LevelFailed; after one
  // LevelContinue the next compares 1 >= 1 and is final. A limit of 0 makes the first loss final.
  if (CurrContinueAmount >= MaxContinueAmount || i_ForceNoContinue) {
    LevelFailedNoContinue();
  } else {
    LevelFailed();
  }
}

void GameManagerBase::ResetLevel() {
  // Handlers of the reset event run with the state already Idle and before LevelLoaded is
  // reported.
  Reset();
  RaiseIfAny(*OnLevelReset);
  LogWithLevel("GameManager_OnLevel_Reset() {0}");
  LevelLoaded();
}

void GameManagerBase::ResetGame() {
  Reset();
  RaiseIfAny(*OnGameReset);
  LogPlain("GameManager_OnGame_Reset()");
  LevelLoaded();
}

void GameManagerBase::PauseGame() {
  // Only a running level becomes Paused, so UnPauseGame cannot turn an Idle or Finished level into
  // Playing. The event is raised in either case.
  if (GameState == eGameState::Playing) GameState = eGameState::Paused;
  RaiseIfAny(*OnGamePause);
  LogPlain("GameManager_PauseGame()");
}

void GameManagerBase::UnPauseGame() {
  if (GameState == eGameState::Paused) GameState = eGameState::Playing;
  RaiseIfAny(*OnGameUnPause);
  LogPlain("GameManager_UnPauseGame()");
}

void GameManagerBase::RaiseOnLevelCompleted() {
  // Raises the event alone: state, win counter and analytics stay as they were, unlike
  // LevelCompleted.
  OnLevelCompleted->Raise();
}

// ---- log lines ----

void GameManagerBase::LogWithLevel(const std::string& text) {
  if (!ShowLogs) return;
  StorageManagerBase* store = StorageManagerBase::Instance();
  if (!store) return;  // only while the application quits
  std::string line = text;
  // The text must contain "{0}", otherwise find returns npos and replace throws. The number is the
  // stored level, which can be one lower than the level analytics reports.
  line.replace(line.find("{0}"), 3, std::to_string(store->CurrentLevel()));
  world().log().Info(line);
}

void GameManagerBase::LogPlain(const std::string& text) {
  if (ShowLogs) world().log().Info(text);
}

// ---- the registry's part ----

namespace {
// The registry's Reset fills its GameManager reference, and its Simulate* steps reach the game
// manager, through this module, which knows the type.
[[maybe_unused]] const bool k_FillsRegistrySlot = ManagersBase::AddSlotFiller(
    [](ManagersBase& registry) { registry.FillFromSubtree(registry.GameManager); });

[[maybe_unused]] const bool k_SimulatesLevels = ManagersBase::SetLevelSimulation({
    .failed =
        [](ManagersBase&) {
          // True skips the continue check, so a simulated loss is final at once.
          if (auto* game = ResolveManager(&ManagersBase::GameManager)) game->GameOver(true);
        },
    .completed =
        [](ManagersBase&) {
          if (auto* game = ResolveManager(&ManagersBase::GameManager)) {
            game->LevelCompleted();
            game->ResetLevel();
          }
        },
});

}  // namespace

}  // namespace TessalySDKSlim::GameManagerV1
