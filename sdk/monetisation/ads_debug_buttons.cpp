/*
 * Drives a panel of ad test actions that is opened by repeated calls to ShowTestSuite. Each action
 * looks up the ads manager and forwards to it, and the failure variants first tell the HouseAds
 * service to fail the next ad of that format. Outside the editor the panel starts hidden and opens
 * only while the remote setting allows it.
 */
#include "sdk/monetisation/ads_debug_buttons.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "sdk/services/house_ads.h"
#include "sdk/analytics/analytics_manager.h"
#include "sdk/base/constants.h"
#include "sdk/monetisation/ads_manager.h"
#include "sdk/monetisation/sdk_access.h"
#include "sdk/remote/firebase_remote_config.h"
#include "sdk/util/utils.h"

namespace TessalySDKSlim {

using engine::services::AdFormat;
using engine::services::HouseAds;

namespace {
// The test actions act on the scene's ads manager; without one they do nothing.
AdsManager* Ads() {
  // Looked up on every call, so no pointer is held across scene loads.
  return FindManager(&ManagersBase::Ads);
}
constexpr const char* k_TestPlacement = "TestSuite";
}  // namespace

void AdsDebugButtons::OnCreate() {
  if (!world().app().isEditor) sceneObject().SetActive(false);
  ClickCounter = ClickCounterDefault;
}

void AdsDebugButtons::ShowTestSuite() {
  if (ClickCounterDefault == -1) ClickCounterDefault = ClickCounter;
  // A refused call returns before the countdown, so it does not count as a click.
  if (!RemoteValues().IsTestSuiteEnabled.Value() && !world().app().isEditor) {
    world().log().Warning(sceneObject().name + ":" + Utils::GetFuncName("ShowTestSuite") +
                          "(), Disabled by RemoteSettings");
    return;
  }
  // With a counter of 3, two calls lower it to 2 and 1 and return; the third reaches 0 and opens
  // the panel.
  ClickCounter -= 1;
  if (ClickCounter > 0) return;
  sceneObject().SetActive(true);
  // Rearms the countdown, so the next opening takes the full number of calls again.
  ClickCounter = ClickCounterDefault;
  if (AnalyticsManager* analytics = FindManager(&ManagersBase::Analytics))
    analytics->LogEvent("TestSuite", "ShowingAdsDebugButtons", Constants::k_None, 0, {});
}

void AdsDebugButtons::HideTestSuite() {
  sceneObject().SetActive(false);
}

void AdsDebugButtons::TestShowBanner() {
  if (AdsManager* ads = Ads()) ads->ShowBanner();
}

void AdsDebugButtons::TestFailBanner() {
  if (AdsManager* ads = Ads()) {
    // The existing banner goes first, so that the following ShowBanner starts without it.
    ads->DestroyBanner();
    world().Service<HouseAds>().FailNext(AdFormat::Banner);
    ads->ShowBanner();
  }
}

void AdsDebugButtons::TestHideBanner() {
  if (AdsManager* ads = Ads()) ads->HideBanner();
}

void AdsDebugButtons::TestDestroyBanner() {
  if (AdsManager* ads = Ads()) ads->DestroyBanner();
}

void AdsDebugButtons::TestLoadInterstitial() {
  if (AdsManager* ads = Ads()) ads->LoadInterstitial();
}

void AdsDebugButtons::TestShowInterstitial() {
  if (AdsManager* ads = Ads()) ads->ShowInterstitial();
}

void AdsDebugButtons::TestFailInterstitial() {
  if (AdsManager* ads = Ads()) {
    // FailNext must precede the show call, otherwise the failure would be left for a later
    // request.
    world().Service<HouseAds>().FailNext(AdFormat::Interstitial);
    ads->ShowInterstitial();
  }
}

void AdsDebugButtons::TestShowRewardVideo() {
  if (AdsManager* ads = Ads()) ads->ShowRewardVideo(k_TestPlacement);
}

void AdsDebugButtons::TestFailShowRewardVideo() {
  if (AdsManager* ads = Ads()) {
    world().Service<HouseAds>().FailNext(AdFormat::RewardedVideo);
    ads->ShowRewardVideo(k_TestPlacement);
  }
}

}  // namespace TessalySDKSlim
