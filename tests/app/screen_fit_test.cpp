// The game scene on screens of every shape it is played on: tall portrait phones (9:16 to 9:21),
// phones held sideways (16:9 to 19.5:9, as the page draws them) and a desktop window of either
// shape. On each, the camera must show every seat of a four-seat table whole, with the spray of
// a hit on any seat, beside the HUD's column when held sideways; the HUD must lie on the screen,
// every control a finger wide and high, and inside the safe area when the screen has insets. A
// screen narrower than the HUD's reference keeps the reference's horizontal view.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "game/scenes/content.h"
#include "engine/anim/animator.h"
#include "engine/anim/particle_system.h"
#include "engine/core/camera.h"
#include "engine/core/scene_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/duel/player_controller.h"
#include "game/hud/ui_manager.h"
#include "game/scenes/hud.h"
#include "sdk/monetisation/monetisation_content.h"
#include "support/harness.h"

namespace {

using engine::Vec3;

struct Shape {
  const char* name;
  int width, height;
  /// Screen pixels per CSS pixel (a window's pixels count as CSS pixels).
  float pixelRatio;
  bool sideways() const { return width > height; }
};

void PrintTo(const Shape& shape, std::ostream* out) {
  *out << shape.name;
}

// Phones as their own pixels (360 CSS pixels across, or high held sideways, the narrowest
// there are); phones held sideways as the page draws them (CSS size x 2, its pixel-ratio cap);
// desktop windows.
constexpr Shape kShapes[] = {
    {"9:16", 1080, 1920, 3},           {"9:19.5", 1080, 2340, 3}, {"9:21", 1080, 2520, 3},
    {"16:9", 1920, 1080, 3},           {"19.5:9", 2340, 1080, 3}, {"844x390", 1688, 780, 2},
    {"915x412", 1830, 824, 2},         {"640x360", 1280, 720, 2}, {"window 540x960", 540, 960, 1},
    {"window 1024x768", 1024, 768, 1},
};

// How far from the screen's edges a seat keeps, as a part of the screen.
constexpr float kMargin = 0.02f;

// The part of the viewport a box's corners reach (0..1 on screen), and the nearest depth.
struct Reach {
  float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f, nearest = 1e9f;
  void Add(Vec3 viewport) {
    left = std::min(left, viewport.x);
    right = std::max(right, viewport.x);
    bottom = std::min(bottom, viewport.y);
    top = std::max(top, viewport.y);
    nearest = std::min(nearest, viewport.z);
  }
  void Add(const engine::Camera& camera, const engine::Bounds& b) {
    const Vec3 lo = b.min(), hi = b.max();
    for (int i = 0; i < 8; ++i)
      Add(camera.WorldToViewportPoint(
          {i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z}));
  }
  bool empty() const { return left > right; }
  /// Inside the viewport's part left of `edge` (the HUD's column begins there), `margin` away.
  bool Inside(float margin = 0, float edge = 1) const {
    return !empty() && nearest > 0 && left >= margin && right <= edge - margin &&
           bottom >= margin && top <= 1 - margin;
  }
  std::string Text() const {
    return "x " + std::to_string(left) + ".." + std::to_string(right) + " y " +
           std::to_string(bottom) + ".." + std::to_string(top);
  }
};

void AddRenderers(const engine::Camera& camera, engine::Node& node, Reach& reach) {
  for (auto* r : node.sceneObject().GetComponentsInChildren<engine::MeshRenderer>())
    if (r->IsActiveAndEnabled() && r->mesh) reach.Add(camera, r->bounds());
}

class ScreenFit : public support::TestWorld, public ::testing::WithParamInterface<Shape> {
 protected:
  ScreenFit() {
    world->screen().width = GetParam().width;
    world->screen().height = GetParam().height;
    content::RegisterContent(*world);
    world->LoadScene(content::names::kGameScene);
    Step();
    table = world->Instantiate(std::string(content::names::kTable4));
    Step();
    camera = engine::Camera::Main(*world);
  }

  // Where the table's part of the screen ends on the right, as a part of the screen's width.
  float TableEdge() {
    engine::SceneObject* area = world->FindObject(content::kTableArea);
    if (!area) return 0;
    const engine::Rect r = area->GetComponent<engine::RectTransform>()->worldRect();
    return (r.x + r.width) / static_cast<float>(GetParam().width);
  }

  std::vector<PlayerController*> Seats() {
    std::vector<PlayerController*> seats;
    for (auto* p : table->GetComponentsInChildren<PlayerController>()) seats.push_back(p);
    return seats;
  }

  engine::SceneObject* table = nullptr;
  engine::Camera* camera = nullptr;
};

TEST_P(ScreenFit, EverySeatIsWholeOnScreenStandingAndAiming) {
  ASSERT_TRUE(table && camera);
  ASSERT_EQ(Seats().size(), 4u);
  // Upright the table has the whole width; held sideways the part beside the column.
  const float edge = TableEdge();
  if (GetParam().sideways()) {
    EXPECT_LT(edge, 0.75f);
  } else {
    EXPECT_NEAR(edge, 1, 1e-4f);
  }
  // At rest, then with the guns raised at the next seat's head.
  for (const char* pose : {"Idle", "AimHead"}) {
    if (std::string(pose) != "Idle")
      for (PlayerController* p : Seats())
        p->sceneObject().GetComponent<engine::Animator>()->SetTrigger(pose);
    Advance(1.0);
    for (PlayerController* p : Seats()) {
      Reach body, head;
      AddRenderers(*camera, p->node(), body);
      AddRenderers(*camera, *p->node().Find("Pelvis")->Find("Spine")->Find("Head"), head);
      EXPECT_TRUE(body.Inside(kMargin, edge))
          << pose << " seat " << p->SeatIndex() << " " << body.Text();
      EXPECT_TRUE(head.Inside(kMargin, edge))
          << pose << " seat " << p->SeatIndex() << " " << head.Text();
    }
  }
}

TEST_P(ScreenFit, TheSprayOfAHitStaysOnScreenAtEverySeat) {
  ASSERT_TRUE(table && camera);
  for (PlayerController* p : Seats()) {
    engine::SceneObject* blood = p->BloodFx.get();
    ASSERT_TRUE(blood);
    blood->SetActive(true);
    auto* spray = blood->GetComponent<engine::ParticleSystem>();
    Reach reach;
    int seen = 0;
    for (int frame = 0; frame < 100; ++frame) {
      Step();
      // What falls below the boards is hidden by them.
      for (const engine::Particle& particle : spray->particles())
        if (Vec3 at = spray->WorldPosition(particle); at.y > 0) {
          reach.Add(camera->WorldToViewportPoint(at));
          ++seen;
        }
    }
    EXPECT_GT(seen, 0) << "seat " << p->SeatIndex() << " sprayed nothing";
    EXPECT_TRUE(reach.Inside()) << "seat " << p->SeatIndex() << " " << reach.Text();
  }
}

// A taller phone sees the table as wide as the 9:16 reference does; a wider upright screen as
// high. Held sideways the view is composed for the table's part of the screen, and closer.
TEST_P(ScreenFit, TheGameCameraKeepsTheReferenceWidthOnTallerPhones) {
  ASSERT_TRUE(camera);
  if (GetParam().sideways()) {
    EXPECT_NEAR(camera->frameMin.x, 0, 1e-4f);
    EXPECT_NEAR(camera->frameMax.x, TableEdge(), 1e-4f);
    EXPECT_FLOAT_EQ(camera->fieldOfView, content::TableFraming::kSidewaysFieldOfView);
    return;
  }
  EXPECT_EQ(camera->frameMin, engine::Vec2(0, 0));
  EXPECT_EQ(camera->frameMax, engine::Vec2(1, 1));
  const float reference =
      engine::kDefaultReferenceResolution.x / engine::kDefaultReferenceResolution.y;
  if (camera->aspect() <= reference + 1e-4f) {
    EXPECT_NEAR(camera->horizontalFieldOfView(),
                engine::Camera::VerticalToHorizontalFieldOfView(camera->fieldOfView, reference),
                1e-3f);
  } else {
    EXPECT_FLOAT_EQ(camera->verticalFieldOfView(), camera->fieldOfView);
  }
}

// Every rectangle of the HUD's screens, shown or hidden, and the barrel in particular.
TEST_P(ScreenFit, EveryRectangleOfTheHudLiesOnScreen) {
  UiManager* hud = UiManager::Instance();
  ASSERT_TRUE(hud);
  engine::Canvas::ForceUpdateCanvases(*world);
  const float w = static_cast<float>(GetParam().width), h = static_cast<float>(GetParam().height);
  auto onScreen = [&](const engine::RectTransform& rt) {
    for (Vec3 c : rt.GetWorldCorners())
      if (c.x < -0.5f || c.x > w + 0.5f || c.y < -0.5f || c.y > h + 0.5f) return false;
    return true;
  };
  ASSERT_TRUE(hud->Barell);
  const auto* barrel = hud->Barell->GetComponent<engine::RectTransform>();
  EXPECT_TRUE(onScreen(*barrel));
  int checked = 0;
  engine::SceneObject* screens[] = {
      hud->TapToStartCanvas.get(),
      hud->BetCanvas.get(),
      hud->InGameCanvas.get(),
      hud->GameWonCanvas.get(),
      hud->GameLostCanvas.get(),
      hud->GameDrawCanvas.get(),
      hud->GameDrawSurvivorsCanvas.get(),
      hud->UpperBarCoinIcon ? &hud->UpperBarCoinIcon->node().root().sceneObject() : nullptr};
  for (engine::SceneObject* screen : screens) {
    ASSERT_TRUE(screen);
    for (auto* rt : screen->GetComponentsInChildren<engine::RectTransform>(true)) {
      ++checked;
      EXPECT_TRUE(onScreen(*rt)) << screen->name << " / " << rt->sceneObject().name;
    }
  }
  EXPECT_GT(checked, 50);
}

// The canvases a player can press on: the HUD's, the welcome screen's and the SDK's windows
// (the promotion strip, the rate-us popup, the placeholder ads and the hidden debug panel).
constexpr std::string_view kPressable[] = {content::names::kTapToStartCanvas,
                                           content::names::kBetCanvas,
                                           content::names::kInGameCanvas,
                                           content::names::kGameWonCanvas,
                                           content::names::kGameLostCanvas,
                                           content::names::kGameDrawCanvas,
                                           content::names::kGameDrawSurvivorsCanvas,
                                           "MenuCanvas",
                                           "CrossPromoCanvas",
                                           monetisation::kRateUsPopUp,
                                           "AdsScreensCanvas",
                                           "AdsDebugCanvas"};

// Every button of those canvases, shown or hidden, with its rectangle on the screen.
std::vector<std::pair<std::string, engine::Rect>> Buttons(engine::World& world) {
  engine::Canvas::ForceUpdateCanvases(world);
  std::vector<std::pair<std::string, engine::Rect>> out;
  for (std::string_view canvas : kPressable) {
    engine::SceneObject* root = nullptr;
    for (engine::SceneObject* r : world.Roots())
      if (r->name == canvas) root = r;
    EXPECT_TRUE(root) << canvas;
    if (!root) continue;
    for (auto* button : root->GetComponentsInChildren<engine::Button>(true))
      out.emplace_back(std::string(canvas) + " / " + button->sceneObject().name,
                       button->sceneObject().GetComponent<engine::RectTransform>()->worldRect());
  }
  return out;
}

// Every control is a finger wide and high (44 CSS pixels) on every screen, held either way: a
// control's size in CSS pixels is its size in screen pixels over the pixel ratio.
TEST_P(ScreenFit, EveryControlTakesAFinger) {
  const Shape shape = GetParam();
  const auto buttons = Buttons(*world);
  for (const auto& [name, r] : buttons) {
    EXPECT_GE(r.width / shape.pixelRatio, 44.0f) << name << " " << r.width << " x " << r.height;
    EXPECT_GE(r.height / shape.pixelRatio, 44.0f) << name << " " << r.width << " x " << r.height;
  }
  EXPECT_GT(buttons.size(), 30u);
}

// With a notch, rounded corners and a home bar (the insets of a phone held upright, and of one
// turned either way), every control lies inside the safe area, but for the presses that take
// the whole screen; and a change of the insets alone is followed at the next frame.
TEST_P(ScreenFit, EveryControlKeepsInsideTheSafeArea) {
  const Shape shape = GetParam();
  const float r = shape.pixelRatio;
  const engine::ScreenInsets insets = shape.sideways()
                                          ? engine::ScreenInsets{47 * r, 47 * r, 0, 21 * r}
                                          : engine::ScreenInsets{0, 0, 47 * r, 34 * r};
  const float w = static_cast<float>(shape.width), h = static_cast<float>(shape.height);
  // The welcome screen as it is shown: its panel slid into place.
  for (engine::SceneObject* root : world->Roots())
    if (root->name == "MenuCanvas")
      if (engine::Node* screen = root->node().Find(std::string(content::names::kScreenWelcome)))
        screen->sceneObject().SetActive(true);
  Advance(1.0);
  for (const engine::ScreenInsets& in :
       {insets, engine::ScreenInsets{insets.right, insets.left, insets.top, insets.bottom}}) {
    world->screen().safeInsets = in;
    Step();
    const engine::Rect safe{in.left, in.bottom, w - in.left - in.right, h - in.top - in.bottom};
    int checked = 0;
    for (const auto& [name, b] : Buttons(*world)) {
      if (b.width >= w - 0.5f && b.height >= h - 0.5f) continue;  // the whole screen
      ++checked;
      EXPECT_TRUE(b.x >= safe.x - 0.5f && b.y >= safe.y - 0.5f &&
                  b.x + b.width <= safe.x + safe.width + 0.5f &&
                  b.y + b.height <= safe.y + safe.height + 0.5f)
          << name << " at " << b.x << ", " << b.y << " " << b.width << " x " << b.height
          << " with insets " << in.left << " " << in.right << " " << in.top << " " << in.bottom;
    }
    EXPECT_GT(checked, 25);
    // What is shown was laid out again by the frame itself: the money bar hangs below the top
    // inset, its table's part beside the left one.
    UiManager* hud = UiManager::Instance();
    ASSERT_TRUE(hud && hud->UpperBarCoinIcon);
    const engine::SceneObject* area = world->FindObject(content::kTableArea);
    ASSERT_TRUE(area);
    const engine::Rect table = area->GetComponent<engine::RectTransform>()->worldRect();
    EXPECT_NEAR(table.y + table.height, h - in.top, 0.5f);
    EXPECT_NEAR(table.x, in.left, 0.5f);
  }
}

INSTANTIATE_TEST_SUITE_P(Phones, ScreenFit, ::testing::ValuesIn(kShapes), [](const auto& shape) {
  std::string n = shape.param.name;
  std::replace(n.begin(), n.end(), ':', 'x');
  std::replace(n.begin(), n.end(), '.', '_');
  std::replace(n.begin(), n.end(), ' ', '_');
  return n;
});

}  // namespace
