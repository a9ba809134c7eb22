/*
 * Runs the shared life cycle of the tween widgets and the start, target and reset of each kind.
 * Creation captures the start value and must come before enabling, because enabling resets to that
 * value and then may start the tween. Overrides call the base first, so old tweens are ended
 * before a value is written or a new tween is made. Each new tween passes through Play, which
 * applies the common settings.
 */
#include "sdk/presentation/animated_widgets.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/tween/tweens.h"
#include "sdk/analytics/game_manager_base.h"

namespace TessalySDKSlim {

using GameManagerV1::GameManagerBase;

// ---- base ----

void AnimatedWidgetBase::OnCreate() {
  // Drawn once per creation, so later starts reuse the same fraction.
  if (RandomStartTime) StartTime = world().random().Value();
}

void AnimatedWidgetBase::OnStart() {
  SetRestartAction();
}

void AnimatedWidgetBase::OnEnable() {
  GameManagerBase::OnGameReset->Subscribe(this, &AnimatedWidgetBase::ResetValues);
  // Virtual, so the subclass puts its captured value back before a start reads it.
  ResetValues();
  if (PlayOnEnable) StartAnimation();
}

void AnimatedWidgetBase::OnDisable() {
  GameManagerBase::OnGameReset->Unsubscribe(this, &AnimatedWidgetBase::ResetValues);
  StopAnimation();
}

void AnimatedWidgetBase::StopTransformTweens() {
  // Works on the whole node, so two widgets on one object end each other's transform tweens.
  // Finite tweens jump to their end here, which is why resets write the start value afterwards.
  engine::Tweens::Of(world()).Kill(node(), true);
}

void AnimatedWidgetBase::ResetValues() {
  m_IsPlaying = false;
  StopTransformTweens();
}

void AnimatedWidgetBase::StartAnimation() {
  StopTransformTweens();
  m_IsPlaying = true;
}

void AnimatedWidgetBase::StopAnimation() {
  m_IsPlaying = false;
  StopTransformTweens();
}

void AnimatedWidgetBase::Play(engine::Tween tween, bool relative) {
  // Set before the jump below, so that the jump already follows the ease and the relative target.
  tween.SetEase(Ease).SetLoops(LoopCount, LoopType);
  if (relative) tween.SetRelative(IsRelative);
  Tween = tween;
  // With StartTime 0.25 and Duration 2 the tween begins 0.5 seconds in. Exactly 0 or 1 means no
  // jump.
  if (StartTime > 0 && StartTime < 1) Tween.Goto(StartTime * Duration, true);
}

// ---- AnchorMover ----

void AnchorMover::OnCreate() {
  AnimatedWidgetBase::OnCreate();
  m_Rect = GetComponent<engine::RectTransform>();
  if (m_Rect) m_InitialPosition = m_Rect->anchoredPosition3D();
}

void AnchorMover::ResetValues() {
  AnimatedWidgetBase::ResetValues();
  if (m_Rect) m_Rect->SetAnchoredPosition3D(m_InitialPosition);
}

void AnchorMover::StartAnimation() {
  // Unlike Mover, this does not reset first: the tween begins wherever the rectangle stands.
  AnimatedWidgetBase::StartAnimation();
  if (m_Rect) Play(engine::Tweens::Of(world()).AnchorPos3D(*m_Rect, FinalPosition, Duration));
}

// ---- Mover ----

void Mover::OnCreate() {
  AnimatedWidgetBase::OnCreate();
  // IsLocal must not change after this, or a reset would write a world position as a local one, or
  // the reverse.
  m_InitialPosition = IsLocal ? node().localPosition() : node().position();
}

void Mover::ResetValues() {
  AnimatedWidgetBase::ResetValues();
  if (IsLocal)
    node().SetLocalPosition(m_InitialPosition);
  else
    node().SetPosition(m_InitialPosition);
}

void Mover::StartAnimation() {
  AnimatedWidgetBase::StartAnimation();
  // Every start begins at the captured position. The reset clears the playing flag, which
  // this start sets again.
  ResetValues();
  m_IsPlaying = true;
  auto& tweens = engine::Tweens::Of(world());
  Play(IsLocal ? tweens.LocalMove(node(), FinalPosition, Duration)
               : tweens.Move(node(), FinalPosition, Duration));
}

// ---- Rotator ----

void Rotator::OnCreate() {
  AnimatedWidgetBase::OnCreate();
  m_InitialRotation = IsLocal ? node().localRotation() : node().rotation();
}

void Rotator::ResetValues() {
  AnimatedWidgetBase::ResetValues();
  if (IsLocal)
    node().SetLocalRotation(m_InitialRotation);
  else
    node().SetRotation(m_InitialRotation);
}

void Rotator::StartAnimation() {
  AnimatedWidgetBase::StartAnimation();
  auto& tweens = engine::Tweens::Of(world());
  // The angles are added as a turn, so 360 degrees about one axis is a full spin although it ends
  // where it began.
  const auto mode = engine::RotateMode::LocalAxisAdd;
  Play(IsLocal ? tweens.LocalRotate(node(), FinalLocalRotation, Duration, mode)
               : tweens.Rotate(node(), FinalLocalRotation, Duration, mode));
}

// ---- Scaler ----

void Scaler::OnCreate() {
  AnimatedWidgetBase::OnCreate();
  m_InitialScale = node().localScale();
}

void Scaler::ResetValues() {
  AnimatedWidgetBase::ResetValues();
  node().SetLocalScale(m_InitialScale);
}

void Scaler::StartAnimation() {
  AnimatedWidgetBase::StartAnimation();
  Play(engine::Tweens::Of(world()).Scale(node(), FinalScale, Duration));
}

// ---- TextBlinker ----

void TextBlinker::OnCreate() {
  AnimatedWidgetBase::OnCreate();
  if (Text) Text->SetColor(Initial);
}

void TextBlinker::StopBlink() {
  // The colour tween belongs to the text, so the base's kill on the node does not reach it.
  if (Text) engine::Tweens::Of(world()).Kill(*Text, true);
}

void TextBlinker::ResetValues() {
  AnimatedWidgetBase::ResetValues();
  StopBlink();
  if (Text) Text->SetColor(Initial);
}

void TextBlinker::StartAnimation() {
  AnimatedWidgetBase::StartAnimation();
  StopBlink();
  // Passes false so that IsRelative is left out: Final is the target colour itself, not an offset.
  if (Text) Play(engine::Tweens::Of(world()).ColorTo(*Text, Final, Duration), false);
}

void TextBlinker::StopAnimation() {
  AnimatedWidgetBase::StopAnimation();
  StopBlink();
}

}  // namespace TessalySDKSlim
