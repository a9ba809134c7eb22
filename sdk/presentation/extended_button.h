#pragma once
// A button that also reports the press and the release themselves, not only the click.
#include <functional>

#include "engine/ui/button.h"

namespace TessalySDKSlim {

class ExtendedButton : public engine::Button {
 public:
  /// Run after the button's own press handling; replaceable by code.
  std::function<void()> onDown = [] {};
  /// Run after the button's own release handling.
  std::function<void()> onUp = [] {};

  void OnPointerDown(const engine::PointerEventData& e) override;
  void OnPointerUp(const engine::PointerEventData& e) override;
};

}  // namespace TessalySDKSlim
