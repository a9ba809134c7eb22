#pragma once
// The game camera's component: no behaviour, placed after every other component.
#include "engine/core/component.h"
#include "sdk/base/execution_order.h"

class CameraBehaviour : public engine::Component {
 public:
  TESSALY_EXECUTION_ORDER(TessalySDKSlim::eExecutionOrderBase::CameraBehaviour)
};
