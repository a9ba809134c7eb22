/*
 * Turns remote switches, stored counters and network events into load and show requests.
 * OnAwakeEvent subscribes to the network and applies the switches; from then on the network's
 * events drive the state: load results set the interstitial flag, an opened ad updates the
 * counters, and a closed or failed one asks for the next load. A rewarded video keeps its caller's
 * callback from ShowRewardVideo until a close, a show failure or OnDestroy passes the result to
 * FinishReward. That held callback also marks a video as in progress.
 */
#include "sdk/monetisation/ads_manager.h"

#include <utility>

#include "sdk/analytics/analytics_manager.h"
#include "sdk/monetisation/sdk_access.h"
#include "sdk/remote/remote_settings_manager.h"
#include "sdk/storage/local_clock.h"
#include "sdk/storage/storage_manager_base.h"
#include "sdk/base/managers.h"

namespace TessalySDKSlim {

using engine::services::AdFormat;
using engine::services::HouseAds;

namespace {
// The store's daily counters reset at start-up only; a session that runs past a day since the
// last interstitial starts a new day here as well.
constexpr double k_SecondsPerDay = 86400.0;

// The master switch in front of the per-format ones. It is read at each call and not cached, so a
// remote change counts from the next request on.
bool AdsOn() {
  return RemoteValues().IsAdsEnabled.Value();
}

// Whole seconds from `stamp` to `now`. The store's TimeFromLastInterstitial answers the largest
// integer for anything under a second, which would let an interstitial follow straight after
// another, so the cool-down is measured here. A stamp in the future (the clock was set back)
// does not lock interstitials out: it counts as long ago.
int SecondsSince(DateTime stamp, DateTime now) {
  // The division drops the fraction: 90.9 seconds give 90, and a stamp half a second in the future
  // gives 0, not a negative number. The upper bound keeps the cast to int from overflowing when
  // the stamp is many decades old.
  const std::int64_t seconds = (now.Ticks - stamp.Ticks) / DateTime::k_TicksPerSecond;
  if (seconds < 0 || seconds > 2147483647) return 2147483647;
  return static_cast<int>(seconds);
}
}  // namespace

HouseAds& AdsManager::Network() const {
  return world().Service<HouseAds>();
}

void AdsManager::OnAwakeEvent() {
  Singleton<AdsManager>::OnAwakeEvent();
  HouseAds& ads = Network();
  ads.loaded.Subscribe(this, &AdsManager::OnAdLoaded);
  ads.loadFailed.Subscribe(this, &AdsManager::OnAdLoadFailed);
  ads.opened.Subscribe(this, &AdsManager::OnAdOpened);
  ads.showFailed.Subscribe(this, &AdsManager::OnAdShowFailed);
  ads.rewarded.Subscribe(this, &AdsManager::OnAdRewarded);
  ads.closed.Subscribe(this, &AdsManager::OnAdClosed);
  ads.bannerShown.Subscribe(this, &AdsManager::OnBannerShown);
  ads.bannerFailed.Subscribe(this, &AdsManager::OnBannerFailed);
  m_IsListening = true;
  // Comes after the subscriptions: an event raised while a load is being requested would otherwise
  // be missed, and OnAdLoaded is the one place that sets m_IsInterstitialLoaded.
  ApplySwitches();
}

void AdsManager::OnEnable() {
  // This subscription lasts while the component is enabled, whereas the network's run from
  // OnAwakeEvent to OnDestroy.
  RemoteSettingsManager::OnFirebaseRemotConfigUpdated->Subscribe(this,
                                                                 &AdsManager::OnRemoteUpdated);
}

void AdsManager::OnDisable() {
  Singleton<AdsManager>::OnDisable();
  RemoteSettingsManager::OnFirebaseRemotConfigUpdated->Unsubscribe(this,
                                                                   &AdsManager::OnRemoteUpdated);
}

void AdsManager::OnDestroy() {
  Singleton<AdsManager>::OnDestroy();
  if (!m_IsListening) return;
  // FindService may answer null, so the teardown also works when the network is already gone.
  if (HouseAds* ads = world().FindService<HouseAds>()) {
    ads->loaded.Unsubscribe(this, &AdsManager::OnAdLoaded);
    ads->loadFailed.Unsubscribe(this, &AdsManager::OnAdLoadFailed);
    ads->opened.Unsubscribe(this, &AdsManager::OnAdOpened);
    ads->showFailed.Unsubscribe(this, &AdsManager::OnAdShowFailed);
    ads->rewarded.Unsubscribe(this, &AdsManager::OnAdRewarded);
    ads->closed.Unsubscribe(this, &AdsManager::OnAdClosed);
    ads->bannerShown.Unsubscribe(this, &AdsManager::OnBannerShown);
    ads->bannerFailed.Unsubscribe(this, &AdsManager::OnBannerFailed);
  }
  m_IsListening = false;
  // A caller still waiting for its video is told false here, which keeps the rule that each
  // callback runs once.
  FinishReward(false);
}

void AdsManager::OnRemoteUpdated(bool /*i_IsUpdated*/) {
  ApplySwitches();
}

// Runs at start-up and after each remote update. The two load methods check their own switches;
// the banner is checked here because switching it off must also take down one that is showing.
void AdsManager::ApplySwitches() {
  LoadInterstitial();
  LoadRewardVideo();
  if (AdsOn() && RemoteValues().IsBannerEnabled.Value()) {
    ShowBanner();
  } else if (Network().IsShowing(AdFormat::Banner)) {
    HideBanner();
  }
}

void AdsManager::LoadInterstitial() {
  if (!AdsOn() || !RemoteValues().IsInterstitialEnabled.Value()) return;
  Network().Load(AdFormat::Interstitial);
}

void AdsManager::LoadRewardVideo() {
  if (!AdsOn() || !RemoteValues().IsRewardVideosEnabled.Value()) return;
  Network().Load(AdFormat::RewardedVideo);
}

void AdsManager::ShowInterstitial() {
  if (!m_IsInterstitialLoaded) {
    world().log().Info("AdsManager: ShowInterstitial(), no interstitial loaded yet");
    Network().Load(AdFormat::Interstitial);
    return;
  }
  // Cleared before Show, so one loaded ad is not shown twice. Clearing it afterwards could wipe
  // out a fresh load that finished while Show was still running.
  m_IsInterstitialLoaded = false;
  Network().Show(AdFormat::Interstitial, k_InterstitialPlacement);
}

// Collects the switches, limits and counters into one input, lets InterstitialPacing decide, then
// acts on the answer. Call it once per finished level, since each call may raise a session
// counter.
eInterstitialDecision AdsManager::TryShowInterstitial(bool i_IsLevelCompleted, int i_Level) {
  const FirebaseRemoteConfig& remote = RemoteValues();
  StorageManagerBase* store = FindManager(&ManagersBase::Storage);
  InterstitialPacingInput in;
  in.IsLevelCompleted = i_IsLevelCompleted;
  in.IsAdsEnabled = remote.IsAdsEnabled.Value();
  in.IsInterstitialEnabled = remote.IsInterstitialEnabled.Value();
  in.Level = i_Level;
  in.InterstitialMinLevel = remote.InterstitialMinLevel.Value();
  in.InterstitialLevelCompleteCounter = remote.InterstitialLevelCompleteCounter.Value();
  in.InterstitialLevelFailedCounter = remote.InterstitialLevelFailedCounter.Value();
  // Only level ends that could have shown an interstitial count towards the next one.
  if (in.IsAdsEnabled && in.IsInterstitialEnabled && i_Level >= in.InterstitialMinLevel)
    ++(i_IsLevelCompleted ? m_CompletedSinceInterstitial : m_FailedSinceInterstitial);
  // Read after the increment, so the level that just ended is included: the third completion since
  // the last interstitial arrives as 3. The counters return to zero in OnAdOpened, so a show that
  // fails keeps them.
  in.CompletedSinceInterstitial = m_CompletedSinceInterstitial;
  in.FailedSinceInterstitial = m_FailedSinceInterstitial;
  in.InterstitialCoolDown = remote.InterstitialCoolDown.Value();
  in.MaxInterstitialsPerDay = MaxInterstitialsPerDay;
  if (store) {
    in.SecondsSinceInterstitial =
        SecondsSince(store->LastInterstitialTimeStamp(), world().Service<LocalClock>().Now());
    // The day is measured from the last interstitial, not from midnight: 86399 seconds keep the
    // count, 86400 clear it. A stamp in the future reads as 2147483647 seconds and clears it too.
    if (in.SecondsSinceInterstitial >= k_SecondsPerDay && store->TotalInterstitialViewedInDay() > 0)
      store->SetTotalInterstitialViewedInDay(0);
    in.InterstitialsViewedInDay = store->TotalInterstitialViewedInDay();
  } else {
    // Without a store no earlier interstitial is known, so the largest value stands for long ago.
    in.SecondsSinceInterstitial = 2147483647;
  }
  in.IsInterstitialLoaded = m_IsInterstitialLoaded;

  const eInterstitialDecision decision = InterstitialPacing::Decide(in);
  world().log().Info(std::string("AdsManager: TryShowInterstitial(") +
                     (i_IsLevelCompleted ? "True" : "False") + ") level " +
                     std::to_string(i_Level) + ": " +
                     std::string(InterstitialDecisionName(decision)));
  if (decision == eInterstitialDecision::Show) {
    ShowInterstitial();
  } else if (decision == eInterstitialDecision::NotLoaded) {
    // This level end goes without an ad; the load is for a later one.
    LoadInterstitial();
  }
  return decision;
}

bool AdsManager::IsRewardVideoReady() const {
  return AdsOn() && RemoteValues().IsRewardVideosEnabled.Value() &&
         world().Service<HouseAds>().IsLoaded(AdFormat::RewardedVideo);
}

// The first reason that applies refuses the request: switched off, a video in progress, cooling
// down, not loaded. A refusal answers the callback before this method returns and leaves the
// callback of a running video untouched.
void AdsManager::ShowRewardVideo(const std::string& i_Placement,
                                 std::function<void(bool)> i_OnDone) {
  const FirebaseRemoteConfig& remote = RemoteValues();
  std::string refused;
  if (!AdsOn() || !remote.IsRewardVideosEnabled.Value()) {
    refused = "switched off";
  } else if (m_OnRewardDone) {
    refused = "another rewarded video is showing";
  } else if (StorageManagerBase* store = FindManager(&ManagersBase::Storage);
             store && remote.RewardVideoCoolDown.Value() > 0 &&
             store->TimeFromLastRewardVideo() < remote.RewardVideoCoolDown.Value()) {
    refused = "cooling down";
  } else if (!Network().IsLoaded(AdFormat::RewardedVideo)) {
    refused = "not loaded";
    LoadRewardVideo();
  }
  if (!refused.empty()) {
    world().log().Info("AdsManager: ShowRewardVideo(" + i_Placement + "), " + refused);
    if (i_OnDone) i_OnDone(false);
    return;
  }
  // Both fields are set before Show, because the network's events read them and may arrive during
  // that call.
  m_RewardGranted = false;
  // An empty callback is replaced by one that does nothing: a filled m_OnRewardDone is what marks
  // a video as in progress, so leaving it empty would let a second request through.
  m_OnRewardDone = i_OnDone ? std::move(i_OnDone) : [](bool) {};
  Network().Show(AdFormat::RewardedVideo, i_Placement);
}

void AdsManager::FinishReward(bool rewarded) {
  if (!m_OnRewardDone) return;
  // The member is emptied before the callback runs. The callback can therefore ask for another
  // video without being refused as already showing, and a second FinishReward for the same video
  // does nothing.
  auto done = std::exchange(m_OnRewardDone, {});
  done(rewarded);
}

void AdsManager::ShowBanner() {
  if (!AdsOn() || !RemoteValues().IsBannerEnabled.Value()) return;
  Network().ShowBanner(k_BannerPlacement);
}

void AdsManager::HideBanner() {
  Network().HideBanner();
}

void AdsManager::DestroyBanner() {
  Network().DestroyBanner();
}

void AdsManager::OnAdLoaded(AdFormat format) {
  if (format == AdFormat::Interstitial) m_IsInterstitialLoaded = true;
}

// No retry starts here; the next attempt comes with a later request, such as a level end that
// finds nothing loaded or a remote update.
void AdsManager::OnAdLoadFailed(AdFormat format, const std::string& why) {
  if (format == AdFormat::Interstitial) m_IsInterstitialLoaded = false;
  world().log().Warning("AdsManager: " + std::string(engine::services::AdFormatName(format)) +
                        " failed to load: " + why);
}

// Ads are counted when they open, not when they are requested, so a failed show uses up neither
// the daily count nor the cool-down. The session counters restart even without a store.
void AdsManager::OnAdOpened(AdFormat format, const std::string& placement) {
  StorageManagerBase* store = FindManager(&ManagersBase::Storage);
  const DateTime now = world().Service<LocalClock>().Now();
  if (format == AdFormat::Interstitial) {
    m_CompletedSinceInterstitial = 0;
    m_FailedSinceInterstitial = 0;
    if (store) {
      store->SetTotalInterstitialsWatched(store->TotalInterstitialsWatched() + 1);
      store->SetTotalInterstitialViewedInDay(store->TotalInterstitialViewedInDay() + 1);
      store->SetLastInterstitialTimeStamp(now);
    }
  } else if (format == AdFormat::RewardedVideo) {
    if (store) {
      store->SetTotalVideosWatched(store->TotalVideosWatched() + 1);
      store->SetTotalVideosWatchedInDay(store->TotalVideosWatchedInDay() + 1);
      store->SetLastRewardVideoTimeStamp(now);
    }
    if (AnalyticsManager* analytics = FindManager(&ManagersBase::Analytics))
      analytics->LogRewardVideoShownSuccess(placement);
  }
}

void AdsManager::OnAdShowFailed(AdFormat format, const std::string& placement,
                                const std::string& why) {
  world().log().Warning("AdsManager: " + std::string(engine::services::AdFormatName(format)) +
                        " at " + placement + " failed to show: " + why);
  if (format == AdFormat::RewardedVideo) {
    // The waiting caller gets its false first, then the replacement is requested.
    FinishReward(false);
    LoadRewardVideo();
  } else if (format == AdFormat::Interstitial) {
    LoadInterstitial();
  }
}

// Only notes the reward. The callback waits for OnAdClosed, so the game hears of it once the ad is
// over; a video closed without this event reports false.
void AdsManager::OnAdRewarded(const std::string& /*placement*/) {
  m_RewardGranted = true;
}

void AdsManager::OnAdClosed(AdFormat format, const std::string& /*placement*/) {
  if (format == AdFormat::RewardedVideo) {
    // Passes on what OnAdRewarded noted, then the flag is cleared so that the grant cannot carry
    // over to the next video.
    FinishReward(m_RewardGranted);
    m_RewardGranted = false;
    LoadRewardVideo();
  } else if (format == AdFormat::Interstitial) {
    LoadInterstitial();
  }
}

void AdsManager::OnBannerShown(const std::string& placement) {
  if (AnalyticsManager* analytics = FindManager(&ManagersBase::Analytics))
    analytics->LogBannerShownSuccess(placement);
}

void AdsManager::OnBannerFailed(const std::string& placement, const std::string& why) {
  world().log().Warning("AdsManager: banner at " + placement + " failed to show: " + why);
}

namespace {
// The registry's Reset fills its Ads reference through this module, which knows the type.
[[maybe_unused]] const bool k_FillsRegistrySlot = ManagersBase::AddSlotFiller(
    [](ManagersBase& registry) { registry.FillFromSubtree(registry.Ads); });

}  // namespace

}  // namespace TessalySDKSlim
