#pragma once
// Stand-in for the haptic feedback wrapper until sound and haptics land.
#include "engine/core/component.h"

namespace TessalySDKSlim {

class HapticManager : public engine::Component {};

}  // namespace TessalySDKSlim
