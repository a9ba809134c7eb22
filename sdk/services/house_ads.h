#pragma once
// The house-ad network: the stand-in for an ad-mediation network. It "loads" interstitials,
// rewarded videos and banners of the studio's own games and tells its listeners when an ad is
// loaded, fails to load, opens, fails to show, rewards and closes. Drawing the ads is the
// game's: a full-screen ad stays open from its opened event until the game calls Close (the
// placeholder screen's close button), and a banner is shown from bannerShown until hidden.
//
// Like the outside networks' libraries, every answer comes later, on the main thread at the
// start of a frame (never inside the call that asked). Fill and failures are settings, so
// tests and tools can play a network that has no ads, fails, or is slow:
//
//   auto& ads = world.Service<engine::services::HouseAds>();
//   ads.opened.Subscribe(this, &AdsScreens::OnOpened);
//   ads.Load(AdFormat::Interstitial);          // -> loaded (or loadFailed) after loadSeconds
//   ads.Show(AdFormat::Interstitial, "LevelEnd");  // -> opened ... Close() -> closed
//
// Every answer is also written to the run's trace as {"kind":"ad","event":..,"format":..}.
#include <array>
#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "engine/platform/random.h"

namespace engine {
class World;
}

namespace engine::services {

enum class AdFormat { Interstitial, RewardedVideo, Banner };
/// "interstitial", "rewardedVideo", "banner".
std::string_view AdFormatName(AdFormat format);

struct HouseAdsSettings {
  /// Unscaled seconds a load (and a banner's first showing) takes.
  double loadSeconds = 0.5;
  /// Chance (0..1) that a load finds an ad; the draws come from the network's own generator,
  /// so the game's random sequence is never disturbed.
  float fillRate = 1.0f;
  /// Seed of that generator.
  std::uint64_t seed = 7;
  /// Every load fails ("No fill" when the fill draw fails, "Network error" here).
  bool failLoads = false;
  /// Every show of a loaded ad fails.
  bool failShows = false;
};

/// World service: world.Service<HouseAds>().
class HouseAds {
 public:
  explicit HouseAds(World& world);

  /// Replaces the settings (and reseeds the fill generator).
  void Configure(const HouseAdsSettings& settings);
  const HouseAdsSettings& settings() const { return settings_; }
  /// The next load or show of this format fails, whatever the settings (debug buttons).
  void FailNext(AdFormat format);

  /// Starts loading a full-screen ad; ignored while one is loading, loaded or showing.
  void Load(AdFormat format);
  bool IsLoading(AdFormat format) const { return state(format) == State::Loading; }
  bool IsLoaded(AdFormat format) const { return state(format) == State::Loaded; }
  /// Whether the ad (a full-screen one, or the banner) is on screen now.
  bool IsShowing(AdFormat format) const { return state(format) == State::Showing; }
  /// Shows the loaded full-screen ad at `placement`: opened (and, for a rewarded video,
  /// rewarded) follow; without a loaded ad, showFailed. The ad is used up by showing it.
  void Show(AdFormat format, std::string placement);
  /// The player closed the full-screen ad: closed follows. No effect when none is showing.
  void Close(AdFormat format);

  /// Loads and shows the banner at `placement`: bannerShown (or bannerFailed) follows.
  void ShowBanner(std::string placement);
  /// Takes the banner off the screen; it stays loaded for the next ShowBanner.
  void HideBanner();
  /// Takes the banner off the screen and drops it.
  void DestroyBanner();

  // ---- answers (main thread, at a frame's start) ----
  Event<AdFormat> loaded;
  Event<AdFormat, const std::string&> loadFailed;
  /// A full-screen ad is on screen: (format, placement).
  Event<AdFormat, const std::string&> opened;
  Event<AdFormat, const std::string&, const std::string&> showFailed;  // format, place, why
  /// The rewarded video at this placement was watched to the end.
  Event<const std::string&> rewarded;
  Event<AdFormat, const std::string&> closed;
  Event<const std::string&> bannerShown;
  Event<const std::string&, const std::string&> bannerFailed;  // placement, why
  Event<> bannerHidden;

 private:
  enum class State { Empty, Loading, Loaded, Showing };
  static std::size_t Index(AdFormat f) { return static_cast<std::size_t>(f); }
  State state(AdFormat f) const { return slots_[Index(f)].state; }
  /// Whether the next load of `f` fails, and why (consumes a FailNext).
  bool TakeLoadFailure(AdFormat f, std::string& why);
  void Later(double seconds, std::function<void()> fn);
  void TraceAd(std::string_view event, AdFormat f, std::string_view placement,
               std::string_view why = {});

  struct Slot {
    State state = State::Empty;
    bool failNext = false;
    std::string placement;
    std::uint64_t ticket = 0;  // changes when the slot is reset, so stale answers are dropped
  };
  World* world_;
  HouseAdsSettings settings_;
  Random fill_;
  std::array<Slot, 3> slots_;
};

}  // namespace engine::services
