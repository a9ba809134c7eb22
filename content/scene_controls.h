#pragma once
// Small components the game scene uses to wire itself: a control's stored call (what a button
// does when it is clicked, pressed or released), an effect that hides itself once its particles
// are done (so showing it again replays it), a picture that turns with another one, and a bill
// of the bet stack that lifts itself above the bills under it.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Button;
}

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

}  // namespace content
