#pragma once
// Small components the game scene uses to wire itself: a control's stored call (what a button
// does when it is clicked, pressed or released), an effect that hides itself once its particles
// are done (so showing it again replays it), a picture that turns with another one, a bill of
// the bet stack that lifts itself above the bills under it, the sound manager's mute switches
// on buttons, and the welcome screen's opening and closing.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace TessalySDKSlim {
class ImageToggle;
class SplashScreenManager;
}  // namespace TessalySDKSlim

class Screen_Welcome;

namespace content {

class ButtonCall : public engine::Component {
 public:
  enum class When { Click, Press, Release };

  /// The button event that fires the call.
  When when = When::Click;
  /// Receives the call by name (Component::CallByName).
  engine::Ref<engine::Component> target;
  std::string operation;

  /// Subscribes to the Button on this object (a missing button is a set-up fault: warning).
  void OnCreate() override;
  /// Calls `operation` on `target` while the target is live.
  void Fire();
};

/// On an effect object: once the particle systems on it and below it have nothing left to
/// show, the object hides itself, so that showing it again plays the effect again.
class FxAutoHide : public engine::Component {
 public:
  void OnUpdate() override;
};

/// Copies another node's local rotation every frame (late update).
class FollowRotation : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> source;
  void OnLateUpdate() override;
};

/// A bill of the bet stack: before its first frame it moves up by `lift` units per bill
/// below it, so that the stack reads as a pile.
class StackedBill : public engine::Component {
 public:
  float lift = 9.0f;
  void OnStart() override;
};

/// A mute switch of the sound manager on a button: a click flips the stored switch of its
/// channel (the music, or all effects) and shows the new state on the ImageToggle (its on image
/// while the channel is audible).
class MuteToggle : public engine::Component {
 public:
  enum class Channel { Music, Effects };

  Channel channel = Channel::Music;
  engine::Ref<TessalySDKSlim::ImageToggle> toggle;

  /// Subscribes Flip to the Button on this object.
  void OnCreate() override;
  /// Shows the stored state (it may have changed while the control was hidden).
  void OnEnable() override;
  /// Flips the channel's stored mute switch through the sound manager.
  void Flip();
  /// The channel's stored switch (false without a sound manager).
  bool Muted() const;

 private:
  void Show();
};

/// Opens the welcome screen once per launch, through the menu manager, as soon as the splash
/// screen no longer covers the game (at once when there is no splash), and closes it again when
/// its button is clicked. Sits on the screens' registry object.
class WelcomeScreenControl : public engine::Component {
 public:
  engine::Ref<Screen_Welcome> screen;
  engine::Ref<engine::Button> playButton;
  /// Greets a new player and a returning one differently.
  engine::Ref<engine::Text> greeting;

  /// Lets the (hidden) screen run its creation, so its first opening is a real one; wires the
  /// button.
  void OnCreate() override;
  void OnStart() override;
  /// Opens the screen once the splash has finished.
  void OnUpdate() override;
  /// The button: closes the screen through the menu manager.
  void Dismiss();
  bool opened() const { return opened_; }

 private:
  engine::Ref<TessalySDKSlim::SplashScreenManager> splash_;
  bool opened_ = false;
};

}  // namespace content
