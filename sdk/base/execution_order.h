#pragma once
// The fixed order in which the engine wakes and steps the managers. A class states its place
// with TESSALY_EXECUTION_ORDER(value), which both records the attribute and hands the value to
// the engine's ordering of hooks (lower runs first; classes without it count 0).

namespace TessalySDKSlim {

class eExecutionOrderBase {
 public:
  static constexpr int InputManager = -75;
  static constexpr int GameManager = -70;
  static constexpr int MenuManager = -60;
  static constexpr int MenuScreenRef = -55;
  static constexpr int SoundManager = -50;
  static constexpr int AnimatedWidget = -10;
  static constexpr int CameraBehaviour = 100;
};

/// The game's place for further values.
class eExecutionOrder : public eExecutionOrderBase {};

/// The execution order a class carries.
class ExecutionOrderAttribute {
 public:
  constexpr explicit ExecutionOrderAttribute(int executionOrder) : ExecutionOrder(executionOrder) {}
  int ExecutionOrder;
};

}  // namespace TessalySDKSlim

/// Inside a component class: carries ExecutionOrderAttribute(order) and applies it.
#define TESSALY_EXECUTION_ORDER(order)                                                         \
  static constexpr ::TessalySDKSlim::ExecutionOrderAttribute k_ExecutionOrderAttribute{order}; \
  int ExecutionOrder() const override {                                                        \
    return k_ExecutionOrderAttribute.ExecutionOrder;                                           \
  }
