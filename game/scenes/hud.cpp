#include "game/scenes/hud.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "game/scenes/names.h"
#include "game/scenes/scene_controls.h"
#include "engine/core/scene_object.h"
#include "engine/core/camera.h"
#include "engine/core/world.h"
#include "engine/render/render_system.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_build.h"
#include "game/duel/cylender_rotator_2d.h"
#include "game/duel/hud_manager.h"
#include "game/hud/money_bill_ui.h"
#include "game/hud/money_stack.h"
#include "game/hud/ui_manager.h"
#include "sdk/presentation/animated_widgets.h"
#include "sdk/presentation/extended_button.h"
#include "sdk/presentation/image_toggle.h"
#include "sdk/presentation/menu_screens_refs.h"
#include "game/scenes/screen_welcome.h"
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

// What the in-duel texts wear so that they read over the table and the player's head at arm's
// length: a thick, nearly black outline.
constexpr engine::TextEffect kPromptOutline{
    engine::TextEffect::Style::Outline, {0.08f, 0.05f, 0.03f, 0.9f}, {6, 6}};

// Anchors of a rectangle placed relative to a point of its parent.
constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr Vec2 kTop{0.5f, 1.0f};
constexpr Vec2 kBottom{0.5f, 0.0f};

constexpr const char* kCircle = kCircleTexture;
constexpr const char* kTriangle = kTriangleTexture;

}  // namespace

void RegisterHudShapes(World& world) {
  constexpr int kSize = 128;
  engine::Bitmap disc(kSize, kSize), triangle(kSize, kSize);
  const float c = (kSize - 1) / 2.0f;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float dx = static_cast<float>(x) - c, dy = static_cast<float>(y) - c;
      const float edge = c - std::sqrt(dx * dx + dy * dy);  // pixels inside the rim
      disc.Set(x, y, {255, 255, 255, static_cast<std::uint8_t>(255 * engine::Clamp01(edge))});
      // Rows from the top: the triangle's wide side is at the top, its point at the bottom.
      const float half = c * (1.0f - static_cast<float>(y) / (kSize - 1));
      const float inside = half - std::fabs(dx);
      triangle.Set(x, y, {255, 255, 255, static_cast<std::uint8_t>(255 * engine::Clamp01(inside))});
    }
  auto& render = world.Service<engine::RenderSystem>();
  render.RegisterTexture(kCircle, std::make_shared<engine::Texture>(std::move(disc)));
  render.RegisterTexture(kTriangle, std::make_shared<engine::Texture>(std::move(triangle)));
}

namespace {

constexpr auto& Place = engine::PlaceRect;
constexpr auto& FillParent = engine::FillRect;

// A decorative image: drawn, never hit (so it never blocks a press meant for what lies below).
engine::Image& Picture(RectTransform& rt, Color color, const char* texture = "") {
  return engine::AddPicture(rt, color, texture);
}

engine::Text& Label(World& world, Node& parent, std::string_view name, std::string text,
                    Vec2 anchor, Vec2 position, Vec2 size, float fontSize,
                    Color color = palette::Cream, bool bold = false) {
  return engine::AddLabel(world, parent, name, std::move(text), anchor, position, size, fontSize,
                          color, bold);
}

// A button that calls the HUD's operation `operation` by name when clicked.
SceneObject& MakeButton(World& world, Node& parent, std::string_view name, std::string caption,
                        Vec2 anchor, Vec2 position, Vec2 size, Color color,
                        engine::Component& target, std::string_view operation, float fontSize = 72,
                        const char* texture = "") {
  RectTransform& rt = Place(world, parent, name, anchor, position, size);
  SceneObject& o = rt.sceneObject();
  auto& image = o.AddComponent<engine::Image>();
  image.SetColor(color);
  image.SetTexture(texture);
  o.AddComponent<engine::Button>();
  auto& call = o.AddComponent<ButtonCall>();
  call.target = &target;
  call.operation = std::string(operation);
  if (!caption.empty())
    Label(world, o.node(), std::string(name) + "Caption", std::move(caption), kCentre, {}, size,
          fontSize, palette::Ink, true);
  return o;
}

SceneObject& MakeCanvas(World& world, std::string_view name, int sortingOrder) {
  SceneObject& o = world.CreateObject(std::string(name));
  o.AddComponent<RectTransform>();
  auto& canvas = o.AddComponent<engine::Canvas>();
  canvas.SetSortingOrder(sortingOrder);
  // Held sideways the canvas is as many units high as the reference is wide, so that every
  // control keeps its finger's width.
  o.AddComponent<engine::CanvasScaler>().followOrientation = true;
  return o;
}

// The part of a screen that holds its controls: the whole screen upright; held sideways, the
// column of kHudColumnWidth along the right edge, the table beside it. Inside the safe area.
Node& Column(World& world, Node& parent, std::string_view name) {
  RectTransform& rt = FillParent(world, parent, name);
  rt.SetLandscapePlacement({{1, 0}, {1, 1}, {1, 0.5f}, {}, {kHudColumnWidth, 0}});
  rt.SetKeepsToSafeArea(true);
  return rt.node();
}

// The table's part of a screen: the whole screen upright; held sideways, what the column
// leaves on the left. Inside the safe area.
Node& TableArea(World& world, Node& parent, std::string_view name) {
  RectTransform& rt = FillParent(world, parent, name);
  rt.SetLandscapePlacement({{0, 0}, {1, 1}, {0, 0.5f}, {}, {-kHudColumnWidth, 0}});
  rt.SetKeepsToSafeArea(true);
  return rt.node();
}

// What an element of the column does held sideways: its upright placement moved to `y` (when
// given) and no wider than the column, as the column is narrower than the upright screen.
RectTransform& RectOf(SceneObject& o) {
  return *o.GetComponent<RectTransform>();
}
RectTransform& RectOf(engine::Component& c) {
  return *c.sceneObject().GetComponent<RectTransform>();
}

template <class Element>
Element& Sideways(Element& element, std::optional<float> y = {}) {
  RectTransform& rt = RectOf(element);
  engine::RectPlacement p{rt.anchorMin(), rt.anchorMax(), rt.pivot(), rt.anchoredPosition(),
                          rt.sizeDelta()};
  if (y) p.anchoredPosition.y = *y;
  p.sizeDelta.x = std::min(p.sizeDelta.x, kHudColumnWidth - 2 * kColumnMargin);
  rt.SetLandscapePlacement(p);
  return element;
}

// A full-screen backdrop that is hit: a modal screen swallows presses meant for the layers
// below it.
void Backdrop(World& world, Node& canvas, std::string_view name, Color color) {
  RectTransform& rt = FillParent(world, canvas, name);
  rt.sceneObject().AddComponent<engine::Image>().SetColor(color);
}

// Where spot k of the barrel sits at rest: k sixths of a turn clockwise from the top, so that a
// counter-clockwise turn of the barrel by k x 60 degrees brings it under the pointer.
Vec2 SpotPosition(int k) {
  const float a = static_cast<float>(k) * 60.0f * engine::kDeg2Rad;
  return {std::sin(a) * kSpotRadius, std::cos(a) * kSpotRadius};
}

// A mute switch: a button whose two pictures (on: the channel is audible) the ImageToggle
// swaps; the MuteToggle flips the sound manager's stored switch.
void MuteButton(World& world, Node& parent, std::string_view name, const char* caption,
                Vec2 position, Vec2 sideways, MuteToggle::Channel channel) {
  // 136 reference pixels: a finger's 44 CSS pixels on the narrowest phones (360 across, or
  // high when held sideways).
  constexpr Vec2 kSize{240, 136};
  RectTransform& rt = Place(world, parent, name, {1, 1}, position, kSize);
  rt.SetLandscapePlacement({{1, 1}, {1, 1}, {0.5f, 0.5f}, sideways, kSize});
  SceneObject& o = rt.sceneObject();
  o.AddComponent<engine::Image>().SetColor(Color::Clear());  // the hit area
  o.AddComponent<engine::Button>().tintTransition = false;
  auto face = [&](const char* suffix, Color color, const std::string& text) -> engine::Image& {
    RectTransform& r = FillParent(world, o.node(), std::string(name) + suffix);
    engine::Image& image = Picture(r, color);
    Label(world, r.node(), std::string(name) + suffix + "Caption", text, kCentre, {}, kSize, 36,
          palette::Ink, true);
    return image;
  };
  engine::Image& on = face("On", palette::GoButton, std::string(caption) + " ON");
  engine::Image& off = face("Off", palette::OffButton, std::string(caption) + " OFF");
  auto& toggle = o.AddComponent<TessalySDKSlim::ImageToggle>();
  toggle.OnImage = &on;
  toggle.OffImage = &off;
  toggle.Set(true);
  auto& mute = o.AddComponent<MuteToggle>();
  mute.channel = channel;
  mute.toggle = &toggle;
}

RectTransform& BuildUpperBar(World& world, UiManager& hud) {
  SceneObject& canvas = MakeCanvas(world, "UpperBarCanvas", 30);
  // Held sideways the bar tops the table, beside the column's controls.
  Node& area = TableArea(world, canvas.node(), kTableArea);
  RectTransform& bar = Place(world, area, "MoneyBar", kTop, {0, -95}, {560, 120});
  Picture(bar, palette::Panel);
  RectTransform& coin =
      Place(world, bar.node(), names::kUpperBarCoinIcon, {0, 0.5f}, {75, 0}, {86, 86});
  Picture(coin, palette::Gold, kCircle);
  Label(world, coin.node(), "CoinSign", "$", kCentre, {}, {86, 86}, 60, palette::Wood, true);
  hud.UpperBarCoinIcon = &coin.sceneObject();
  hud.OwnedMoney = &Label(world, bar.node(), names::kOwnedMoney, "", kCentre, {45, 0}, {400, 110},
                          72, palette::Gold, true);
  return *area.sceneObject().GetComponent<RectTransform>();
}

void BuildTapToStart(World& world, UiManager& hud) {
  SceneObject& canvas = MakeCanvas(world, names::kTapToStartCanvas, 10);
  hud.TapToStartCanvas = &canvas;
  SceneObject& area = MakeButton(world, canvas.node(), names::kTapToStartButton, "", kCentre, {},
                                 {0, 0}, Color{0, 0, 0, 0.35f}, hud, "TapToStart");
  area.GetComponent<RectTransform>()->Stretch();
  area.GetComponent<engine::Button>()->tintTransition = false;
  Node& column = Column(world, area.node(), "TapToStartColumn");
  Sideways(Label(world, column, "Title", "REVOLVER\nDUEL", kCentre, {0, 420}, {1000, 420}, 170,
                 palette::Gold, true),
           80.0f);
  engine::Text& hint = Sideways(Label(world, column, "Hint", "TAP TO START", kCentre, {0, -560},
                                      {900, 140}, 86, palette::Cream, true),
                                -330.0f);
  // Outlined like the duel's prompts: at the top of its blink it reads over any table, and
  // through the welcome screen's shade.
  hint.SetEffect(kPromptOutline);
  // The prompt fades in and out while the screen waits.
  auto& blink = hint.sceneObject().AddComponent<TessalySDKSlim::TextBlinker>();
  blink.Text = &hint;
  blink.Initial = palette::Cream;
  blink.Final = Color{palette::Cream.r, palette::Cream.g, palette::Cream.b, 0.25f};
  blink.Duration = 0.7f;
  blink.Ease = engine::Ease::InOutSine;
  blink.LoopType = engine::LoopType::Yoyo;
  blink.PlayOnEnable = true;
  // The mute switches in the top-right corner, over the tap area (a press on them does not
  // start the game).
  // Held sideways they stand side by side at the top of the column, above the title.
  MuteButton(world, column, names::kMusicToggle, "MUSIC", {-135, -90}, {-395, -90},
             MuteToggle::Channel::Music);
  MuteButton(world, column, names::kSfxToggle, "SOUND", {-135, -240}, {-135, -90},
             MuteToggle::Channel::Effects);
}

void BuildBetScreen(World& world, UiManager& hud) {
  SceneObject& canvas = MakeCanvas(world, names::kBetCanvas, 10);
  hud.BetCanvas = &canvas;
  Backdrop(world, canvas.node(), "BetBackdrop", palette::Dim);
  Node& column = Column(world, canvas.node(), "BetColumn");
  RectTransform& panel = Place(world, column, "BetPanel", kCentre, {0, -40}, {940, 1400});
  // Held sideways the panel is the column's height, its rows closer together.
  panel.SetLandscapePlacement({kCentre, kCentre, kCentre, {0, 0}, {940, 1040}});
  Picture(panel, palette::Panel);
  Node& p = panel.node();

  Sideways(Label(world, p, "BetTitle", "YOUR BET", kCentre, {0, 590}, {800, 110}, 76,
                 palette::Cream, true),
           430.0f);
  hud.BetAmount = &Sideways(Label(world, p, names::kBetAmount, "", kCentre, {0, 440}, {460, 160},
                                  120, palette::Gold, true),
                            290.0f);
  Sideways(MakeButton(world, p, names::kBetMinusButton, "-", kCentre, {-330, 440}, {170, 170},
                      palette::BackButton, hud, "MoneyMinus", 110),
           290.0f);
  Sideways(MakeButton(world, p, names::kBetPlusButton, "+", kCentre, {330, 440}, {170, 170},
                      palette::GoButton, hud, "MoneyPlus", 110),
           290.0f);

  // The bet stack: one bill per raise above the minimum.
  RectTransform& stack =
      Sideways(Place(world, p, names::kMoneyStack, kCentre, {0, 215}, {260, 120}), 140.0f);
  auto& moneyStack = stack.sceneObject().AddComponent<MoneyStack>();
  for (std::string_view bill : names::kStackBills) moneyStack.BillTemplates.emplace_back(bill);
  hud.MoneyStack = &moneyStack;

  Sideways(Label(world, p, "OpponentsTitle", "OPPONENTS", kCentre, {0, -30}, {800, 110}, 76,
                 palette::Cream, true),
           10.0f);
  hud.NumberOfEnemiesText = &Sideways(Label(world, p, names::kNumberOfEnemiesText, "", kCentre,
                                            {0, -190}, {300, 160}, 120, palette::Gold, true),
                                      -140.0f);
  Sideways(MakeButton(world, p, names::kTableMinusButton, "-", kCentre, {-330, -190}, {170, 170},
                      palette::BackButton, hud, "EnemyMinus", 110),
           -140.0f);
  Sideways(MakeButton(world, p, names::kTablePlusButton, "+", kCentre, {330, -190}, {170, 170},
                      palette::GoButton, hud, "EnemyPlus", 110),
           -140.0f);
  Sideways(MakeButton(world, p, names::kStartButton, "START", kCentre, {0, -540}, {620, 190},
                      palette::GoButton, hud, "StartGame", 96),
           -395.0f);
}

void BuildBarrel(World& world, Node& parent, UiManager& hud) {
  RectTransform& widget =
      Sideways(Place(world, parent, names::kBarell, kBottom, {0, 470}, {560, 560}), 300.0f);
  SceneObject& barrel = widget.sceneObject();
  hud.Barell = &barrel;
  Node& b = barrel.node();

  RectTransform& disc = Place(world, b, "BarellDisc", kCentre, {}, {480, 480});
  Picture(disc, Color{0.35f, 0.35f, 0.38f, 1}, kCircle);
  RectTransform& hub = Place(world, b, "BarellHub", kCentre, {}, {90, 90});
  Picture(hub, Color{0.2f, 0.2f, 0.22f, 1}, kCircle);

  // The chambers turn with the barrel; the bullets in them are the spots.
  RectTransform& wheel = Place(world, b, names::kBarellWheel, kCentre, {}, {480, 480});
  RectTransform& holes = Place(world, b, "BarellHoles", kCentre, {}, {480, 480});
  holes.sceneObject().AddComponent<FollowRotation>().source = &wheel.sceneObject();
  holes.node().SetSiblingIndex(wheel.node().GetSiblingIndex());  // holes under the bullets
  for (int k = 0; k < CylenderRotator2D::k_SpotCount; ++k) {
    RectTransform& hole = Place(world, holes.node(), "Hole" + std::to_string(k), kCentre,
                                SpotPosition(k), {110, 110});
    Picture(hole, Color{0.1f, 0.1f, 0.1f, 1}, kCircle);
    RectTransform& spot =
        Place(world, wheel.node(), "Spot" + std::to_string(k), kCentre, SpotPosition(k), {92, 92});
    Picture(spot, Color{0.85f, 0.68f, 0.25f, 1}, kCircle);
    RectTransform& primer = Place(world, spot.node(), "Primer", kCentre, {}, {36, 36});
    Picture(primer, Color{0.7f, 0.45f, 0.2f, 1}, kCircle);
    spot.sceneObject().SetActive(false);
  }

  // The selection layer: one control over each chamber, shown while the human loads; each a
  // finger wide on the narrowest phones, and clear of its neighbours.
  RectTransform& select = Place(world, b, names::kBarellSelectSpot, kCentre, {}, {560, 560});
  auto& rotator = barrel.AddComponent<CylenderRotator2D>();
  for (int k = 0; k < CylenderRotator2D::k_SpotCount; ++k)
    MakeButton(world, select.node(), std::string(names::kSelectSpotPrefix) + std::to_string(k), "",
               kCentre, SpotPosition(k), {136, 136}, Color{1, 1, 1, 0.25f}, rotator, "SelectedSpot",
               72, kCircle);

  RectTransform& pointer = Place(world, b, names::kBarellPointer, kCentre, {0, 290}, {70, 80});
  Picture(pointer, palette::Red, kTriangle);
  pointer.sceneObject().SetActive(false);

  rotator.Barell = &wheel.sceneObject();
  rotator.BarellSelectSpot = &select.sceneObject();
  rotator.Pointer = &pointer.sceneObject();
}

void BuildInGame(World& world, UiManager& hud) {
  SceneObject& canvas = MakeCanvas(world, names::kInGameCanvas, 0);
  hud.InGameCanvas = &canvas;
  Node& c = canvas.node();

  // The input area lies under everything else of the layer: a press anywhere that no control
  // takes is the player's shot.
  RectTransform& input = FillParent(world, c, names::kInputArea);
  input.sceneObject().AddComponent<engine::Image>().SetColor(engine::Color::Clear());
  auto& inputButton = input.sceneObject().AddComponent<TessalySDKSlim::ExtendedButton>();
  inputButton.tintTransition = false;
  // The HUD's input button also reaches the input manager (its press and release hooks).
  hud.sceneObject().AddComponent<HUDManager>().InputButton = &inputButton;
  auto& press = input.sceneObject().AddComponent<ButtonCall>();
  press.when = ButtonCall::When::Press;
  press.target = &hud;
  press.operation = "SetPointerDown";
  auto& release = input.sceneObject().AddComponent<ButtonCall>();
  release.when = ButtonCall::When::Release;
  release.target = &hud;
  release.operation = "SetPointerUp";

  // The duel's prompts, timer and barrel; held sideways in the column beside the table.
  Node& column = Column(world, c, "InGameColumn");
  hud.RoundText = &Sideways(Label(world, column, names::kRoundText, "", kTop, {0, -250}, {900, 120},
                                  92, palette::Cream, true),
                            -90.0f);
  hud.RoundText->SetEffect(kPromptOutline);

  auto prompt = [&](std::string_view name, std::string text, Color color) {
    engine::Text& t = Label(world, column, name, std::move(text), kBottom, {0, 840}, {1000, 130},
                            80, color, true);
    // Held sideways: below the timer, above the barrel.
    RectOf(t).SetLandscapePlacement(
        {kTop, kTop, kCentre, {0, -300}, {kHudColumnWidth - 2 * kColumnMargin, 130}});
    t.SetEffect(kPromptOutline);
    t.sceneObject().SetActive(false);
    return &t.sceneObject();
  };
  // The prompts that ask for a tap pulse while they are shown.
  auto pulse = [](SceneObject& o) {
    auto& scaler = o.AddComponent<TessalySDKSlim::Scaler>();
    scaler.FinalScale = {1.12f, 1.12f, 1};
    scaler.Duration = 0.45f;
    scaler.Ease = engine::Ease::InOutSine;
    scaler.LoopType = engine::LoopType::Yoyo;
    scaler.PlayOnEnable = true;
  };
  hud.TapToLoad = prompt(names::kTapToLoad, "TAP A CHAMBER TO LOAD", palette::Cream);
  pulse(*hud.TapToLoad);
  hud.SwipeToRoll = prompt(names::kSwipeToRoll, "SWIPE TO ROLL", palette::Cream);
  hud.TapToShoot = prompt(names::kTapToShoot, "TAP TO SHOOT!", Color{1, 0.35f, 0.25f, 1});
  pulse(*hud.TapToShoot);
  hud.GetReady = prompt(names::kGetReady, "GET READY...", palette::Gold);

  // The countdown stands over the table.
  Node& table = TableArea(world, c, "InGameTable");
  RectTransform& holder =
      Place(world, table, names::kCountDownHolder, kCentre, {0, 260}, {700, 420});
  holder.SetLandscapePlacement({kCentre, kCentre, kCentre, {0, 150}, {700, 420}});
  hud.CountDownHolder = &holder.sceneObject();
  hud.CountdownText = &Label(world, holder.node(), names::kCountdownText, "", kCentre, {},
                             {700, 420}, 320, palette::Gold, true);
  hud.CountdownText->SetEffect(
      {engine::TextEffect::Style::Outline, kPromptOutline.color, {10, 10}});
  holder.sceneObject().SetActive(false);

  RectTransform& timer =
      Sideways(Place(world, column, names::kDuelTimer, kTop, {0, -360}, {760, 46}), -195.0f);
  hud.DuelTimer = &timer.sceneObject();
  Picture(FillParent(world, timer.node(), "DuelTimerBack"), Color{0.1f, 0.1f, 0.1f, 0.8f});
  engine::Image& fill =
      Picture(FillParent(world, timer.node(), names::kDuelTimerFill), Color{1, 0.55f, 0.15f, 1});
  fill.SetType(engine::Image::Type::Filled);
  fill.SetFillMethod(engine::Image::FillMethod::Horizontal);
  fill.SetFillOrigin(engine::Image::OriginHorizontal::Left);
  hud.DuelTimerFill = &fill;
  timer.sceneObject().SetActive(false);

  BuildBarrel(world, column, hud);
}

void BuildWon(World& world, UiManager& hud) {
  SceneObject& canvas = MakeCanvas(world, names::kGameWonCanvas, 20);
  hud.GameWonCanvas = &canvas;
  Node& c = canvas.node();
  Backdrop(world, c, "WonBackdrop", palette::Dim);
  Node& column = Column(world, c, "WonColumn");
  Sideways(Label(world, column, "WonTitle", "YOU WON!", kCentre, {0, 470}, {1000, 200}, 150,
                 palette::Gold, true),
           400.0f);
  Sideways(
      Label(world, column, "WonSubtitle", "LAST ONE STANDING", kCentre, {0, 330}, {1000, 100}, 64),
      270.0f);
  hud.WinAmountText = &Sideways(Label(world, column, names::kWinAmountText, "", kCentre, {0, 150},
                                      {700, 180}, 140, palette::Gold, true),
                                120.0f);
  hud.ClaimButton =
      &Sideways(MakeButton(world, column, names::kClaimButton, "CLAIM", kCentre, {0, -170},
                           {620, 190}, palette::GoButton, hud, "ClaimMoney", 96),
                -130.0f);
  Sideways(MakeButton(world, column, names::kNextLevelButton, "NEXT LEVEL", kCentre, {0, -460},
                      {620, 160}, palette::QuietButton, hud, "TapToLoadNextLevel", 80),
           -380.0f);
  canvas.SetActive(false);
}

void BuildLost(World& world, UiManager& hud) {
  SceneObject& canvas = MakeCanvas(world, names::kGameLostCanvas, 20);
  hud.GameLostCanvas = &canvas;
  Node& c = canvas.node();
  Backdrop(world, c, "LostBackdrop", Color{0.25f, 0, 0, 0.6f});
  Node& column = Column(world, c, "LostColumn");
  Sideways(Label(world, column, "LostTitle", "YOU'RE HIT!", kCentre, {0, 400}, {1000, 200}, 150,
                 palette::Alarm, true));
  Sideways(
      Label(world, column, "LostSubtitle", "YOUR BET IS GONE", kCentre, {0, 240}, {1000, 100}, 68));
  MakeButton(world, column, names::kRestartButton, "TRY AGAIN", kCentre, {0, -300}, {620, 190},
             palette::QuietButton, hud, "TapToRestartLevel", 92);
  canvas.SetActive(false);
}

void BuildDraw(World& world, UiManager& hud) {
  SceneObject& canvas = MakeCanvas(world, names::kGameDrawCanvas, 20);
  hud.GameDrawCanvas = &canvas;
  Node& c = canvas.node();
  Backdrop(world, c, "DrawBackdrop", palette::Dim);
  Node& column = Column(world, c, "DrawColumn");
  Sideways(Label(world, column, "DrawTitle", "NOBODY FELL", kCentre, {0, 420}, {1000, 180}, 130,
                 palette::Cream, true));
  hud.RoundTextDrawPanel = &Label(world, column, names::kRoundTextDrawPanel, "", kCentre, {0, 230},
                                  {900, 120}, 84, palette::Gold, true);
  Sideways(Label(world, column, "DrawHint", "THE NEXT ROUND IS DEADLIER", kCentre, {0, 90},
                 {1000, 90}, 56));
  MakeButton(world, column, names::kNextRoundButton, "NEXT ROUND", kCentre, {0, -300}, {620, 190},
             palette::GoButton, hud, "NextRound", 88);
  canvas.SetActive(false);
}

void BuildDrawSurvivors(World& world, UiManager& hud) {
  SceneObject& canvas = MakeCanvas(world, names::kGameDrawSurvivorsCanvas, 20);
  hud.GameDrawSurvivorsCanvas = &canvas;
  Node& c = canvas.node();
  Backdrop(world, c, "DrawSBackdrop", palette::Dim);
  Node& column = Column(world, c, "DrawSColumn");
  Sideways(Label(world, column, "DrawSTitle", "SURVIVORS", kCentre, {0, 460}, {1000, 180}, 130,
                 palette::Cream, true),
           440.0f);
  hud.NumberOfSurviorsText =
      &Sideways(Label(world, column, names::kNumberOfSurviorsText, "", kCentre, {0, 290},
                      {500, 160}, 130, palette::Gold, true),
                270.0f);
  hud.RoundTextDrawPanelS = &Label(world, column, names::kRoundTextDrawPanelS, "", kCentre,
                                   {0, 130}, {900, 120}, 84, palette::Gold, true);
  MakeButton(world, column, names::kNextRoundButtonS, "NEXT ROUND", kCentre, {0, -300}, {620, 190},
             palette::GoButton, hud, "NextRound", 88);
  canvas.SetActive(false);
}

// A UI bill: a green note with a "$" on it.
RectTransform& Bill(World& world, std::string_view name, Vec2 size, Color color) {
  RectTransform& rt = engine::CreateRect(world, std::string(name));
  rt.SetSizeDelta(size);
  Picture(rt, color);
  Label(world, rt.node(), "Sign", "$", kCentre, {}, size, size.y * 0.8f,
        Color{0.15f, 0.35f, 0.15f, 1}, true);
  return rt;
}

}  // namespace

void BuildHud(World& world, UiManager& hud) {
  // Creation order is drawing order among equal sort orders; the bar comes last and on top.
  BuildInGame(world, hud);
  BuildTapToStart(world, hud);
  BuildBetScreen(world, hud);
  BuildWon(world, hud);
  BuildLost(world, hud);
  BuildDraw(world, hud);
  BuildDrawSurvivors(world, hud);
  RectTransform& table = BuildUpperBar(world, hud);
  hud.DollarBillTemplate = std::string(names::kDollarBill);
  if (engine::Camera* camera = engine::Camera::Main(world)) {
    auto& framing = camera->sceneObject().AddComponent<TableFraming>();
    framing.area = &table;
  }
}

void TableFraming::OnLateUpdate() {
  auto* camera = GetComponent<engine::Camera>();
  if (!camera) return;
  if (!captured_) {
    uprightFieldOfView_ = camera->fieldOfView;
    uprightFitWidth_ = camera->fitWidthBelowAspect;
    captured_ = true;
  }
  const engine::Screen& screen = world().screen();
  engine::Vec2 lo{0, 0}, hi{1, 1};
  const bool sideways = screen.width > screen.height && area;
  if (sideways) {
    const engine::Rect r = area->worldRect();
    const float w = static_cast<float>(std::max(screen.width, 1));
    const float h = static_cast<float>(std::max(screen.height, 1));
    lo = {engine::Clamp01(r.x / w), engine::Clamp01(r.y / h)};
    hi = {engine::Clamp01((r.x + r.width) / w), engine::Clamp01((r.y + r.height) / h)};
    if (hi.x <= lo.x || hi.y <= lo.y) lo = {0, 0}, hi = {1, 1};
  }
  camera->frameMin = lo;
  camera->frameMax = hi;
  camera->fieldOfView = sideways ? kSidewaysFieldOfView : uprightFieldOfView_;
  camera->fitWidthBelowAspect = sideways ? kSidewaysFitWidthBelowAspect : uprightFitWidth_;
  if (sideways) {
    // The seats reach further below the line of sight than above it (the human's own seat is
    // the nearest): the frame rises so that they stand in its middle.
    const float halfHeight = std::tan(camera->frameFieldOfView() * engine::kDeg2Rad * 0.5f);
    const float rise = kSidewaysTableBelowSight / halfHeight * (hi.y - lo.y) * 0.5f;
    camera->frameMin.y += rise;
    camera->frameMax.y += rise;
  }
}

void BuildWelcomeScreen(World& world) {
  // The menu screens' canvas; its registry registers every screen below it.
  SceneObject& canvas = MakeCanvas(world, "MenuCanvas", 40);
  canvas.AddComponent<TessalySDKSlim::MenuManagerV1::MenuScreensRefs>();
  RectTransform& screenRect = FillParent(world, canvas.node(), names::kScreenWelcome);
  SceneObject& screenObject = screenRect.sceneObject();
  screenObject.AddComponent<engine::Image>().SetColor(palette::Dim);  // modal: swallows presses
  auto& screen = screenObject.AddComponent<Screen_Welcome>();

  // The panel's place (held sideways: in the column, as high as it leaves room for); the panel
  // slides within it, the same way in both.
  Node& column = Column(world, screenObject.node(), "WelcomeColumn");
  RectTransform& slot = Place(world, column, "WelcomePanelSlot", kCentre, {}, {920, 1060});
  slot.SetLandscapePlacement({kCentre, kCentre, kCentre, {}, {920, 990}});
  RectTransform& panel = FillParent(world, slot.node(), "WelcomePanel");
  panel.SetAnchoredPosition({0, 1500});
  Picture(panel, palette::Panel);
  // The panel waits above the screen and drops into place whenever the screen opens.
  auto& slide = panel.sceneObject().AddComponent<TessalySDKSlim::AnchorMover>();
  slide.FinalPosition = {0, 0, 0};
  slide.Duration = 0.25f;
  slide.Ease = engine::Ease::OutCubic;
  slide.LoopCount = 1;
  slide.PlayOnEnable = true;
  Node& p = panel.node();
  engine::Text& greeting = Sideways(Label(world, p, "WelcomeGreeting", "WELCOME!", kCentre,
                                          {0, 380}, {880, 130}, 76, palette::Gold, true),
                                    355.0f);
  Sideways(Label(world, p, "WelcomeTitle", "REVOLVER DUEL", kCentre, {0, 230}, {880, 150}, 110,
                 palette::Cream, true),
           215.0f);
  Sideways(Label(world, p, "WelcomeText",
                 "Take a seat, place your bet\nand load one bullet.\nStop the spinning barrel on "
                 "it\nand be the last one standing.",
                 kCentre, {0, -40}, {860, 360}, 54),
           -35.0f);
  RectTransform& play =
      Sideways(Place(world, p, names::kWelcomePlayButton, kCentre, {0, -370}, {620, 180}), -345.0f);
  play.sceneObject().AddComponent<engine::Image>().SetColor(palette::GoButton);
  auto& playButton = play.sceneObject().AddComponent<engine::Button>();
  Label(world, play.node(), "WelcomePlayCaption", "LET'S DUEL", kCentre, {}, {620, 180}, 88,
        palette::Ink, true);
  // Screens start hidden: the registry reports one it finds shown.
  screenObject.SetActive(false);

  auto& control = canvas.AddComponent<WelcomeScreenControl>();
  control.screen = &screen;
  control.playButton = &playButton;
  control.greeting = &greeting;
}

void RegisterBills(World& world) {
  world.RegisterTemplate(std::string(names::kDollarBill), [](World& w) -> SceneObject& {
    RectTransform& rt = Bill(w, names::kDollarBill, {120, 60}, palette::BillGreen);
    // Screen-space canvases measure the world in pixels: fan the bills out visibly.
    rt.sceneObject().AddComponent<MoneyBillUI>().RandomXrange = 140.0f;
    return rt.sceneObject();
  });
  const Color stackColours[] = {palette::BillGreen, Color{0.55f, 0.75f, 0.45f, 1},
                                Color{0.4f, 0.62f, 0.38f, 1}};
  for (std::size_t i = 0; i < names::kStackBills.size(); ++i) {
    const std::string_view name = names::kStackBills[i];
    const Color colour = stackColours[i];
    world.RegisterTemplate(std::string(name), [name, colour](World& w) -> SceneObject& {
      RectTransform& rt = Bill(w, name, {230, 100}, colour);
      rt.sceneObject().AddComponent<StackedBill>();
      return rt.sceneObject();
    });
  }
}

}  // namespace content
