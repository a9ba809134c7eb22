/*
 * Keeps the placeholder screens in step with the ad network by following its events. An opened
 * event shows the matching screen. Closing can start on either side: a close button hides its
 * screen and calls Close, while a close by the network arrives through OnClosed. Both paths may
 * run for the same ad, since hiding a hidden screen changes nothing.
 */
#include "sdk/monetisation/ads_screens_dummy.h"

#include "engine/core/world.h"

namespace TessalySDKSlim {

using engine::services::AdFormat;
using engine::services::HouseAds;

namespace {
// Accepts an unset reference, which makes each screen optional, and skips SetActive when the state
// already matches.
void SetShown(const engine::Ref<engine::SceneObject>& screen, bool shown) {
  if (screen && screen->activeSelf() != shown) screen->SetActive(shown);
}
}  // namespace

void AdsScreensDummy::OnCreate() {
  SetShown(InterstitialScreen, false);
  SetShown(RewardVideoScreen, false);
  SetShown(BannerScreen, false);
  if (InterstitialScreenCloseButton)
    InterstitialScreenCloseButton->onClick.Subscribe(
        this, &AdsScreensDummy::interstitialClosedButtonClick);
  if (RewardVideoScreenCloseButton)
    RewardVideoScreenCloseButton->onClick.Subscribe(this,
                                                    &AdsScreensDummy::rewardVideoClosedButtonClick);
  // The screens are hidden before this point, so an ad that opens right after subscribing is not
  // hidden again by the set-up.
  HouseAds& ads = world().Service<HouseAds>();
  ads.opened.Subscribe(this, &AdsScreensDummy::OnOpened);
  ads.closed.Subscribe(this, &AdsScreensDummy::OnClosed);
  ads.bannerShown.Subscribe(this, &AdsScreensDummy::OnBannerShown);
  ads.bannerHidden.Subscribe(this, &AdsScreensDummy::OnBannerHidden);
}

void AdsScreensDummy::OnDestroy() {
  if (InterstitialScreenCloseButton)
    InterstitialScreenCloseButton->onClick.Unsubscribe(
        this, &AdsScreensDummy::interstitialClosedButtonClick);
  if (RewardVideoScreenCloseButton)
    RewardVideoScreenCloseButton->onClick.Unsubscribe(
        this, &AdsScreensDummy::rewardVideoClosedButtonClick);
  // The network may be gone by the time this component is destroyed, hence the lookup that can
  // answer null.
  if (HouseAds* ads = world().FindService<HouseAds>()) {
    ads->opened.Unsubscribe(this, &AdsScreensDummy::OnOpened);
    ads->closed.Unsubscribe(this, &AdsScreensDummy::OnClosed);
    ads->bannerShown.Unsubscribe(this, &AdsScreensDummy::OnBannerShown);
    ads->bannerHidden.Unsubscribe(this, &AdsScreensDummy::OnBannerHidden);
  }
}

// The banner is not handled here because it has its own shown and hidden events.
void AdsScreensDummy::OnOpened(AdFormat format, const std::string& placement) {
  if (format == AdFormat::Interstitial) OnInterstitialOpened(placement);
  if (format == AdFormat::RewardedVideo) OnRewardVideoOpened(placement);
}

void AdsScreensDummy::OnClosed(AdFormat format, const std::string& /*placement*/) {
  // The network may close an ad by itself; the screen follows it.
  if (format == AdFormat::Interstitial) SetShown(InterstitialScreen, false);
  if (format == AdFormat::RewardedVideo) SetShown(RewardVideoScreen, false);
}

void AdsScreensDummy::OnInterstitialOpened(const std::string& /*i_Placement*/) {
  SetShown(InterstitialScreen, true);
}

void AdsScreensDummy::interstitialClosedButtonClick() {
  SetShown(InterstitialScreen, false);
  // The screen is hidden first, so a closed event raised by this call finds nothing left to do.
  world().Service<HouseAds>().Close(AdFormat::Interstitial);
}

void AdsScreensDummy::OnRewardVideoOpened(const std::string& /*i_Placement*/) {
  SetShown(RewardVideoScreen, true);
}

void AdsScreensDummy::rewardVideoClosedButtonClick() {
  SetShown(RewardVideoScreen, false);
  // The ads manager answers the waiting reward callback on the network's closed event, so hiding
  // the screen without this call would leave that caller waiting.
  world().Service<HouseAds>().Close(AdFormat::RewardedVideo);
}

void AdsScreensDummy::OnBannerShown(const std::string& /*placement*/) {
  SetShown(BannerScreen, true);
}

void AdsScreensDummy::OnBannerHidden() {
  SetShown(BannerScreen, false);
}

}  // namespace TessalySDKSlim
