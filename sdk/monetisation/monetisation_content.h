#pragma once
// The monetisation part of the game scene, laid out for the 1080x1920 portrait reference like
// the HUD: the ads manager, the interaction manager with the rate-us popup, the cross-promotion
// window, the placeholder ad screens and the hidden ad debug panel. The game's scene builder
// calls RegisterMonetisationContent once, after its managers exist (so the window finds the
// game manager and the registry gets its Ads and InteractionManager references).
//
//   canvas (sort order)      object names (the trace reports the first of each line)
//   CrossPromoCanvas  (25)   CrossPromoVid > CrossPromoPanel: PromoVideo, PromoText,
//                            PromoPlayButton, PromoCloseButton   (bottom strip, slides in)
//   RateUsPopUp       (50)   RateUsPanel: RateUsLaterButton, RateUsNoButton, RateUsYesButton
//   AdsScreensCanvas  (60)   InterstitialScreen (InterstitialCloseButton), RewardVideoScreen
//                            (RewardVideoCloseButton), BannerAd
//   AdsDebugCanvas    (70)   AdsDebugTapTarget (top-left corner), AdsDebugButtons (panel)
#include <array>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace engine {
class World;
class Node;
}  // namespace engine

namespace TessalySDKSlim {
class AdsManager;
class InteractionManager;
class RateUsPopUp;
class CrossPromoVid;
class AdsScreensDummy;
class AdsDebugButtons;
class VideoAdPlayer;
class VideoAdPlayerChunks;
}  // namespace TessalySDKSlim

namespace monetisation {

// ---- names the trace and the autoplay bot use ----
inline constexpr std::string_view kRateUsPopUp = "RateUsPopUp";
inline constexpr std::string_view kCrossPromoVid = "CrossPromoVid";
inline constexpr std::string_view kInterstitialScreen = "InterstitialScreen";
inline constexpr std::string_view kRewardVideoScreen = "RewardVideoScreen";
inline constexpr std::string_view kAdsDebugButtons = "AdsDebugButtons";
/// Objects whose visibility the trace reports (as {"kind":"screen"} lines).
inline constexpr std::array<std::string_view, 5> kTracedScreens = {
    kRateUsPopUp, kCrossPromoVid, kInterstitialScreen, kRewardVideoScreen, kAdsDebugButtons};

inline constexpr std::string_view kRateUsLaterButton = "RateUsLaterButton";
inline constexpr std::string_view kRateUsNoButton = "RateUsNoButton";
inline constexpr std::string_view kRateUsYesButton = "RateUsYesButton";
inline constexpr std::string_view kInterstitialCloseButton = "InterstitialCloseButton";
inline constexpr std::string_view kRewardVideoCloseButton = "RewardVideoCloseButton";
inline constexpr std::string_view kPromoPlayButton = "PromoPlayButton";
inline constexpr std::string_view kPromoCloseButton = "PromoCloseButton";
inline constexpr std::string_view kAdsDebugTapTarget = "AdsDebugTapTarget";

/// The colours of the SDK's windows; a game passes its own so that a window opened over its
/// screens matches them.
struct WindowPalette {
  engine::Color text{0.96f, 0.96f, 0.96f, 1};       // labels
  engine::Color caption{0.96f, 0.96f, 0.96f, 1};    // button captions, on the button colours
  engine::Color title{1.0f, 0.82f, 0.3f, 1};        // titles and the "AD" tag
  engine::Color confirm{0.2f, 0.6f, 0.35f, 1};      // yes, play
  engine::Color cancel{0.72f, 0.22f, 0.2f, 1};      // no, close the debug panel
  engine::Color neutral{0.3f, 0.34f, 0.42f, 1};     // later, the debug actions
  engine::Color close{0.35f, 0.35f, 0.38f, 1};      // the small X buttons
  engine::Color adBackdrop{0.08f, 0.2f, 0.42f, 1};  // the placeholder ads
  engine::Color dim{0, 0, 0, 0.6f};                 // shade over the game behind a window
  engine::Color panel{0.1f, 0.1f, 0.12f, 0.95f};    // a window's panel
};

struct MonetisationOptions {
  /// Where the promoted games' assets and slogans are; empty: the content folder's "promo".
  std::filesystem::path promoFolder;
  /// Also build the two promotion video players (downloaded and compiled-in video) with a
  /// small picture in the top-right corner; off in the game, where nothing needs them.
  bool videoAdPlayers = false;
  /// Address of VideoAdPlayer's Base64 text; empty: promo/promo_video.b64 as a file:// address.
  std::string videoAdUrlBase64;
  /// The game's own promotion video (Base64 text of an MP4) that VideoAdPlayerChunks plays;
  /// empty: none (the player logs that it cannot decode it).
  std::string_view videoAdBase64;
  /// The game's texts in the SDK's windows.
  std::string rateUsTitle = "ENJOYING THE GAME?";
  std::string houseAdTitle = "TESSALY GAMES";
  std::string interstitialBody = "More games:\nfind us in the store!";
  std::string bannerText = "TESSALY GAMES - PLAY MORE";
  WindowPalette palette;
};

/// What RegisterMonetisationContent built.
struct MonetisationContent {
  TessalySDKSlim::AdsManager* ads = nullptr;
  TessalySDKSlim::InteractionManager* interaction = nullptr;
  TessalySDKSlim::RateUsPopUp* rateUs = nullptr;
  TessalySDKSlim::CrossPromoVid* crossPromo = nullptr;
  TessalySDKSlim::AdsScreensDummy* adScreens = nullptr;
  TessalySDKSlim::AdsDebugButtons* debugButtons = nullptr;
  TessalySDKSlim::VideoAdPlayer* videoAdPlayer = nullptr;
  TessalySDKSlim::VideoAdPlayerChunks* videoAdPlayerChunks = nullptr;
};

/// Builds the monetisation objects (canvases under `canvasParent`, nullptr: at the root) as one
/// batch. The scene's ads and interaction managers are used when it has them (else they are
/// made and the registry's empty references filled); the interaction manager gets the popup.
MonetisationContent RegisterMonetisationContent(engine::World& world,
                                                engine::Node* canvasParent = nullptr,
                                                const MonetisationOptions& options = {});

}  // namespace monetisation
