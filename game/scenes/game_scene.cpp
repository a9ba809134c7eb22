#include <string>
#include <vector>

#include "game/scenes/content.h"
#include "game/scenes/hud.h"
#include "game/scenes/palette.h"
#include "game/scenes/promo_video_base64.h"
#include "game/scenes/start_scene.h"
#include "game/scenes/tables.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/synth.h"
#include "engine/core/camera.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/media/file_io.h"
#include "engine/physics/collider.h"
#include "engine/platform/assets.h"
#include "engine/render/light.h"
#include "sdk/services/facebook.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "sdk/analytics/google_analytics_v4.h"
#include "game/duel/camera_behaviour.h"
#include "game/duel/game_manager.h"
#include "game/duel/game_managers.h"
#include "game/duel/input_manager.h"
#include "sdk/base/managers.h"
#include "game/hud/ui_manager.h"
#include "sdk/monetisation/ads_analytics_manager.h"
#include "sdk/monetisation/ads_manager.h"
#include "sdk/monetisation/feedback_popup.h"
#include "sdk/analytics/interaction_manager.h"
#include "sdk/monetisation/monetisation_content.h"
#include "sdk/presentation/haptic_manager.h"
#include "sdk/presentation/menu_manager_base.h"
#include "sdk/presentation/pool_manager_base.h"
#include "sdk/presentation/sound_manager_base.h"
#include "sdk/presentation/splash_screen_manager.h"
#include "game/scenes/ui_palette.h"
#include "sdk/remote/remote_settings_manager.h"
#include "game/duel/storage_manager.h"

namespace content {

namespace {

using engine::SceneObject;
using engine::Vec3;
using engine::World;

// Keeps a text exactly as transparent as the plate it is lettered on, so that the two fade as
// one logo (a fade moves one graphic's alpha). Late in the frame: after the tweens.
class LetteringFollowsPlate : public engine::Component {
 public:
  engine::Ref<engine::Image> plate;
  engine::Ref<engine::Text> lettering;

  void OnLateUpdate() override {
    if (plate && lettering) lettering->SetAlpha(plate->alpha());
  }
};

// The splash screen's canvas: a full-screen cover that looks like the loading screen (its
// colour, with the game's title as the logo, in the same place), above everything else. It is
// hidden until the manager shows it on devices (a headless run counts as one); then it hides the
// game scene's first frames while the scene settles, the title fades and the cover fades into
// the table.
TessalySDKSlim::SplashScreenManager& BuildSplash(World& world, SceneObject& object) {
  namespace palette = content::UiPalette;
  auto& splash = object.AddComponent<TessalySDKSlim::SplashScreenManager>();
  SceneObject& canvasObject = world.CreateObject(std::string(names::kSplashScreen), &object.node());
  canvasObject.AddComponent<engine::RectTransform>();
  auto& canvas = canvasObject.AddComponent<engine::Canvas>();
  canvas.SetSortingOrder(100);
  canvasObject.AddComponent<engine::CanvasScaler>();
  engine::RectTransform& background =
      engine::CreateRect(world, "SplashBackground", &canvasObject.node());
  background.Stretch();
  auto& backgroundImage = background.sceneObject().AddComponent<engine::Image>();
  backgroundImage.SetColor(palette::Background);
  // The logo's plate is the cover's own colour: what shows of the logo is its lettering.
  engine::RectTransform& logo = engine::CreateRect(world, "SplashLogo", &background.node());
  logo.Stretch();
  auto& logoImage = logo.sceneObject().AddComponent<engine::Image>();
  logoImage.SetColor(palette::Background);
  engine::Text& title = AddGameTitle(world, logo.node());
  auto& follow = title.sceneObject().AddComponent<LetteringFollowsPlate>();
  follow.plate = &logoImage;
  follow.lettering = &title;
  background.sceneObject().SetActive(false);
  splash.m_SplashCanvas = &canvas;
  splash.m_SplashBackground = &backgroundImage;
  splash.m_SplashLogo = &logoImage;
  splash.ShowSplash = true;
  splash.ShowSplashOnEditor = false;
  splash.LogoFadeDelay = kSplashHold;
  splash.LogoFadeDuration = kSplashTitleFade;
  splash.BackgroundFadeDelay = 0;
  splash.BackgroundFadeDuration = kSplashFade;
  return splash;
}

// A looping tune for the sound manager's music channel, made in code.
engine::AudioClipPtr MakeSaloonTune() {
  using engine::synth::Partial;
  using engine::synth::Wave;
  // A slow walking figure in A minor, one note every 0.4 s, with a low string on the beat.
  const float notes[] = {220.0f, 329.6f, 440.0f, 392.0f, 329.6f, 293.7f, 329.6f, 246.9f};
  engine::synth::Builder tune(22050, 11);
  for (int i = 0; i < 8; ++i) {
    const float at = 0.4f * static_cast<float>(i);
    tune.Add(Partial{Wave::Triangle, at, notes[i], 0, 0.5f, {0.01f, 0.05f, 0.3f}, 2500, 0});
    if (i % 2 == 0) tune.Add(Partial{Wave::Saw, at, 110.0f, 0, 0.25f, {0.005f, 0, 0.35f}, 600, 0});
  }
  return tune.Normalize(0.5f).Build("SaloonTune");
}

// The tune is the same every time and a clip is immutable, so it is made once per process
// and shared by every world (the simulator loads the game scene once per unit of levels).
const engine::AudioClipPtr& SaloonTune() {
  static const engine::AudioClipPtr tune = MakeSaloonTune();
  return tune;
}

const engine::AudioClipPtr& UiClickClip() {
  static const engine::AudioClipPtr click = engine::synth::UiClick();
  return click;
}

// The sound manager's three channels, each an audio source on its own child object.
void BuildSound(World& world, SceneObject& object) {
  auto& sound = object.AddComponent<TessalySDKSlim::SoundManagerV1::SoundManager>();
  auto channel = [&](const char* name) -> engine::AudioSource& {
    auto& source = world.CreateObject(name, &object.node()).AddComponent<engine::AudioSource>();
    source.playOnAwake = false;
    return source;
  };
  engine::AudioSource& music = channel("MusicSource");
  music.clip = SaloonTune();
  music.loop = true;
  music.volume = 0.35f;
  music.playOnAwake = true;
  sound.MusicSource = &music;
  sound.SFXGameAudioSource = &channel("SFXGameAudioSource");
  sound.SFXUIAudioSource = &channel("SFXUIAudioSource");
  sound.UIClickSFX = UiClickClip();
}

// The object pool, already baked into the scene: one pool type holding spare copies of the
// bill templates ("Pool Holder" > "PerProject" > copies), which the pool adopts as they are.
void BuildPool(World& world, SceneObject& object) {
  using TessalySDKSlim::ePoolType;
  auto& pool = object.AddComponent<TessalySDKSlim::PoolManager>();
  TessalySDKSlim::PoolConfig bills;
  bills.UseList = true;
  bills.TemplateList.emplace_back(names::kDollarBill);
  for (std::string_view bill : names::kStackBills) bills.TemplateList.emplace_back(bill);
  bills.InitialQuantity = 2;
  SceneObject& holder = world.CreateObject("Pool Holder", &object.node());
  const std::string type = TessalySDKSlim::ToString(ePoolType::PerProject);
  SceneObject& typeNode = world.CreateObject(type, &holder.node());
  for (int pass = 0; pass < bills.InitialQuantity; ++pass)
    for (const std::string& bill : bills.TemplateList)
      if (SceneObject* copy = world.Instantiate(bill, &typeNode.node())) {
        copy->SetActive(false);
        copy->name = type + " Pool " + std::to_string(pass);
      }
  pool.PoolItemsDefinition.Add(ePoolType::PerProject, std::move(bills));
  pool.PoolHolder = &holder.node();
}

// The Facebook client library's settings: its app ids, from the "FacebookSettings" asset.
void ConfigureFacebook(World& world) {
  std::vector<nlohmann::json> found = world.assets().LoadAll("FacebookSettings");
  if (found.empty()) return;
  auto& facebook = world.Service<engine::services::Facebook>();
  engine::services::FacebookSettings settings = facebook.settings();
  auto ids = found.front().find("AppIds");
  if (ids == found.front().end() || !ids->is_array()) {
    world.log().Error("FacebookSettings: 'AppIds' must be a list of texts; no app id is set");
    return;
  }
  settings.appIds.clear();
  for (const nlohmann::json& id : *ids) {
    if (id.is_string() && !id.get<std::string>().empty()) {
      settings.appIds.push_back(id.get<std::string>());
    } else {
      world.log().Error("FacebookSettings: an app id that is not a text is left out");
    }
  }
  facebook.Configure(std::move(settings));
}

// The registry and the SDK managers it refers to, each on its own child object, and the other
// managers of the presentation kit next to them.
void BuildManagers(World& world, TessalySDKSlim::GameManager& game) {
  using namespace TessalySDKSlim;
  SceneObject& root = world.CreateObject("Managers");
  auto& registry = root.AddComponent<Managers>();
  auto child = [&](const char* name) -> SceneObject& {
    return world.CreateObject(name, &root.node());
  };
  registry.Storage = &child("StorageManager").AddComponent<StorageManager>();
  // Google Analytics v4 receives events through the scene's component.
  child("GoogleAnalyticsV4").AddComponent<GoogleAnalyticsV4>();
  // The analytics manager with the interstitial pacing attached.
  registry.Analytics = &child("AnalyticsManager").AddComponent<AdsAnalyticsManager>();
  registry.RemoteSettings = &child("RemoteSettingsManager").AddComponent<RemoteSettingsManager>();
  registry.Ads = &child("AdsManager").AddComponent<AdsManager>();
  registry.SplashScreen = &BuildSplash(world, child("SplashScreenManager"));
  registry.HapticManager = &child("HapticManager").AddComponent<HapticManager>();
  registry.InteractionManager = &child("InteractionManager").AddComponent<InteractionManager>();
  registry.GameManager = &game;
  // The feedback manager is empty: nothing in the game opens a feedback popup yet.
  child("FeedbackManager").AddComponent<FeedbackManager>();
  child("MenuManager").AddComponent<MenuManagerV1::MenuManager>();
  BuildSound(world, child("SoundManager"));
  BuildPool(world, child("PoolManager"));
}

void BuildStage(World& world) {
  Palette& p = WorldPalette();
  SceneObject& camera = world.CreateObject("Main Camera");
  camera.tag = "MainCamera";
  // Behind and above the human, looking down across the table at the opponents.
  camera.node().SetPosition({0, 3.5f, -4.4f});
  camera.node().LookAt({0, 0.9f, 0.5f});
  auto& cam = camera.AddComponent<engine::Camera>();
  cam.fieldOfView = 68;
  // Framed for the HUD's portrait reference screen; a taller phone keeps its width, so that no
  // seat (nor the spray of a hit) is cut at the sides.
  cam.fitWidthBelowAspect =
      engine::kDefaultReferenceResolution.x / engine::kDefaultReferenceResolution.y;
  cam.backgroundColor = {0.16f, 0.11f, 0.08f, 1};
  camera.AddComponent<CameraBehaviour>();

  SceneObject& sun = world.CreateObject("Lamp");
  sun.node().SetEulerAngles({55, -30, 0});
  auto& light = sun.AddComponent<engine::Light>();
  light.color = {1, 0.92f, 0.8f, 1};
  light.intensity = 1.1f;

  // The saloon's floor catches the fallen.
  SceneObject& floor = world.CreateObject("Floor");
  floor.node().SetPosition({0, -0.1f, 0});
  floor.AddComponent<engine::BoxCollider>().SetSize({30, 0.2f, 30});
  AddPiece(floor.node(), "Boards", p.box, {0.35f, 0.22f, 0.12f, 1}, {}, {30, 0.2f, 30});
  SceneObject& wall = world.CreateObject("BackWall");
  // As wide as the floor and tall enough that no phone, held either way, sees past its edges.
  wall.node().SetPosition({0, 4.5f, 4.5f});
  AddPiece(wall.node(), "Planks", p.box, {0.42f, 0.27f, 0.15f, 1}, {}, {30, 9, 0.2f});
  SceneObject& bar = world.CreateObject("Bar");
  bar.node().SetPosition({-2.8f, 0.55f, 3.4f});
  AddPiece(bar.node(), "Counter", p.box, {0.3f, 0.18f, 0.1f, 1}, {}, {3.5f, 1.1f, 0.7f});
}

monetisation::MonetisationOptions DuelMonetisation(const World& world) {
  namespace palette = content::UiPalette;
  monetisation::MonetisationOptions o;
  o.rateUsTitle = "ENJOYING THE DUEL?";
  o.interstitialBody = "More duels, more games:\nfind us in the store!";
  o.videoAdUrlBase64 = engine::PathToFileUrl(world.app().dataPath / "promo" / "revolver_duel.b64");
  o.videoAdBase64 = k_PromoVideoBase64;
  o.palette.text = palette::Cream;
  o.palette.caption = palette::Ink;
  o.palette.title = palette::Gold;
  o.palette.confirm = palette::GoButton;
  o.palette.cancel = palette::BackButton;
  o.palette.neutral = palette::QuietButton;
  o.palette.close = palette::OffButton;
  o.palette.adBackdrop = palette::AdBlue;
  o.palette.dim = palette::WindowDim;
  o.palette.panel = palette::WindowPanel;
  return o;
}

}  // namespace

void BuildGameScene(World& world) {
  // Managers first: the input manager and the game manager wake before everything else by
  // their execution order; the HUD must exist before the bet stack registers with it.
  world.CreateObject("InputManager").AddComponent<InputManager>();
  SceneObject& gameObject = world.CreateObject("GameManager");
  auto& game = gameObject.AddComponent<TessalySDKSlim::GameManager>();
  game.ShowLogs = true;
  ConfigureFacebook(world);
  BuildManagers(world, game);
  BuildStage(world);
  auto& hud = world.CreateObject("UiManager").AddComponent<UiManager>();
  BuildHud(world, hud);
  BuildWelcomeScreen(world);
  // The rate-us popup, the cross-promotion window, the placeholder ad screens and the hidden
  // ads debug panel, on the registry's ads and interaction managers, in the duel's words and
  // colours.
  monetisation::RegisterMonetisationContent(world, nullptr, DuelMonetisation(world));
}

void RegisterContent(World& world) {
  TessalySDKSlim::RegisterManagerTypes(world);
  RegisterHudShapes(world);
  RegisterTables(world);
  RegisterBills(world);
  world.RegisterScene(std::string(names::kStartScene), &BuildStartScene);
  world.RegisterScene(std::string(names::kGameScene), &BuildGameScene);
}

}  // namespace content
