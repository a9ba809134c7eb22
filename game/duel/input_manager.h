#pragma once
// The debug keys, checked first of all components every frame: R resets the game, left Shift
// with R resets the level. The HUD's input button reaches it through InputDown / InputUp.
#include "engine/core/input.h"
#include "sdk/base/execution_order.h"
#include "sdk/base/singleton.h"

class InputManager : public TessalySDKSlim::Singleton<InputManager> {
 public:
  static constexpr const char* k_FullName = "InputManager";
  TESSALY_EXECUTION_ORDER(TessalySDKSlim::eExecutionOrderBase::InputManager)

  /// Left Shift + R: the level is reset; R alone: the game is reset.
  void OnUpdate() override;
  /// Nothing.
  void InputDown() {}
  /// Nothing.
  void InputUp() {}
};
