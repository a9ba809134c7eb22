/*
 * Turns pointer callbacks into button events by comparing the base class's press state around each
 * call; release arms the click that follows.
 */
#include "engine/ui/button.h"

namespace engine {

void Button::OnPointerDown(const PointerEventData& e) {
  bool before = IsPressedBy(e.pointerId);
  Selectable::OnPointerDown(e);
  if (!before && IsPressedBy(e.pointerId)) onPress.Raise();
}

void Button::OnPointerUp(const PointerEventData& e) {
  bool accepted = IsPressedBy(e.pointerId);
  Selectable::OnPointerUp(e);
  clickArmed_ = accepted;
  if (accepted) onRelease.Raise();
}

void Button::OnPointerClick(const PointerEventData&) {
  // Clearing the flag before raising makes each accepted release good for one click.
  bool armed = clickArmed_;
  clickArmed_ = false;
  if (armed && IsInteractable()) onClick.Raise();
}

}  // namespace engine
