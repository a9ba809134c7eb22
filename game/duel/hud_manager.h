#pragma once
// Connects the HUD's input button to the input manager: its press and release reach the
// manager's InputDown / InputUp while this component is enabled.
#include <functional>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace TessalySDKSlim {
class ExtendedButton;
}

class HUDManager : public engine::Component {
 public:
  /// Name of the descendant that carries the input button.
  static constexpr const char* k_InputButtonName = "Input";

  engine::Ref<TessalySDKSlim::ExtendedButton> InputButton;

  /// InputDown joins the button's onDown, InputUp its onUp.
  void OnEnable() override;
  /// Both leave the button again.
  void OnDisable() override;

  /// InputButton := the button on the descendant named "Input" (an editor action).
  void SetRefs();
  /// The input manager's InputDown (it is created when there is none).
  void InputDown();
  /// The input manager's InputUp.
  void InputUp();

 protected:
  void DeclareCallables(Callables& c) override;

 private:
  // The button's actions before this component joined them, put back when it leaves.
  std::function<void()> m_PreviousOnDown;
  std::function<void()> m_PreviousOnUp;
  engine::Ref<TessalySDKSlim::ExtendedButton> m_JoinedButton;
};
