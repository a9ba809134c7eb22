#pragma once
// Selectable: the base of the interactive controls (buttons, sliders). It tracks whether it is
// interactable and pressed, and shows that state by tinting its target graphic.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handler.h"

namespace engine {

class Selectable : public Component, public PointerHandler {
 public:
  struct ColorBlock {
    Color normal = Color::White();
    Color pressed{0.78f, 0.78f, 0.78f, 1};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
  };

  /// The graphic tinted by the state; the first graphic on this object unless set.
  Ref<Graphic> targetGraphic;
  ColorBlock colors;
  /// Tint the target graphic by state (off: leave its tint alone).
  bool tintTransition = true;

  bool interactable() const { return interactable_; }
  /// A control made non-interactable still reports the release of a press it holds, but
  /// gives no click for it.
  void SetInteractable(bool on);
  /// Interactable, active and enabled.
  bool IsInteractable() const;
  /// Some pointer holds an accepted press on the control.
  bool isPressed() const { return !pressedBy_.empty(); }

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  /// Accepts the press when interactable.
  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;

 protected:
  /// This pointer's press was accepted and has not been released yet.
  bool IsPressedBy(int pointerId) const;
  void UpdateTint();

 private:
  std::vector<int> pressedBy_;
  bool interactable_ = true;
};

}  // namespace engine
