#pragma once
// Tap Tap, a one-screen game on the SDK: a level is won by tapping the button as many times as
// the remote value "TapGoal" asks; the won screen (a menu screen) leads to the next level.
//
// What it shows of the SDK: the game's manager derives GameManagerBase and drives the level
// lifecycle; the player state store keeps the level and a value of the game's own; the goal is
// a remote value of the game's own; a won level is an analytics event; the won screen is opened
// and closed through the menu manager.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "sdk/analytics/game_manager_base.h"
#include "sdk/presentation/menu_manager_base.h"
#include "sdk/presentation/menu_screen_base.h"
#include "sdk/remote/firebase_remote_value.h"
#include "sdk/storage/storage_manager_base.h"

namespace tap {

/// The goal of a level: remote, 10 taps until a fetched document says otherwise.
TessalySDKSlim::FirebaseIntValue& TapGoal();
/// The taps a level takes now: the remote goal, at least 1.
int Goal();

/// The game's player state store: the SDK's store plus a value of the game's own.
class TapStore : public TessalySDKSlim::StorageManagerBase {
 public:
  /// The store as the game's class (found, or created as one).
  static TapStore* Instance() { return TessalySDKSlim::DerivedInstance<TapStore>(); }
  /// "TotalTaps": every tap the player ever made, default 0.
  int TotalTaps() const;
  void SetTotalTaps(int value);
};

/// The game's menu manager; the SDK's, unchanged.
class TapMenuManager : public TessalySDKSlim::MenuManagerV1::MenuManagerBase {};

/// The screen shown when a level is won; its button starts the next level.
class WonScreen : public TessalySDKSlim::MenuManagerV1::MenuScreenBase {};

/// Shows the hidden won screen once while the scene loads: a screen takes its hidden state in
/// its creation hook, which runs when its object is first shown, so without this the first
/// opening would run that hook and hide the screen again at once.
class ScreenPrimer : public engine::Component {
 public:
  engine::Ref<WonScreen> Screen;
  /// Shows the screen, whose creation hook hides it again.
  void OnCreate() override;
};

class TapGameManager : public TessalySDKSlim::GameManagerV1::GameManagerBase {
 public:
  /// The counter on the screen ("3 / 5").
  engine::Ref<engine::Text> Counter;
  /// Taps in the current level.
  int Taps = 0;

  /// The button's press: starts the level on the first tap, wins it at the goal.
  void OnTap();
  /// The won screen's button: closes the screen and loads the next level.
  void OnNext();

  /// The base step, then a fresh count.
  void LevelLoaded() override;
  /// The base step, then the next level stored, the event reported and the won screen opened.
  void LevelCompleted() override;

 private:
  void ShowCount();
};

}  // namespace tap
