#pragma once
// The tween family of widgets: components that animate their object's anchored position,
// position, rotation, scale or text colour through the tween system, with an ease, loops and
// an optional start part-way into the first cycle. Each captures its start value on creation
// and returns to it on every game reset (and whenever it is enabled again).
//
// Stop rule: stopping a widget ends every tween of its object's transform — a tween with a
// finite number of cycles jumps to its end first, an endless one stops where it is.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "sdk/base/execution_order.h"

namespace TessalySDKSlim {

class AnimatedWidgetBase : public engine::Component {
 public:
  /// True after a start, false after a stop or reset (informational).
  bool m_IsPlaying = false;
  /// Start whenever the component is enabled.
  bool PlayOnEnable = false;
  /// The end value is an offset from the start value.
  bool IsRelative = false;
  /// Draw StartTime at random on creation.
  bool RandomStartTime = false;
  /// Fraction 0..1 of the first cycle at which a started tween begins.
  float StartTime = 0;
  /// Seconds per cycle.
  float Duration = 1;
  engine::Ease Ease = engine::Ease::Linear;
  engine::LoopType LoopType = engine::LoopType::Restart;
  /// Cycles; -1 is endless.
  int LoopCount = -1;
  /// The tween started last.
  engine::Tween Tween;

  /// StartTime drawn when RandomStartTime; subclasses then capture their start value.
  void OnCreate() override;
  /// SetRestartAction().
  void OnStart() override;
  /// An empty hook, called once before the first frame.
  virtual void SetRestartAction() {}
  /// Subscribes ResetValues to the game reset, then ResetValues(), then StartAnimation()
  /// when PlayOnEnable.
  void OnEnable() override;
  /// Unsubscribes, then StopAnimation().
  void OnDisable() override;
  /// Base: the stop rule and m_IsPlaying cleared; subclasses then restore their start value.
  virtual void ResetValues();
  /// Base: the stop rule and m_IsPlaying set; subclasses then start their tween.
  virtual void StartAnimation();
  /// m_IsPlaying cleared and the stop rule.
  virtual void StopAnimation();

 protected:
  /// Ends the tweens of this object's transform (finite ones completed).
  void StopTransformTweens();
  /// Applies the ease, IsRelative (when `relative`), the loops, keeps the tween in Tween and
  /// jumps it StartTime x Duration into its first cycle when 0 < StartTime < 1.
  void Play(engine::Tween tween, bool relative = true);
};

/// Tweens the anchored 3D position of its UI rectangle.
class AnchorMover : public AnimatedWidgetBase {
 public:
  engine::Vec3 FinalPosition;
  engine::Vec3 m_InitialPosition;

  void OnCreate() override;
  void ResetValues() override;
  void StartAnimation() override;

  // ---- kept for compatibility: part of the interface callers may use; nothing here reads or
  // calls them ----
  /// Present; not consulted (the rectangle's anchored position is always the one tweened).
  bool IsLocal = false;

 private:
  engine::Ref<engine::RectTransform> m_Rect;
};

/// Tweens the position (local with IsLocal, else world); every start begins at the captured
/// position.
class Mover : public AnimatedWidgetBase {
 public:
  bool IsLocal = false;
  engine::Vec3 FinalPosition;
  engine::Vec3 m_InitialPosition;

  void OnCreate() override;
  void ResetValues() override;
  void StartAnimation() override;
};

/// Turns the rotation (local with IsLocal, else world) by FinalLocalRotation (Euler degrees)
/// about the object's own axes per cycle.
class Rotator : public AnimatedWidgetBase {
 public:
  // The one widget with a place in the order table; its siblings count 0 like other components.
  TESSALY_EXECUTION_ORDER(eExecutionOrderBase::AnimatedWidget)

  bool IsLocal = true;
  engine::Vec3 FinalLocalRotation;
  engine::Quat m_InitialRotation;

  void OnCreate() override;
  void ResetValues() override;
  void StartAnimation() override;
};

/// Tweens the local scale.
class Scaler : public AnimatedWidgetBase {
 public:
  engine::Vec3 FinalScale;
  engine::Vec3 m_InitialScale;

  void OnCreate() override;
  void ResetValues() override;
  void StartAnimation() override;
};

/// Blinks a text's colour between Initial and Final. Its colour tween animates the text, not
/// the transform, so it also ends that tween itself when it stops, resets or starts again
/// (otherwise an endless blink would keep overriding the colour a reset sets).
class TextBlinker : public AnimatedWidgetBase {
 public:
  engine::Color Initial = engine::Color::Clear();
  engine::Color Final = engine::Color::Clear();
  engine::Ref<engine::Text> Text;

  /// Sets the text's colour to Initial at once.
  void OnCreate() override;
  /// Ends the blink; the colour := Initial at once.
  void ResetValues() override;
  void StartAnimation() override;
  void StopAnimation() override;

 private:
  void StopBlink();
};

}  // namespace TessalySDKSlim
