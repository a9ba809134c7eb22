#pragma once
// The level lifecycle: the game state, the continue count, and the ten global events that
// announce each step. Every step applies its effects in one order: state and counters, the
// player state store, the analytics report, the event, the log line (and for the two resets
// the reload of the level last), so handlers already see the new state and counters.
//
// The game's own manager derives from GameManagerBase and overrides the level steps (calling
// the base). The SDK cannot name that class, so the accessor's on-demand creation uses the
// type the game registers per world (UseOnDemandType<GameManager>(), singleton.h).
#include <functional>
#include <string>

#include "engine/core/event.h"
#include "engine/core/world.h"
#include "sdk/base/execution_order.h"
#include "sdk/base/singleton.h"

namespace TessalySDKSlim::GameManagerV1 {

enum class eGameState : int {
  Idle = 0,
  Playing = 1,
  Paused = 2,
  GamePreOver = 3,  // failed, a continue may follow
  GameOver = 4,
  Finished = 5,
  IsReloading = 6,
};

class GameManagerBase : public Singleton<GameManagerBase> {
 public:
  static constexpr const char* k_FullName = "TessalySDKSlim.GameManager";
  TESSALY_EXECUTION_ORDER(eExecutionOrderBase::GameManager)

  /// A global lifecycle event: handlers without arguments, starting with one that does nothing
  /// so the list is never empty.
  class LifecycleEvent : public engine::Event<> {
   public:
    LifecycleEvent() { Subscribe(&Nothing); }

   private:
    static void Nothing() {}
  };
  using GameEvent = LifecycleEvent;
  using LevelEvent = LifecycleEvent;

  // The events live per world: GameManagerBase::OnLevelStarted->Subscribe(this, &X::Handler).
  static inline engine::WorldLocal<GameEvent> OnGameReset;
  static inline engine::WorldLocal<GameEvent> OnGamePause;
  static inline engine::WorldLocal<GameEvent> OnGameUnPause;
  static inline engine::WorldLocal<GameEvent> OnLevelReset;
  static inline engine::WorldLocal<LevelEvent> OnLevelContinue;
  static inline engine::WorldLocal<LevelEvent> OnLevelStarted;
  static inline engine::WorldLocal<LevelEvent> OnLevelCompleted;
  static inline engine::WorldLocal<LevelEvent> OnLevelLoaded;
  static inline engine::WorldLocal<LevelEvent> OnLevelFailed;
  static inline engine::WorldLocal<LevelEvent> OnLevelFailedNoContinue;

  eGameState GameState = eGameState::Idle;
  /// Continues allowed per level; refreshed from the remote value when it arrives.
  int MaxContinueAmount = 0;
  /// Continues used in the current level.
  int CurrContinueAmount = 0;
  /// Write the lifecycle log lines.
  bool ShowLogs = false;

  /// The lifecycle exists only as the game's own manager: without UseOnDemandType<GameManager>()
  /// the accessor makes none and says so.
  static constexpr bool k_CreatedByTheGame = true;

  /// Frame rate 60, session counters of the store to 0, then Reset().
  void OnAwakeEvent() override;
  /// The base handler, then LevelLoaded() (the first table).
  void OnStart() override;
  /// Subscribes to the remote values' updated event.
  void OnEnable() override;
  /// The base handler, then the unsubscription.
  void OnDisable() override;

  /// MaxContinueAmount := the remote integer's current value (the argument is not consulted).
  virtual void OnFirebaseRemotConfigUpdated(bool i_IsUpdated);
  /// LevelFailedNoContinue() when no continue is left or `i_ForceNoContinue`, else LevelFailed().
  virtual void GameOver(bool i_ForceNoContinue);
  /// Reset(), OnGameReset, log, LevelLoaded().
  virtual void ResetGame();
  /// Reset(), OnLevelReset, log, LevelLoaded().
  virtual void ResetLevel();
  /// Playing becomes Paused; OnGamePause in every state.
  virtual void PauseGame();
  /// Paused becomes Playing; OnGameUnPause in every state.
  virtual void UnPauseGame();
  /// Analytics, OnLevelLoaded, log; the state is unchanged.
  virtual void LevelLoaded();
  /// Continue count 0, Playing, analytics, OnLevelStarted, log.
  virtual void LevelStarted();
  /// Finished, won-session counter + 1, analytics, OnLevelCompleted, log.
  virtual void LevelCompleted();
  /// GamePreOver, OnLevelFailed, log; nothing reported or counted.
  virtual void LevelFailed();
  /// Playing, continue count + 1, analytics, OnLevelContinue, log.
  virtual void LevelContinue();
  /// GameOver, lost-session counter + 1, analytics, OnLevelFailedNoContinue, log.
  virtual void LevelFailedNoContinue();

  /// Idle, continue count 0, every running tween stopped where it is, time scale 1.
  void Reset();

  // ---- kept for compatibility: part of the interface callers may use; nothing here reads or
  // calls them ----
  /// Raises OnLevelCompleted and nothing else.
  void RaiseOnLevelCompleted();

 private:
  /// Writes `text` when ShowLogs, with "{0}" replaced by the store's current level.
  void LogWithLevel(const std::string& text);
  void LogPlain(const std::string& text);
};

}  // namespace TessalySDKSlim::GameManagerV1
