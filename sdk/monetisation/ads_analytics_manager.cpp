/*
 * Runs the base analytics step, then passes the result and current level to the ads manager, if
 * one exists; none is created.
 */
#include "sdk/monetisation/ads_analytics_manager.h"

#include "sdk/monetisation/ads_manager.h"
#include "sdk/monetisation/sdk_access.h"

namespace TessalySDKSlim {

void AdsAnalyticsManager::TryShowInterstitial(bool i_IsLevelCompleted) {
  AnalyticsManager::TryShowInterstitial(i_IsLevelCompleted);
  if (AdsManager* ads = FindManager(&ManagersBase::Ads))
    ads->TryShowInterstitial(i_IsLevelCompleted, CurrentLevel());
}

}  // namespace TessalySDKSlim
