#pragma once
// Slider: a value between a minimum and a maximum, shown by a fill rectangle that grows with it
// and a handle that travels along it, and set by pressing or dragging along the slider.
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace engine {

class Slider : public Selectable {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  /// Raised with the new value whenever SetValue (or a drag) changes it.
  Event<float> onValueChanged;
  /// Its anchors along the slider's axis are set to cover 0..value.
  Ref<RectTransform> fillRect;
  /// Its anchors along the slider's axis are set to the value's place.
  Ref<RectTransform> handleRect;

  float value() const { return value_; }
  /// Clamped to min..max (rounded with whole numbers); raises onValueChanged when it changes.
  void SetValue(float v);
  /// As SetValue, without the event.
  void SetValueWithoutNotify(float v);
  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  /// Bounds in either order; the value is clamped into them again.
  void SetRange(float minValue, float maxValue);
  bool wholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool on);
  Direction direction() const { return direction_; }
  void SetDirection(Direction d);
  /// The value as 0..1 of the range (0 for an empty range).
  float normalizedValue() const;
  void SetNormalizedValue(float t);

  void OnEnable() override;
  void OnPointerDown(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;

 private:
  void Set(float v, bool notify);
  void UpdateVisuals();
  void SetFromPointer(const PointerEventData& e);

  float value_ = 0;
  float min_ = 0;
  float max_ = 1;
  bool wholeNumbers_ = false;
  Direction direction_ = Direction::LeftToRight;
};

}  // namespace engine
