#pragma once
// Button: a control with press, release and click events. A press counts when the button is
// interactable; its release is reported wherever the pointer is let go, and the click only when
// it is let go over the button while the button is still interactable.
#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace engine {

class Button : public Selectable {
 public:
  Event<> onPress;
  Event<> onRelease;
  Event<> onClick;

  /// Derived buttons extend these and call the base first.
  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void OnPointerClick(const PointerEventData& e) override;

 private:
  bool clickArmed_ = false;  // the releasing pointer's press had been accepted
};

}  // namespace engine
