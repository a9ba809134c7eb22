#pragma once
// The duel's HUD: every on-screen element of the duel (tap-to-start, bet screen, the in-game
// layer with its prompts, the countdown and duel timer, round and money texts, and the four
// result screens). It holds no rules: the game manager and the participants call it to change
// the view, and its controls call back into the game manager. Two behaviours live here: the
// countdown that opens each duel (with the timer that forces the human's shot when it runs
// out), and the count-up that pays the winnings into the money counter on a claim.
//
// Every reference is set when the scene is built; the code never creates them. A missing one
// is skipped.
#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace engine {
class Image;
class SceneObject;
class Text;
}  // namespace engine

class MoneyStack;

class UiManager : public engine::Component {
 public:
  /// Winnings paid per claim step (one flying bill each).
  static constexpr int k_ClaimStep = 50;
  /// Fixed steps between two claim steps.
  static constexpr int k_ClaimStepFixedSteps = 10;

  /// The one live HUD of this world, or nullptr.
  static UiManager* Instance();

  engine::Ref<engine::SceneObject> GameWonCanvas;
  engine::Ref<engine::SceneObject> GameLostCanvas;
  /// Result screen of a round that ends with every participant alive.
  engine::Ref<engine::SceneObject> GameDrawCanvas;
  /// Result screen of a round that ends with two or more, but not all, alive.
  engine::Ref<engine::SceneObject> GameDrawSurvivorsCanvas;
  engine::Ref<engine::SceneObject> BetCanvas;
  engine::Ref<engine::SceneObject> InGameCanvas;
  engine::Ref<engine::SceneObject> TapToStartCanvas;
  engine::Ref<engine::Text> RoundText;
  engine::Ref<engine::Text> RoundTextDrawPanel;
  engine::Ref<engine::Text> RoundTextDrawPanelS;
  /// The player's money counter.
  engine::Ref<engine::Text> OwnedMoney;
  /// The current bet on the bet screen.
  engine::Ref<engine::Text> BetAmount;
  /// Winnings on the won screen; parent of the flying bills.
  engine::Ref<engine::Text> WinAmountText;
  engine::Ref<engine::SceneObject> TapToLoad;
  engine::Ref<engine::SceneObject> SwipeToRoll;
  engine::Ref<engine::SceneObject> TapToShoot;
  engine::Ref<engine::SceneObject> GetReady;
  /// The bet stack; it also writes itself here on creation.
  engine::Ref<::MoneyStack> MoneyStack;
  engine::Ref<engine::Text> CountdownText;
  engine::Ref<engine::SceneObject> CountDownHolder;
  engine::Ref<engine::SceneObject> DuelTimer;
  /// Its fill amount (0..1) shows the duel time left.
  engine::Ref<engine::Image> DuelTimerFill;
  /// The barrel widget (only shown and hidden here).
  engine::Ref<engine::SceneObject> Barell;
  engine::Ref<engine::Text> NumberOfEnemiesText;
  /// Its world position is where the bills fly.
  engine::Ref<engine::SceneObject> UpperBarCoinIcon;
  engine::Ref<engine::SceneObject> ClaimButton;
  engine::Ref<engine::Text> NumberOfSurviorsText;
  /// Name of the template of the flying bill.
  std::string DollarBillTemplate;

  /// The last pointer state reported by the in-game input area.
  bool PointerDown = false;
  bool PointerUp = false;
  /// Screen position of the last accepted press.
  engine::Vec3 InitialTapPosition;

  /// Becomes the world's HUD, or removes its own object when another is already live.
  void OnCreate() override;
  /// Subscribes LevelStartedUi to the level-started event.
  void OnEnable() override;
  /// Unsubscribes again.
  void OnDisable() override;

  // ---- view changes called by the game ----
  /// Tap-to-start screen; the bet back to the minimum; money and opponents texts refreshed.
  void LevelLoadedUi();
  /// The in-game layer with the load prompt and the round caption.
  void LevelStartedUi();
  void LevelLostUi();
  /// The won screen with the net winnings.
  void LevelWonUi();
  void LevelDrawUi();
  /// The draw-with-survivors screen with the survivor count.
  void LevelDrawSurvivorsUi();
  /// Hides the result layer.
  void LevelDrawLoseUi();

  // ---- prompts ----
  void TapToLoadUI();
  void SwipeToRollUI();
  void GetReadyUI();
  void TapToShootUI();
  void HideTapToShoot();

  // ---- countdown and timer ----
  /// Restarts the countdown "3", "2", "1", "GO!" that opens the duel; its first step runs now.
  void StartCountdown();
  /// The countdown caption shown at full size; every participant aims at its head in 0.5 s.
  void initCounter();
  /// The duel timer shown full.
  void initTimer();

  // ---- texts ----
  void UpdateRoundText();
  /// 1..5 as words ("ONE".."FIVE"), any other value in decimal.
  static std::string IntToString(int i_RoundInt);
  /// The money left once the bet is placed, and the bet.
  void UpdateMoneyUi();

  // ---- controls (called by name from the scene's buttons) ----
  /// The bet screen.
  void TapToStart();
  /// The first round.
  void StartGame();
  /// The next round with the survivors.
  void NextRound();
  void TapToLoadNextLevel();
  void TapToRestartLevel();
  /// Raises the bet by one step while the stored money covers it.
  void MoneyPlus();
  /// Lowers the bet by one step, never below the minimum.
  void MoneyMinus();
  /// Next table size (2, 3, 4, then 2 again); reloads the level.
  void EnemyPlus();
  /// Previous table size (4 after 2); reloads the level.
  void EnemyMinus();
  /// Takes the bet from the stored money.
  void GameStartMoney();
  /// A press on the in-game input area; shoots for the human once the duel has started.
  void SetPointerDown(bool i_Input);
  void SetPointerUp(bool i_Input);
  /// Nothing.
  void InGameClick() {}
  /// Counts the winnings into the money counter, one bill per step; a level load ends it.
  void ClaimMoney();

 protected:
  void DeclareCallables(Callables& c) override;

 private:
  engine::Routine IECountdown();
  engine::Routine IEClaimMoney();

  /// Ends a claim still counting: its remaining steps are written at once.
  void FinishClaim();
  /// Ends the running countdown or duel timer, if any, and hides both.
  void StopCountdown();

  engine::RoutineHandle m_CountdownRoutine;
  float m_DuelTime = 0;
  /// The money counter's value during a claim: the money before the credit and what has been
  /// counted so far, never past the money stored.
  std::int64_t ClaimedTotal() const;

  // The running claim: winnings still to count, the money before the credit and after it,
  // counted so far.
  engine::RoutineHandle m_ClaimRoutine;
  std::int64_t m_ClaimRemaining = 0;
  std::int64_t m_ClaimBefore = 0;
  std::int64_t m_ClaimEnd = 0;
  std::int64_t m_ClaimAdded = 0;
};
