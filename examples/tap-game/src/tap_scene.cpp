#include "tap_scene.h"

#include <string>

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_build.h"
#include "sdk/analytics/analytics_manager.h"
#include "sdk/analytics/google_analytics_v4.h"
#include "sdk/base/managers.h"
#include "sdk/presentation/menu_screens_refs.h"
#include "sdk/remote/remote_settings_manager.h"
#include "tap_game.h"

namespace tap {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::World;

constexpr engine::Vec2 kCentre{0.5f, 0.5f};
constexpr Color kBackground{0.10f, 0.12f, 0.20f, 1};
constexpr Color kButton{0.95f, 0.55f, 0.15f, 1};
constexpr Color kCream{0.98f, 0.95f, 0.88f, 1};
constexpr Color kDim{0, 0, 0, 0.7f};

// A screen-space canvas laid out for a 1080x1920 portrait phone and scaled to the screen.
SceneObject& MakeCanvas(World& world, std::string name, int sortingOrder) {
  SceneObject& o = world.CreateObject(std::move(name));
  o.AddComponent<engine::RectTransform>();
  o.AddComponent<engine::Canvas>().SetSortingOrder(sortingOrder);
  o.AddComponent<engine::CanvasScaler>();
  return o;
}

// A coloured button with a caption; returns the button.
engine::Button& MakeButton(World& world, engine::Node& parent, std::string_view name,
                           std::string caption, engine::Vec2 position, engine::Vec2 size) {
  engine::RectTransform& rect = engine::PlaceRect(world, parent, name, kCentre, position, size);
  engine::AddPicture(rect, kButton, {}, true);
  auto& button = rect.sceneObject().AddComponent<engine::Button>();
  engine::AddLabel(world, rect.node(), std::string(name) + "Caption", std::move(caption), kCentre,
                   {}, size, 96, kCream, true);
  return button;
}

// The registry and the SDK managers the game uses, each on a child object. The Google
// Analytics v4 client receives its events through its own component, so it is here too.
void BuildManagers(World& world, TapGameManager& game) {
  using namespace TessalySDKSlim;
  SceneObject& root = world.CreateObject("Managers");
  auto& registry = root.AddComponent<Managers>();
  auto child = [&](const char* name) -> SceneObject& {
    return world.CreateObject(name, &root.node());
  };
  registry.Storage = &child("StorageManager").AddComponent<TapStore>();
  child("GoogleAnalyticsV4").AddComponent<GoogleAnalyticsV4>();
  registry.Analytics = &child("AnalyticsManager").AddComponent<AnalyticsManager>();
  registry.RemoteSettings = &child("RemoteSettingsManager").AddComponent<RemoteSettingsManager>();
  registry.GameManager = &game;
  child("MenuManager").AddComponent<TapMenuManager>();
}

void BuildTapScene(World& world) {
  // The game manager first: it wakes before the others by its execution order anyway.
  SceneObject& gameObject = world.CreateObject("GameManager");
  auto& game = gameObject.AddComponent<TapGameManager>();
  game.ShowLogs = true;
  BuildManagers(world, game);

  SceneObject& canvas = MakeCanvas(world, "TapCanvas", 0);
  engine::AddPicture(engine::FillRect(world, canvas.node(), "Background"), kBackground);
  engine::AddLabel(world, canvas.node(), "Title", "TAP TAP", kCentre, {0, 700}, {1000, 200}, 120,
                   kCream, true);
  game.Counter = &engine::AddLabel(world, canvas.node(), "Counter", "", kCentre, {0, 380},
                                   {1000, 160}, 96, kCream, false);
  MakeButton(world, canvas.node(), kTapButton, "TAP!", {0, -200}, {600, 600})
      .onClick.Subscribe(&game, &TapGameManager::OnTap);

  // The menu screens' canvas, above the game; its registry registers every screen below it.
  SceneObject& menus = MakeCanvas(world, "MenuCanvas", 10);
  menus.AddComponent<TessalySDKSlim::MenuManagerV1::MenuScreensRefs>();
  engine::RectTransform& screenRect = engine::FillRect(world, menus.node(), kWonScreen);
  SceneObject& screenObject = screenRect.sceneObject();
  // Modal: the backdrop takes the presses meant for the button below it.
  engine::AddPicture(screenRect, kDim, {}, true);
  auto& wonScreen = screenObject.AddComponent<WonScreen>();
  engine::AddLabel(world, screenObject.node(), "WonText", "LEVEL WON!", kCentre, {0, 300},
                   {1000, 200}, 110, kCream, true);
  MakeButton(world, screenObject.node(), kNextButton, "NEXT", {0, -200}, {600, 220})
      .onClick.Subscribe(&game, &TapGameManager::OnNext);
  // Screens start hidden; the menu manager shows them.
  screenObject.SetActive(false);
  menus.AddComponent<ScreenPrimer>().Screen = &wonScreen;
}

}  // namespace

void RegisterScene(World& world) {
  // A manager an accessor has to create is made as the game's class.
  TessalySDKSlim::StorageManagerBase::UseOnDemandType<TapStore>();
  TessalySDKSlim::GameManagerV1::GameManagerBase::UseOnDemandType<TapGameManager>();
  TessalySDKSlim::MenuManagerV1::MenuManagerBase::UseOnDemandType<TapMenuManager>();
  world.RegisterScene(std::string(kSceneName), [](World& w) { BuildTapScene(w); });
}

}  // namespace tap
