/*
 * Both overrides call the engine button's handler first and fire their callback after it returns,
 * so onDown and onUp run last.
 */
#include "sdk/presentation/extended_button.h"

#include "sdk/util/extension_methods.h"

namespace TessalySDKSlim {

void ExtendedButton::OnPointerDown(const engine::PointerEventData& e) {
  engine::Button::OnPointerDown(e);
  ExtensionMethods::InvokeSafe(onDown);
}

void ExtendedButton::OnPointerUp(const engine::PointerEventData& e) {
  engine::Button::OnPointerUp(e);
  ExtensionMethods::InvokeSafe(onUp);
}

}  // namespace TessalySDKSlim
