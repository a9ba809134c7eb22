/*
 * Registers the game's templates and its scene, and builds that scene in code: the input and game
 * managers, the service managers with their registry, the camera, light and set, and last the HUD.
 * Registration stores a builder that runs when the scene is loaded, so no object of the scene
 * exists before then. Within the builder the order matters, because later steps take references to
 * objects made by earlier ones. The splash screen's parts are built too, but stay switched off.
 */
#include <string>

#include "content/content.h"
#include "content/hud.h"
#include "content/palette.h"
#include "content/tables.h"
#include "engine/core/camera.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/light.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "src/analytics/analytics_manager.h"
#include "src/duel/camera_behaviour.h"
#include "src/duel/game_manager.h"
#include "src/duel/input_manager.h"
#include "src/framework/managers.h"
#include "src/hud/ui_manager.h"
#include "src/monetisation/ads_manager.h"
#include "src/monetisation/interaction_manager.h"
#include "src/presentation/haptic_manager.h"
#include "src/presentation/splash_screen_manager.h"
#include "src/remote/remote_settings_manager.h"
#include "src/storage/storage_manager.h"

namespace content {

namespace {

using engine::SceneObject;
using engine::Vec3;
using engine::World;

// The splash screen's canvas: a full-screen background with the logo on it, both hidden until
// the manager shows them (it stays off in this scene; the game starts directly).
TessalySDKSlim::SplashScreenManager& BuildSplash(World& world, SceneObject& object) {
  auto& splash = object.AddComponent<TessalySDKSlim::SplashScreenManager>();
  SceneObject& canvasObject = world.CreateObject("SplashCanvas", &object.node());
  canvasObject.AddComponent<engine::RectTransform>();
  auto& canvas = canvasObject.AddComponent<engine::Canvas>();
  // Sets the canvas's place in the drawing order among canvases; the title, logo and background
  // hang below this one canvas and share it.
  canvas.SetSortingOrder(100);
  canvasObject.AddComponent<engine::CanvasScaler>();
  engine::RectTransform& background =
      engine::CreateRect(world, "SplashBackground", &canvasObject.node());
  background.Stretch();
  auto& backgroundImage = background.sceneObject().AddComponent<engine::Image>();
  backgroundImage.SetColor({0.1f, 0.07f, 0.05f, 1});
  engine::RectTransform& logo = engine::CreateRect(world, "SplashLogo", &background.node());
  logo.SetSizeDelta({900, 400});
  auto& logoImage = logo.sceneObject().AddComponent<engine::Image>();
  logoImage.SetColor({0.85f, 0.6f, 0.2f, 1});
  auto& title = engine::CreateRect(world, "SplashTitle", &logo.node())
                    .sceneObject()
                    .AddComponent<engine::Text>();
  // Same size as the logo's rectangle, so that the centred text sits in the middle of the logo.
  title.rectTransform().SetSizeDelta({900, 400});
  title.SetText("TESSALY");
  title.SetFontSize(150);
  title.SetBold(true);
  title.SetAlignment(engine::TextAlignment::Center);
  // Switching off the background hides the logo and the title as well, since they are its
  // descendants. The canvas object itself stays active.
  background.sceneObject().SetActive(false);
  // The manager gets its parts by reference, not by a search for names, so renaming the objects
  // above does not break it. A part that is replaced has to be assigned here again.
  splash.m_SplashCanvas = &canvas;
  splash.m_SplashBackground = &backgroundImage;
  splash.m_SplashLogo = &logoImage;
  splash.ShowSplash = false;
  return splash;
}

// The registry and the SDK managers it refers to, each on its own child object.
void BuildManagers(World& world, TessalySDKSlim::GameManager& game) {
  using namespace TessalySDKSlim;
  SceneObject& root = world.CreateObject("Managers");
  auto& registry = root.AddComponent<Managers>();
  // Captures the root by reference and is used within this function alone; every object it makes
  // becomes a child of "Managers".
  auto child = [&](const char* name) -> SceneObject& {
    return world.CreateObject(name, &root.node());
  };
  registry.Storage = &child("StorageManager").AddComponent<StorageManager>();
  registry.Analytics = &child("AnalyticsManager").AddComponent<AnalyticsManager>();
  registry.RemoteSettings = &child("RemoteSettingsManager").AddComponent<RemoteSettingsManager>();
  registry.Ads = &child("AdsManager").AddComponent<AdsManager>();
  // The splash manager goes through its own builder because it needs a canvas and images below its
  // object; the other managers are a bare component.
  registry.SplashScreen = &BuildSplash(world, child("SplashScreenManager"));
  registry.HapticManager = &child("HapticManager").AddComponent<HapticManager>();
  registry.InteractionManager = &child("InteractionManager").AddComponent<InteractionManager>();
  // The game manager is the one entry that is not created here: it lives on its own object outside
  // "Managers", so it has to exist before this function is called.
  registry.GameManager = &game;
}

void BuildStage(World& world) {
  Palette& p = WorldPalette();
  SceneObject& camera = world.CreateObject("Main Camera");
  camera.tag = "MainCamera";
  // Behind and above the human, looking down across the table at the opponents.
  camera.node().SetPosition({0, 3.5f, -4.4f});
  // Aiming depends on where the camera stands, so this follows the positioning. From height 3.5 to
  // 0.9 over 4.9 units of depth, the view tilts down by about 28 degrees.
  camera.node().LookAt({0, 0.9f, 0.5f});
  auto& cam = camera.AddComponent<engine::Camera>();
  cam.fieldOfView = 58;
  cam.backgroundColor = {0.16f, 0.11f, 0.08f, 1};
  camera.AddComponent<CameraBehaviour>();

  SceneObject& sun = world.CreateObject("Lamp");
  sun.node().SetEulerAngles({55, -30, 0});
  auto& light = sun.AddComponent<engine::Light>();
  light.color = {1, 0.92f, 0.8f, 1};
  light.intensity = 1.1f;

  // The saloon's floor catches the fallen.
  SceneObject& floor = world.CreateObject("Floor");
  // The centre lies half the floor's thickness below zero: -0.1 + 0.2 / 2 puts the top surface at
  // y = 0, the level the other pieces stand on.
  floor.node().SetPosition({0, -0.1f, 0});
  floor.AddComponent<engine::BoxCollider>().SetSize({30, 0.2f, 30});
  // The visible boards are a child with their own scale, so the floor's node stays unscaled and
  // the collider keeps the size given above. Change both sizes together, or things will land
  // beside or above what is seen.
  AddPiece(floor.node(), "Boards", p.box, {0.35f, 0.22f, 0.12f, 1}, {}, {30, 0.2f, 30});
  SceneObject& wall = world.CreateObject("BackWall");
  // Half of the height of 5 is 2.5, so the wall's foot is at y = 0. The wall and the bar have no
  // collider and are scenery for the eye.
  wall.node().SetPosition({0, 2.5f, 4.5f});
  AddPiece(wall.node(), "Planks", p.box, {0.42f, 0.27f, 0.15f, 1}, {}, {14, 5, 0.2f});
  SceneObject& bar = world.CreateObject("Bar");
  // Again half the height: 1.1 / 2 = 0.55 stands the counter on the floor.
  bar.node().SetPosition({-2.8f, 0.55f, 3.4f});
  AddPiece(bar.node(), "Counter", p.box, {0.3f, 0.18f, 0.1f, 1}, {}, {3.5f, 1.1f, 0.7f});
}

}  // namespace

void BuildGameScene(World& world) {
  // Managers first: the input manager and the game manager wake before everything else by
  // their execution order; the HUD must exist before the bet stack registers with it.
  world.CreateObject("InputManager").AddComponent<InputManager>();
  SceneObject& gameObject = world.CreateObject("GameManager");
  auto& game = gameObject.AddComponent<TessalySDKSlim::GameManager>();
  game.ShowLogs = true;
  // Takes the game manager by reference to enter it in the registry, which is why that component
  // is added first.
  BuildManagers(world, game);
  BuildStage(world);
  auto& hud = world.CreateObject("UiManager").AddComponent<UiManager>();
  BuildHud(world, hud);
}

void RegisterContent(World& world) {
  RegisterTables(world);
  RegisterBills(world);
  // The scene is stored under the name constant that callers load it by. The builder receives the
  // world at load time and captures nothing, so it holds no reference to the world passed in here.
  world.RegisterScene(std::string(names::kGameScene), [](World& w) { BuildGameScene(w); });
}

}  // namespace content
