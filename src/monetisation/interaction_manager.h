#pragma once
// Stand-in for the holder of the rate-us popup until the popup lands.
#include "engine/core/component.h"

namespace TessalySDKSlim {

class InteractionManager : public engine::Component {};

}  // namespace TessalySDKSlim
