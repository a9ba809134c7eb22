/*
 * Keeps the ids of the pointers whose press was accepted and turns them, with the interactable
 * flag, into one of three tints. Accepted presses, releases, enabling and SetInteractable end in
 * UpdateTint, which works the tint out afresh from that state. OnDisable instead empties the list
 * and sets the normal tint itself.
 */
#include "engine/ui/selectable.h"

#include <algorithm>

#include "engine/core/scene_object.h"

namespace engine {

void Selectable::SetInteractable(bool on) {
  interactable_ = on;
  UpdateTint();
}

bool Selectable::IsInteractable() const {
  return interactable_ && IsActiveAndEnabled();
}

bool Selectable::IsPressedBy(int pointerId) const {
  return std::find(pressedBy_.begin(), pressedBy_.end(), pointerId) != pressedBy_.end();
}

void Selectable::OnCreate() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
  UpdateTint();
}

void Selectable::OnDisable() {
  // Releases never arrive at a disabled control; forget the presses rather than stay pressed.
  pressedBy_.clear();
  if (Graphic* g = targetGraphic.get(); g && tintTransition) g->SetTint(colors.normal);
}

void Selectable::OnPointerDown(const PointerEventData& e) {
  // A second down from a pointer already held is dropped, so an id is listed at most once.
  if (!IsInteractable() || IsPressedBy(e.pointerId)) return;
  pressedBy_.push_back(e.pointerId);
  UpdateTint();
}

void Selectable::OnPointerUp(const PointerEventData& e) {
  pressedBy_.erase(std::remove(pressedBy_.begin(), pressedBy_.end(), e.pointerId),
                   pressedBy_.end());
  UpdateTint();
}

void Selectable::UpdateTint() {
  if (!tintTransition) return;
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();  // the graphic came later
  Graphic* g = targetGraphic.get();
  if (!g) return;
  // Tested before the press, so a control switched off while held shows the disabled tint.
  if (!interactable_) {
    g->SetTint(colors.disabled);
  } else if (isPressed()) {
    g->SetTint(colors.pressed);
  } else {
    g->SetTint(colors.normal);
  }
}

}  // namespace engine
