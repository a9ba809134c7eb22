#pragma once
// The game's analytics manager with the ad pacing attached: the SDK's analytics manager calls
// TryShowInterstitial at the end of every completed and every lost level report, and this
// override hands the finished level to the ads manager, whose pacing rule decides whether an
// interstitial follows. Put it into the scene in place of AnalyticsManager (it is one, so the
// registry and AnalyticsManager::Instance() find it).
#include "sdk/analytics/analytics_manager.h"

namespace TessalySDKSlim {

class AdsAnalyticsManager : public AnalyticsManager {
 public:
  /// The base hook, then the ads manager's pacing decision for the reported current level.
  void TryShowInterstitial(bool i_IsLevelCompleted) override;
};

}  // namespace TessalySDKSlim
