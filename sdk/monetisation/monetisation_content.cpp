/*
 * Builds the SDK's windows in code and wires their behaviours to the buttons, texts and pictures
 * they drive. RegisterMonetisationContent first settles which ads and interaction managers to use,
 * because the rate-us popup is handed to the interaction manager, and then runs one builder per
 * window. Each builder makes its own canvas, whose sorting order decides which window lies on top,
 * fills it through the small helpers and returns the behaviour component. The pointers handed back
 * refer to components on the world's objects and own nothing.
 */
#include "sdk/monetisation/monetisation_content.h"

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/media/file_io.h"
#include "engine/media/video_player.h"
#include "engine/platform/json_text.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_build.h"
#include "sdk/base/managers.h"
#include "sdk/monetisation/ad_configuration.h"
#include "sdk/monetisation/ads_debug_buttons.h"
#include "sdk/monetisation/ads_manager.h"
#include "sdk/monetisation/ads_screens_dummy.h"
#include "sdk/monetisation/cross_promo_vid.h"
#include "sdk/analytics/interaction_manager.h"
#include "sdk/monetisation/promo_video_surface.h"
#include "sdk/monetisation/rate_us_pop_up.h"
#include "sdk/monetisation/video_ad_player.h"
#include "sdk/monetisation/video_ad_player_chunks.h"

namespace monetisation {

namespace {

using engine::Color;
using engine::Node;
using engine::RectTransform;
using engine::SceneObject;
using engine::Vec2;
using engine::World;
namespace sdk = TessalySDKSlim;

// Anchors are fractions of the parent: {0, 0} is its bottom-left corner and {1, 1} its top-right.
constexpr Vec2 kCentre{0.5f, 0.5f};

// Default arguments do not come through a function reference, so calls by these two names must
// pass every argument.
constexpr auto& Place = engine::PlaceRect;
constexpr auto& FillParent = engine::FillRect;

// A picture takes presses only when `hit` is true. Backdrops and panels pass true to keep presses
// from what lies beneath; plain decoration leaves it false.
engine::Image& Picture(RectTransform& rt, Color color, bool hit = false) {
  return engine::AddPicture(rt, color, {}, hit);
}

engine::Text& Label(World& world, Node& parent, std::string_view name, std::string text,
                    Vec2 anchor, Vec2 position, Vec2 size, float fontSize, Color color,
                    bool bold = false) {
  return engine::AddLabel(world, parent, name, std::move(text), anchor, position, size, fontSize,
                          color, bold);
}

// The coloured image and the button share one object, and the caption is a centred child named
// after the button with "Caption" added, so button names must differ for the captions' names to
// differ too.
engine::Button& MakeButton(const WindowPalette& pal, World& world, Node& parent,
                           std::string_view name, std::string caption, Vec2 anchor, Vec2 position,
                           Vec2 size, Color color, float fontSize = 64) {
  RectTransform& rt = Place(world, parent, name, anchor, position, size);
  SceneObject& o = rt.sceneObject();
  o.AddComponent<engine::Image>().SetColor(color);
  auto& button = o.AddComponent<engine::Button>();
  // An empty caption builds no label object at all.
  if (!caption.empty())
    Label(world, o.node(), std::string(name) + "Caption", std::move(caption), kCentre, {}, size,
          fontSize, pal.caption, true);
  return button;
}

// Each window gets a canvas of its own so that it can be sorted and hidden without touching the
// others.
SceneObject& MakeCanvas(World& world, Node* parent, std::string_view name, int sortingOrder) {
  SceneObject& o = world.CreateObject(std::string(name), parent);
  o.AddComponent<RectTransform>();
  o.AddComponent<engine::Canvas>().SetSortingOrder(sortingOrder);
  // A phone held sideways gets the same canvas units per finger as one held upright.
  o.AddComponent<engine::CanvasScaler>().followOrientation = true;
  return o;
}

// A file that cannot be read and one without usable texts both end in an error line and an empty
// list, so the caller goes on building the window either way.
std::vector<std::string> LoadSlogans(const std::filesystem::path& folder, engine::Logger& log) {
  const auto file = folder / "slogans.json";
  engine::FileReadResult read = engine::ReadFileLimited(file, 64 * 1024);
  std::vector<std::string> out;
  if (!read.ok()) {
    log.Error("CrossPromoVid: no slogans: " + read.message);
    return out;
  }
  nlohmann::json j = engine::ParseJson(read.data);
  auto texts = j.is_object() ? j.find("PromoTexts") : j.end();
  // The kind is tested before the iterator is used, so a document that is not an object never gets
  // as far as `texts->`. Entries that are not strings are skipped, as get<std::string> would throw
  // on them: ["Play", 7] gives one slogan.
  if (j.is_object() && texts != j.end() && texts->is_array())
    for (const auto& t : *texts)
      if (t.is_string()) out.push_back(t.get<std::string>());
  if (out.empty()) log.Error("CrossPromoVid: " + file.string() + " holds no PromoTexts");
  return out;
}

// The popup component sits on its own "RateUs" object beside the canvas, not on it, so hiding the
// canvas leaves the component's object active.
sdk::RateUsPopUp& BuildRateUs(World& world, Node* canvasParent, const MonetisationOptions& o) {
  const WindowPalette& pal = o.palette;
  SceneObject& holder = world.CreateObject("RateUs", canvasParent);
  auto& popup = holder.AddComponent<sdk::RateUsPopUp>();
  SceneObject& canvas = MakeCanvas(world, canvasParent, kRateUsPopUp, 50);
  Node& c = canvas.node();
  // A modal backdrop: presses outside the panel go nowhere.
  Picture(FillParent(world, c, "RateUsBackdrop"), pal.dim, true);
  RectTransform& panel = Place(world, c, "RateUsPanel", kCentre, {0, 0}, {900, 760});
  Picture(panel, pal.panel, true);
  Node& p = panel.node();
  Label(world, p, "RateUsTitle", o.rateUsTitle, kCentre, {0, 260}, {840, 120}, 76, pal.title, true);
  Label(world, p, "RateUsQuestion", "Would you rate us\nin the store?", kCentre, {0, 90},
        {820, 200}, 64, pal.text);
  // The three buttons are 250 wide and 280 apart, which leaves gaps of 30; the outer edges at 280
  // + 125 = 405 stay inside the panel's half width of 450.
  popup.ButtonLater = &MakeButton(pal, world, p, kRateUsLaterButton, "LATER", kCentre, {-280, -200},
                                  {250, 150}, pal.neutral);
  popup.ButtonNo =
      &MakeButton(pal, world, p, kRateUsNoButton, "NO", kCentre, {0, -200}, {250, 150}, pal.cancel);
  popup.ButtonYes = &MakeButton(pal, world, p, kRateUsYesButton, "YES", kCentre, {280, -200},
                                {250, 150}, pal.confirm);
  popup.CanvasRoot = canvas.GetComponent<engine::Canvas>();
  // The window starts closed. Only the canvas is switched off, and only after every reference into
  // it has been taken.
  canvas.SetActive(false);
  return popup;
}

// The behaviour goes on the full-size window object and moves the panel inside it through
// m_Parent, so the window itself stays in place while the strip slides.
sdk::CrossPromoVid& BuildCrossPromo(World& world, Node* canvasParent,
                                    const std::filesystem::path& promoFolder,
                                    const WindowPalette& pal) {
  SceneObject& canvas = MakeCanvas(world, canvasParent, "CrossPromoCanvas", 25);
  // Inside the safe area: the strip and its buttons clear a home bar or rounded corners.
  RectTransform& window = FillParent(world, canvas.node(), kCrossPromoVid);
  window.SetKeepsToSafeArea(true);
  // The strip along the bottom edge leaves the centre, where the HUD's controls are, free (held
  // sideways, it lies under the table, beside the HUD's column). Its pivot sits at its middle
  // and it rests at x = 540, so the slide starts from x = -540, just off the screen's left edge.
  RectTransform& panel =
      Place(world, window.node(), "CrossPromoPanel", {0, 0}, {540, 140}, {1040, 250});
  // Takes presses, so that a tap on the strip beside its buttons does not reach the game below.
  Picture(panel, pal.panel, true);
  Node& p = panel.node();

  RectTransform& video = Place(world, p, "PromoVideo", {0, 0.5f}, {210, 0}, {384, 216});
  // This dark colour is also what shows while there is no video picture, since PromoVideoSurface
  // remembers the image's colour in OnCreate and returns to it when idle.
  Picture(video, Color{0.05f, 0.05f, 0.05f, 1}, true);
  auto& player = video.sceneObject().AddComponent<engine::VideoPlayer>();
  player.isLooping = true;
  // No tinting here: PromoVideoSurface sets the colour of this same image, to white while a
  // picture is shown, and a button tint would compete with it.
  video.sceneObject().AddComponent<engine::Button>().tintTransition = false;
  // Finds its player and image on its own object in OnCreate, so both have to be on this object by
  // then.
  video.sceneObject().AddComponent<sdk::PromoVideoSurface>();

  // Every button a finger wide and high (136 reference pixels: 44 CSS pixels on a phone 360
  // across): the play button in the lower right, the close button astride the top-right
  // corner, its visible plate smaller than what it takes.
  auto& text = Label(world, p, "PromoText", "", kCentre, {70, 50}, {340, 140}, 46, pal.text, true);
  // Across the 1040 wide panel the video covers 18 to 402, the text 420 to 760 and this button 780
  // to 1020. Its top edge is 23 above the panel's middle, while the close area starts at 57, so
  // the two never share a press.
  auto& play = MakeButton(pal, world, p, kPromoPlayButton, "PLAY", {1, 0.5f}, {-140, -45},
                          {240, 136}, pal.confirm);
  RectTransform& closeArea = Place(world, p, kPromoCloseButton, {1, 1}, {-68, 0}, {136, 136});
  // Fully transparent but still hit: this area takes the press for the smaller plate drawn inside
  // it.
  Picture(closeArea, Color::Clear(), true);
  auto& close = closeArea.sceneObject().AddComponent<engine::Button>();
  close.tintTransition = false;
  RectTransform& plate = Place(world, closeArea.node(), "PromoClosePlate", kCentre, {}, {84, 84});
  // Not hit itself. The 84 wide plate is centred in the 136 wide area, which leaves a margin of 26
  // on each side that still closes the window.
  Picture(plate, pal.close);
  Label(world, plate.node(), "PromoCloseCaption", "X", kCentre, {}, {84, 84}, 50, pal.caption,
        true);

  // Everything the behaviour drives is handed over here, so a control added to the strip needs its
  // reference set in this block as well.
  auto& promo = window.sceneObject().AddComponent<sdk::CrossPromoVid>();
  promo.m_PlayBtn = &play;
  promo.m_CloseBtn = &close;
  promo.m_Parent = &panel;
  promo.m_Promotext = &text;
  promo.m_PromoPlayer = &player;
  promo.m_AdConfigs = sdk::LoadAdConfigurations(promoFolder, world.log());
  promo.m_PromoTexts = LoadSlogans(promoFolder, world.log());
  return promo;
}

// Builds one full-screen placeholder ad and returns its object for showing and hiding. The close
// button comes back through `close`, which each call overwrites.
SceneObject& AdScreen(const WindowPalette& pal, World& world, Node& canvas, std::string_view name,
                      std::string title, std::string body, std::string_view closeName,
                      engine::Button*& close) {
  RectTransform& screen = FillParent(world, canvas, name);
  Picture(screen, pal.adBackdrop, true);  // full screen and opaque: nothing below can be pressed
  Node& s = screen.node();
  Label(world, s, std::string(name) + "Tag", "AD", {0, 1}, {90, -90}, {120, 80}, 48, pal.title,
        true);
  Label(world, s, std::string(name) + "Title", std::move(title), kCentre, {0, 250}, {1000, 160}, 96,
        pal.title, true);
  Label(world, s, std::string(name) + "Body", std::move(body), kCentre, {0, 0}, {960, 300}, 60,
        pal.text);
  close =
      &MakeButton(pal, world, s, closeName, "X", {1, 1}, {-100, -100}, {140, 140}, pal.close, 72);
  // The screen covers the whole display; its close button stays clear of a notch.
  close->sceneObject().GetComponent<RectTransform>()->SetKeepsToSafeArea(true);
  return screen.sceneObject();
}

sdk::AdsScreensDummy& BuildAdScreens(World& world, Node* canvasParent,
                                     const MonetisationOptions& o) {
  const WindowPalette& pal = o.palette;
  SceneObject& canvas = MakeCanvas(world, canvasParent, "AdsScreensCanvas", 60);
  auto& screens = canvas.AddComponent<sdk::AdsScreensDummy>();
  // One variable serves both screens, so it has to be copied into its field before the next
  // AdScreen call replaces it.
  engine::Button* close = nullptr;
  screens.InterstitialScreen =
      &AdScreen(pal, world, canvas.node(), kInterstitialScreen, o.houseAdTitle, o.interstitialBody,
                kInterstitialCloseButton, close);
  screens.InterstitialScreenCloseButton = close;
  screens.RewardVideoScreen =
      &AdScreen(pal, world, canvas.node(), kRewardVideoScreen, "REWARDED VIDEO",
                "Thanks for watching!\nYour reward is on its way.", kRewardVideoCloseButton, close);
  screens.RewardVideoScreenCloseButton = close;
  // The banner is drawn but never hit: it must not take presses meant for the game.
  RectTransform& banner = Place(world, canvas.node(), "BannerAd", {0.5f, 0}, {0, 75}, {1080, 150});
  // Anchored to the bottom edge with its centre at 75 and a height of 150, the banner covers 0 to
  // 150 across the full 1080 width; the safe area keeps it clear of a home bar.
  banner.SetKeepsToSafeArea(true);
  Picture(banner, pal.adBackdrop);
  Label(world, banner.node(), "BannerAdText", o.bannerText, kCentre, {}, {1000, 140}, 52, pal.title,
        true);
  screens.BannerScreen = &banner.sceneObject();
  return screens;
}

// Builds the panel and, beside it on the same canvas, the hidden target that opens it. The target
// must not become a child of the panel, or it would vanish with the panel and leave nothing to
// tap.
sdk::AdsDebugButtons& BuildDebugPanel(World& world, Node* canvasParent, const WindowPalette& pal) {
  SceneObject& canvas = MakeCanvas(world, canvasParent, "AdsDebugCanvas", 70);
  Node& c = canvas.node();
  RectTransform& panel = Place(world, c, kAdsDebugButtons, kCentre, {0, 0}, {760, 1500});
  // Held sideways: two columns of five.
  panel.SetLandscapePlacement({kCentre, kCentre, kCentre, {}, {1500, 800}});
  Picture(panel, pal.panel, true);
  auto& debug = panel.sceneObject().AddComponent<sdk::AdsDebugButtons>();
  // Five taps on the hidden target open the panel (each permitted tap counts).
  debug.ClickCounterDefault = 5;
  // One row per button: object name, caption and the AdsDebugButtons method a press calls. The
  // order of the rows is the order on screen.
  struct Action {
    const char* name;
    const char* caption;
    void (sdk::AdsDebugButtons::*fn)();
  };
  const Action actions[] = {
      {"TestShowBanner", "SHOW BANNER", &sdk::AdsDebugButtons::TestShowBanner},
      {"TestFailBanner", "FAIL BANNER", &sdk::AdsDebugButtons::TestFailBanner},
      {"TestHideBanner", "HIDE BANNER", &sdk::AdsDebugButtons::TestHideBanner},
      {"TestDestroyBanner", "DESTROY BANNER", &sdk::AdsDebugButtons::TestDestroyBanner},
      {"TestLoadInterstitial", "LOAD INTERSTITIAL", &sdk::AdsDebugButtons::TestLoadInterstitial},
      {"TestShowInterstitial", "SHOW INTERSTITIAL", &sdk::AdsDebugButtons::TestShowInterstitial},
      {"TestFailInterstitial", "FAIL INTERSTITIAL", &sdk::AdsDebugButtons::TestFailInterstitial},
      {"TestShowRewardVideo", "SHOW REWARDED", &sdk::AdsDebugButtons::TestShowRewardVideo},
      {"TestFailShowRewardVideo", "FAIL REWARDED", &sdk::AdsDebugButtons::TestFailShowRewardVideo},
      {"TestSuiteClose", "CLOSE", &sdk::AdsDebugButtons::HideTestSuite},
  };
  // Each a finger high (136 reference pixels).
  constexpr Vec2 kSize{680, 136};
  int i = 0;
  for (const Action& a : actions) {
    // Upright, rows go down by 150 from 675, so the tenth (i = 9) sits at -675 and its edge at
    // -743 is just inside the panel's half height of 750. An eleventh row would fall outside, so
    // the panel and spacing must change with the table.
    engine::Button& b = MakeButton(
        pal, world, panel.node(), a.name, a.caption, kCentre, {0, 675 - 150.0f * i}, kSize,
        a.fn == &sdk::AdsDebugButtons::HideTestSuite ? pal.cancel : pal.neutral, 48);
    // Sideways, the first five go left and the rest right: i = 7 lands at x = 360 and, with 7 % 5
    // = 2, at y = 0. The columns are 680 wide around -360 and 360, which leaves 40 between them.
    b.sceneObject().GetComponent<RectTransform>()->SetLandscapePlacement(
        {kCentre, kCentre, kCentre, {i < 5 ? -360.0f : 360.0f, 300 - 150.0f * (i % 5)}, kSize});
    b.onClick.Subscribe(&debug, a.fn);
    ++i;
  }
  // The hidden tap target: a transparent square in the top-left corner.
  RectTransform& target = Place(world, c, kAdsDebugTapTarget, {0, 1}, {70, -70}, {140, 140});
  target.SetKeepsToSafeArea(true);
  Picture(target, Color::Clear(), true);
  auto& tap = target.sceneObject().AddComponent<engine::Button>();
  // The target's image is transparent and should stay unseen, so a press must not tint it.
  tap.tintTransition = false;
  tap.onClick.Subscribe(&debug, &sdk::AdsDebugButtons::ShowTestSuite);
  return debug;
}

// Builds the two video players and stores them in `out`. They differ in where the picture sits:
// the first draws on a child object, the second on the player's own.
void BuildVideoAdPlayers(World& world, Node* canvasParent, const std::filesystem::path& promo,
                         const MonetisationOptions& options, MonetisationContent& out) {
  SceneObject& canvas = MakeCanvas(world, canvasParent, "VideoAdsCanvas", 26);
  // Both pictures are 256 by 144 (16:9) and hang from the top-right corner. Centres at -260 and
  // -420 leave 160 - 144 = 16 between them.
  auto picture = [&](std::string_view name, Vec2 position) -> RectTransform& {
    RectTransform& holder = Place(world, canvas.node(), name, {1, 1}, position, {256, 144});
    return holder;
  };
  RectTransform& downloaded = picture("VideoAdPlayer", {-150, -260});
  auto& player = downloaded.sceneObject().AddComponent<engine::VideoPlayer>();
  // No source has been given to the player at this point, so it must not start by itself.
  player.playOnAwake = false;
  player.isLooping = true;
  auto& ad = downloaded.sceneObject().AddComponent<sdk::VideoAdPlayer>();
  ad.Player = &player;
  ad.VideoAdUrlBase64 = options.videoAdUrlBase64.empty()
                            ? engine::PathToFileUrl(promo / "promo_video.b64")
                            : options.videoAdUrlBase64;
  RectTransform& shown = FillParent(world, downloaded.node(), "VideoAdPicture");
  Picture(shown, Color::Black());
  auto& surface = shown.sceneObject().AddComponent<sdk::PromoVideoSurface>();
  // Set by hand because the player is on the parent object; the surface's own lookup searches only
  // the object it is on and would find none.
  surface.player = &player;
  // Only the child with the picture is hidden. The player and the VideoAdPlayer on the parent stay
  // active, while the hidden surface holds no decoder.
  shown.sceneObject().SetActive(false);
  out.videoAdPlayer = &ad;

  RectTransform& compiled = picture("VideoAdPlayerChunks", {-150, -420});
  Picture(compiled, Color::Black());
  auto& chunkPlayer = compiled.sceneObject().AddComponent<engine::VideoPlayer>();
  chunkPlayer.playOnAwake = false;
  chunkPlayer.isLooping = true;
  // Player, image and surface share this object, so the lookup in OnCreate is enough and no
  // reference is set.
  compiled.sceneObject().AddComponent<sdk::PromoVideoSurface>();
  auto& chunks = compiled.sceneObject().AddComponent<sdk::VideoAdPlayerChunks>();
  chunks.Player = &chunkPlayer;
  // Copies the text out of the string_view, so the caller's buffer need not outlive this call.
  chunks.base64video = std::string(options.videoAdBase64);
  out.videoAdPlayerChunks = &chunks;
}

}  // namespace

// Meant to run once per scene: a second call would reuse the managers but build another set of
// windows and point RateUsPopup at the newer popup.
MonetisationContent RegisterMonetisationContent(World& world, Node* canvasParent,
                                                const MonetisationOptions& options) {
  MonetisationContent out;
  const std::filesystem::path promo =
      options.promoFolder.empty() ? world.app().dataPath / "promo" : options.promoFolder;
  world.BuildBatch([&] {
    // The scene's own ads and interaction managers are used when it has them (the registry's,
    // else any); missing ones are made here.
    sdk::Managers* registry = world.FindFirstOfType<sdk::Managers>();
    // The registry's reference wins over a search, so when a scene holds several ads managers the
    // windows use the one the game has registered.
    out.ads =
        registry && registry->Ads ? registry->Ads.get() : world.FindFirstOfType<sdk::AdsManager>();
    if (!out.ads) out.ads = &world.CreateObject("AdsManager").AddComponent<sdk::AdsManager>();
    out.interaction = registry && registry->InteractionManager
                          ? registry->InteractionManager.get()
                          : world.FindFirstOfType<sdk::InteractionManager>();
    if (!out.interaction)
      out.interaction =
          &world.CreateObject("InteractionManager").AddComponent<sdk::InteractionManager>();
    // Only empty references are filled; a manager the game has already set is left alone. Without
    // a registry the managers are reachable through the returned struct.
    if (registry) {
      if (!registry->Ads) registry->Ads = out.ads;
      if (!registry->InteractionManager) registry->InteractionManager = out.interaction;
    }
    out.rateUs = &BuildRateUs(world, canvasParent, options);
    // Needs both sides to exist, which is why the interaction manager is found or made before any
    // window is built.
    out.interaction->RateUsPopup = out.rateUs;
    out.crossPromo = &BuildCrossPromo(world, canvasParent, promo, options.palette);
    out.adScreens = &BuildAdScreens(world, canvasParent, options);
    out.debugButtons = &BuildDebugPanel(world, canvasParent, options.palette);
    // When the option is off, both video pointers in the result stay null and callers have to
    // check them.
    if (options.videoAdPlayers) BuildVideoAdPlayers(world, canvasParent, promo, options, out);
  });
  return out;
}

}  // namespace monetisation
