#pragma once
// The ad facade: the one place the game asks for ads. It stands in front of the house-ad
// network (sdk/services/house_ads.h), keeps an interstitial and a rewarded video loaded
// while the remote switches allow them, shows the banner when it is switched on, reports shown
// banners and rewarded videos to analytics, and keeps the stored ad counters and time stamps.
//
// Interstitials after a finished level go through TryShowInterstitial, which applies the pacing
// rule of InterstitialPacing; ShowInterstitial shows one directly (debug buttons).
//
// Placements: "LevelEnd" (interstitials after a level), "Banner", and the rewarded video's
// caller's own.
#include <functional>
#include <string>

#include "sdk/services/house_ads.h"
#include "sdk/base/singleton.h"
#include "sdk/monetisation/interstitial_pacing.h"

namespace TessalySDKSlim {

class AdsManager : public Singleton<AdsManager> {
 public:
  static constexpr const char* k_FullName = "TessalySDKSlim.AdsManager";
  static constexpr const char* k_InterstitialPlacement = "LevelEnd";
  static constexpr const char* k_BannerPlacement = "Banner";

  /// Interstitials allowed within a day (TotalInterstitialViewedInDay); 0 or less: no cap.
  int MaxInterstitialsPerDay = 0;

  /// An interstitial is loaded and can be shown now. Set only by the ads manager.
  bool IsInterstitialLoaded() const { return m_IsInterstitialLoaded; }
  /// Shows the loaded interstitial at "LevelEnd", or starts loading one (with a log line).
  void ShowInterstitial();
  /// The pacing decision for the level that just ended (`i_Level` counted from 1); shows the
  /// interstitial when it is Show, starts a load when none is loaded.
  eInterstitialDecision TryShowInterstitial(bool i_IsLevelCompleted, int i_Level);
  /// Starts loading an interstitial when ads and interstitials are switched on.
  void LoadInterstitial();

  /// A rewarded video can be shown now.
  bool IsRewardVideoReady() const;
  /// Shows the rewarded video at `i_Placement`; `i_OnDone` runs once: true when the video was
  /// watched, false when it is switched off, cooling down, not loaded or failed.
  void ShowRewardVideo(const std::string& i_Placement, std::function<void(bool)> i_OnDone = {});
  /// Starts loading a rewarded video when ads and rewarded videos are switched on.
  void LoadRewardVideo();

  /// Shows the banner when ads and banners are switched on.
  void ShowBanner();
  void HideBanner();
  void DestroyBanner();

  /// Session counts the pacing rule uses (level ends since the last interstitial).
  int CompletedSinceInterstitial() const { return m_CompletedSinceInterstitial; }
  int FailedSinceInterstitial() const { return m_FailedSinceInterstitial; }

  /// The base hook, then listens to the network and loads what the remote switches allow.
  void OnAwakeEvent() override;
  /// Follows the remote switches once fresh values arrive.
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::services::HouseAds& Network() const;
  /// Loads or shows whatever the switches allow now.
  void ApplySwitches();
  void OnRemoteUpdated(bool i_IsUpdated);
  void OnAdLoaded(engine::services::AdFormat format);
  void OnAdLoadFailed(engine::services::AdFormat format, const std::string& why);
  void OnAdOpened(engine::services::AdFormat format, const std::string& placement);
  void OnAdShowFailed(engine::services::AdFormat format, const std::string& placement,
                      const std::string& why);
  void OnAdRewarded(const std::string& placement);
  void OnAdClosed(engine::services::AdFormat format, const std::string& placement);
  void OnBannerShown(const std::string& placement);
  void OnBannerFailed(const std::string& placement, const std::string& why);
  void FinishReward(bool rewarded);

  bool m_IsInterstitialLoaded = false;
  bool m_IsListening = false;
  int m_CompletedSinceInterstitial = 0;
  int m_FailedSinceInterstitial = 0;
  bool m_RewardGranted = false;
  std::function<void(bool)> m_OnRewardDone;
};

}  // namespace TessalySDKSlim
