/*
 * Lays out the loading screen: a camera, then one canvas whose pieces are, apart from the
 * stretched background, placed by offsets from its centre. Small wrappers fix that anchor and the
 * bold arguments shared by pictures and labels. The moving parts are widgets that start on enable,
 * while the progress bar is a slider left at zero. The Loader goes on the canvas object last,
 * because it keeps a pointer to that slider.
 */
#include "game/scenes/start_scene.h"

#include <cmath>
#include <string>

#include "game/scenes/hud.h"
#include "game/scenes/names.h"
#include "engine/core/camera.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_build.h"
#include "sdk/presentation/animated_widgets.h"
#include "sdk/presentation/loader.h"
#include "game/scenes/ui_palette.h"

namespace content {

namespace {

using engine::Color;
using engine::Node;
using engine::RectTransform;
using engine::SceneObject;
using engine::Vec2;
using engine::World;
namespace palette = content::UiPalette;

constexpr Vec2 kCentre{0.5f, 0.5f};

// Everything on these screens is placed about the middle of its parent.
RectTransform& Place(World& world, Node& parent, std::string_view name, Vec2 position, Vec2 size) {
  return engine::PlaceRect(world, parent, name, kCentre, position, size);
}

engine::Image& Picture(RectTransform& rt, Color color, const char* texture = "") {
  return engine::AddPicture(rt, color, texture);
}

engine::Text& Label(World& world, Node& parent, std::string_view name, std::string text,
                    Vec2 position, Vec2 size, float fontSize, Color color) {
  return engine::AddLabel(world, parent, name, std::move(text), kCentre, position, size, fontSize,
                          color, true);
}

// A revolver's cylinder seen from the front: a steel disc with six chambers around its hub. It
// turns steadily while the game loads. The shapes are the HUD's round texture.
void Cylinder(World& world, Node& parent) {
  RectTransform& disc = Place(world, parent, "LoaderCylinder", {0, 80}, {360, 360});
  Picture(disc, palette::Steel, kCircleTexture);
  for (int k = 0; k < 6; ++k) {
    // The angle is measured from the top: chamber 0 sits at (0, 110), and chamber 1, at 60
    // degrees, at about (95, 55). Sine gives x and cosine gives y for that reason.
    const float a = static_cast<float>(k) * 60.0f * engine::kDeg2Rad;
    RectTransform& chamber = Place(world, disc.node(), "Chamber" + std::to_string(k),
                                   {std::sin(a) * 110, std::cos(a) * 110}, {84, 84});
    Picture(chamber, palette::Dark, kCircleTexture);
  }
  Picture(Place(world, disc.node(), "Hub", {}, {70, 70}), palette::Dark, kCircleTexture);
  auto& turn = disc.sceneObject().AddComponent<TessalySDKSlim::Rotator>();
  // A whole turn ends on the pose it started from, so repeating it shows no jump. Any other angle
  // would have to be a multiple of the 60 degree chamber spacing.
  turn.FinalLocalRotation = {0, 0, -360};
  turn.Duration = 1.6f;
  turn.PlayOnEnable = true;
}

}  // namespace

// The offset counts from the centre of `parent`, so two screens show the title in the same place
// only when both parents fill the screen alike.
engine::Text& AddGameTitle(World& world, Node& parent) {
  return Label(world, parent, "GameTitle", "REVOLVER\nDUEL", {0, 560}, {1000, 420}, 170,
               palette::Gold);
}

void BuildStartScene(World& world) {
  SceneObject& camera = world.CreateObject("Main Camera");
  camera.tag = "MainCamera";
  camera.AddComponent<engine::Camera>().backgroundColor = palette::Background;

  SceneObject& canvasObject = world.CreateObject(std::string(names::kLoader));
  canvasObject.AddComponent<RectTransform>();
  canvasObject.AddComponent<engine::Canvas>().SetSortingOrder(0);
  canvasObject.AddComponent<engine::CanvasScaler>();
  Node& c = canvasObject.node();

  RectTransform& background = engine::CreateRect(world, "LoaderBackground", &c);
  background.Stretch();
  Picture(background, palette::Background);
  AddGameTitle(world, c);
  Cylinder(world, c);

  engine::Text& loading =
      Label(world, c, "LoaderText", "LOADING...", {0, -320}, {900, 120}, 72, palette::Cream);
  auto& blink = loading.sceneObject().AddComponent<TessalySDKSlim::TextBlinker>();
  blink.Text = &loading;
  blink.Initial = palette::Cream;
  // Same colour as Initial with only the alpha lowered, so the text fades without changing hue.
  // With Yoyo, 0.5 s out and 0.5 s back make one blink per second.
  blink.Final = Color{palette::Cream.r, palette::Cream.g, palette::Cream.b, 0.3f};
  blink.Duration = 0.5f;
  blink.Ease = engine::Ease::InOutSine;
  blink.LoopType = engine::LoopType::Yoyo;
  blink.PlayOnEnable = true;

  // The progress bar: a dark track, and the gold fill the slider stretches to its value. It
  // only shows progress; the player cannot drag it.
  RectTransform& bar = Place(world, c, names::kLoaderBar, {0, -470}, {760, 56});
  Picture(bar, palette::Dark);
  RectTransform& fillArea = engine::CreateRect(world, "LoaderBarFillArea", &bar.node());
  fillArea.Stretch();
  // An inset of 6 on each side leaves a dark rim: the 760 by 56 track gives the fill an area of
  // 748 by 44.
  fillArea.SetOffsetMin({6, 6});
  fillArea.SetOffsetMax({-6, -6});
  RectTransform& fill = engine::CreateRect(world, "LoaderBarFill", &fillArea.node());
  fill.Stretch();
  Picture(fill, palette::Gold);
  auto& slider = bar.sceneObject().AddComponent<engine::Slider>();
  slider.fillRect = &fill;
  slider.SetInteractable(false);
  slider.SetValue(0);

  Label(world, c, "LoaderStudio", "A TESSALY GAME", {0, -640}, {900, 80}, 44, palette::Cream);

  auto& loader = canvasObject.AddComponent<Loader>();
  // Must be the name under which the game scene is registered, since the scene is requested by
  // this string.
  loader.SceneName = std::string(names::kGameScene);
  loader.Slider = &slider;
  loader.DelayToSwitchScene = kLoaderDelay;
}

}  // namespace content
