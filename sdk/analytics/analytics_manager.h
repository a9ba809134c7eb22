#pragma once
// The game's analytics manager: the SDK's, unchanged.
#include "sdk/analytics/analytics_manager_base.h"

namespace TessalySDKSlim {

class AnalyticsManager : public AnalyticsManagerBase {};

}  // namespace TessalySDKSlim
