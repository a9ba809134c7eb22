#pragma once
// Watches the real game from outside and turns its lifecycle events into one LevelResult per
// finished level. It only reads the game's state (the game manager's round, bet and table
// size, the stored money), except for the optional what-if on the player's cylinder below.
//
// The money of a verdict is written by the game manager after it has raised the verdict's
// event, so a level is completed by Poll(), which the host calls after every frame.
#include <functional>
#include <optional>

#include "app/duel-sim/sim_stats.h"
#include "engine/core/component.h"

namespace duel_sim {

class LevelObserver : public engine::Component {
 public:
  /// Creates the observer on an object kept across scene loads; install it before the game
  /// scene loads so that the first level is seen from its load.
  static LevelObserver& Install(engine::World& world);

  /// Receives each finished level, from Poll().
  std::function<void(const LevelResult&)> onLevel;
  /// When set, the player's gun holds this many bullets from each level's first round on, as a
  /// table template with that value would (the hit chance of the chance mechanics is n / 6).
  std::optional<int> humanBullets;
  /// The player's cylinder count the table template gave, as seen at the first round start.
  std::optional<int> templateHumanBullets;

  /// Completes the level whose verdict was raised in the frame that just ran.
  void Poll();

  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnLevelLoaded();
  void OnLevelStarted();
  void OnLevelCompleted() { Verdict(true); }
  void OnLevelFailedNoContinue() { Verdict(false); }
  void Verdict(bool won);
  static int StoredMoney();

  double loadedAt_ = 0;
  int moneyAtStart_ = 0;
  bool inLevel_ = false;
  std::optional<LevelResult> pending_;
};

}  // namespace duel_sim
