/*
 * Holds a value within a range and mirrors it in the anchors of a fill and a handle. Programmatic
 * changes and pointer input both end in Set, which rounds, clamps, stores, redraws and then
 * notifies. A pointer position is first turned into a 0..1 fraction of the track, and direction
 * matters only in that step and in UpdateVisuals.
 */
#include "engine/ui/slider.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform_utility.h"

namespace engine {

namespace {

bool Horizontal(Slider::Direction d) {
  return d == Slider::Direction::LeftToRight || d == Slider::Direction::RightToLeft;
}
bool Reversed(Slider::Direction d) {
  return d == Slider::Direction::RightToLeft || d == Slider::Direction::TopToBottom;
}
void SetAxis(Vec2& v, bool horizontal, float value) {
  (horizontal ? v.x : v.y) = value;
}

}  // namespace

void Slider::SetValue(float v) {
  Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
  Set(v, false);
}

void Slider::Set(float v, bool notify) {
  if (std::isnan(v)) return;  // not a value: keep the current one
  // Rounding comes before the clamp; SetRange keeps the bounds whole in this mode, so the clamped
  // result is whole too.
  if (wholeNumbers_) v = std::round(v);
  v = std::clamp(v, min_, max_);
  bool changed = v != value_;
  value_ = v;
  UpdateVisuals();
  // Raised last, so a listener that reads the slider finds the new value and anchors already in
  // place.
  if (changed && notify) onValueChanged.Raise(value_);
}

void Slider::SetRange(float minValue, float maxValue) {
  if (std::isnan(minValue) || std::isnan(maxValue)) return;
  min_ = std::min(minValue, maxValue);
  max_ = std::max(minValue, maxValue);
  if (wholeNumbers_) {
    // With whole numbers, a range of 0.4..2.6 becomes 0..3.
    min_ = std::round(min_);
    max_ = std::round(max_);
  }
  Set(value_, true);
}

void Slider::SetWholeNumbers(bool on) {
  wholeNumbers_ = on;
  SetRange(min_, max_);
}

void Slider::SetDirection(Direction d) {
  direction_ = d;
  UpdateVisuals();
}

float Slider::normalizedValue() const {
  // An empty range would divide zero by zero, so it reads as 0.
  return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f;
}

void Slider::SetNormalizedValue(float t) {
  SetValue(Lerp(min_, max_, Clamp01(t)));
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  bool h = Horizontal(direction_), rev = Reversed(direction_);
  float t = normalizedValue();
  if (RectTransform* fill = fillRect.get()) {
    Vec2 lo = fill->anchorMin(), hi = fill->anchorMax();
    // At t = 0.25 the fill spans 0..0.25, or 0.75..1 when reversed; the anchors across the axis
    // are left alone.
    SetAxis(lo, h, rev ? 1 - t : 0);
    SetAxis(hi, h, rev ? 1 : t);
    fill->SetAnchors(lo, hi);
  }
  if (RectTransform* handle = handleRect.get()) {
    Vec2 lo = handle->anchorMin(), hi = handle->anchorMax();
    SetAxis(lo, h, rev ? 1 - t : t);
    SetAxis(hi, h, rev ? 1 - t : t);
    handle->SetAnchors(lo, hi);
  }
}

void Slider::OnPointerDown(const PointerEventData& e) {
  Selectable::OnPointerDown(e);
  // The base class decides whether the press is accepted, so it has to run first.
  if (IsPressedBy(e.pointerId)) SetFromPointer(e);
}

void Slider::OnDrag(const PointerEventData& e) {
  if (IsPressedBy(e.pointerId) && IsInteractable()) SetFromPointer(e);
}

void Slider::SetFromPointer(const PointerEventData& e) {
  // The track the handle or the fill moves in; the slider's own rectangle without either.
  const RectTransform* track = nullptr;
  if (RectTransform* h = handleRect.get()) track = h->parentRectTransform();
  if (!track)
    if (RectTransform* f = fillRect.get()) track = f->parentRectTransform();
  if (!track) track = GetComponent<RectTransform>();
  if (!track) return;
  Vec2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*track, e.position, nullptr, local))
    return;
  Rect r = track->rect();
  bool h = Horizontal(direction_);
  float extent = h ? r.width : r.height;
  if (extent <= 0) return;
  // Local points are relative to the pivot, so r.x is subtracted: a track 200 wide with a centred
  // pivot starts at -100, and local x 50 gives 150 / 200 = 0.75.
  float t = Clamp01(h ? (local.x - r.x) / extent : (local.y - r.y) / extent);
  SetNormalizedValue(Reversed(direction_) ? 1 - t : t);
}

}  // namespace engine
