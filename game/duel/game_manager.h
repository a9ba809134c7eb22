#pragma once
// The game's manager: the SDK's level lifecycle plus the duel. It builds the table for the
// chosen number of seats, keeps the participants still in play, counts rounds, decides after
// every round whether the human lost, won or drew, settles the bet in the stored money and
// tells the HUD which result screen to show.
//
// Seats: the participants are the first children of one parent in the table copy, the human
// first; each writes itself into PlayerList at its child index when the copy is created.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "sdk/base/execution_order.h"
#include "sdk/analytics/game_manager_base.h"

class PlayerController;
class CylenderRotator2D;

namespace TessalySDKSlim {

class GameManager : public GameManagerV1::GameManagerBase {
 public:
  TESSALY_EXECUTION_ORDER(eExecutionOrderBase::GameManager)

  /// The single instance (found in the scene or created on demand), as the game's class.
  static GameManager* Instance();

  /// The live copy of this level's table template.
  engine::Ref<engine::SceneObject> CurrentLevel;
  /// Index of that template in GameConfig's Levels.Levels.
  int CurrentLevelIndex = 0;
  /// The human has lost this level.
  bool IsGameOver = false;
  /// A round is in progress (the HUD's input area reacts only while true).
  bool IsGameStarted = false;
  /// The human has won this level.
  bool IsGameWon = false;
  /// The current bet; the minimum at every level load, changed by the HUD.
  int BetAmount = 0;
  /// Round counter of the level; the first round is 1.
  int Round = 0;
  /// Table size chosen on the bet screen, 2 to 4, counting the human.
  int SetNumberOfPlayers = 3;
  /// Length of PlayerList (participants still in play).
  int NumberOfPlayers = 2;
  /// Participants in play, in seating order; entry 0 is the human.
  std::vector<engine::Ref<PlayerController>> PlayerList;
  bool PlayerLoadedGun = false;
  /// The human has shot in the skill-shot mechanics (cleared at each round).
  bool PlayerShot = false;
  bool IsPlayerDead = false;
  /// The countdown reached the duel: the human may shoot and the opponents' waits end.
  bool IsDuelStarted = false;
  bool IsRoundEnded = false;
  /// The HUD's 2D barrel; the widget writes itself here on creation.
  engine::Ref<CylenderRotator2D> Barell;

  /// The base start-up, then the store's current level := its highest level reached.
  void OnAwakeEvent() override;
  /// The debug keys (KeyboardControlles).
  void OnUpdate() override;

  /// Fresh round state, barrel emptied, result screens still due from the level it ends
  /// cancelled, the previous table replaced by a new copy, HUD told.
  void LevelLoaded() override;
  /// Next round: the dead leave the list, the base step, IsGameStarted.
  void LevelStarted() override;
  /// The win: base step, the pot paid into the stored money, won screen in 2 s, next level.
  void LevelCompleted() override;
  /// The base step only.
  void LevelFailed() override;
  /// The loss: base step, the bet taken from the stored money, lost screen in 1 s.
  void LevelFailedNoContinue() override;

  /// The net winnings of a won level: the bet of every seat at the table less the human's own,
  /// in 64 bits (seats whose participants died in earlier rounds count too).
  std::int64_t Pot() const;
  /// What the win of this level added to the stored money: the pot, or less where the money
  /// stopped at the int32 bound; 0 until the level is won.
  std::int64_t Credited() const { return m_Credited; }
  /// True when every entry of PlayerList has shot or is dead (also for an empty list).
  bool CheckIfAllPlayerShot() const;
  /// The round's verdict: loss when the human is dead, else a draw or the win; once per round.
  void CheckIfGameEnded();
  /// Entries of PlayerList that are not dead.
  int GetNumberOfSurvivors() const;
  /// PlayerList := its entries that are not dead, in order; NumberOfPlayers := its length.
  void ResetForNextRound();
  /// The draw screen in 1 s: "DrawUI" while nobody has died in this level, else
  /// "DrawSurvivorsUI".
  void Draw();
  /// The HUD's draw screen.
  void DrawUI();
  /// The HUD's draw-with-survivors screen.
  void DrawSurvivorsUI();
  /// The HUD's won screen.
  void LevelWonUI();
  /// The HUD's lost screen.
  void DisplayLevelFailedUI();
  /// Key R resets the level, unless Q or E went down in the same frame.
  void KeyboardControlles();

  // ---- kept for compatibility: part of the interface callers may use; nothing here reads or
  // calls them ----
  /// Round bookkeeping without the lifecycle step (no caller in the game).
  void NextRound();
  /// Nothing.
  void EnableNextPlayer() {}

 protected:
  void DeclareCallables(Callables& c) override;

 private:
  /// The round whose verdict has been given (-1: none yet in this level). A participant's
  /// routine that ends after the round was decided must not decide it again.
  int m_DecidedRound = -1;
  std::int64_t m_Credited = 0;
};

}  // namespace TessalySDKSlim
