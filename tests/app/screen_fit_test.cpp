// The game scene on phone screens of every shape it is played on: tall portrait phones (9:16 to
// 9:21) and phones held sideways (16:9, 19.5:9). On each, the camera must show every seat of a
// four-seat table whole, with the spray of a hit on any seat, and the HUD must lie on the
// screen; a screen narrower than the HUD's reference keeps the reference's horizontal view.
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
#include "support/harness.h"

namespace {

using engine::Vec3;

struct Shape {
  const char* name;
  int width, height;
};

void PrintTo(const Shape& shape, std::ostream* out) {
  *out << shape.name;
}

// Each as a phone's own pixels: 1080 wide in portrait, 1080 high when held sideways.
constexpr Shape kShapes[] = {
    {"9:16", 1080, 1920}, {"9:19.5", 1080, 2340}, {"9:21", 1080, 2520},
    {"16:9", 1920, 1080}, {"19.5:9", 2340, 1080},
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
  bool Inside(float margin = 0) const {
    return !empty() && nearest > 0 && left >= margin && right <= 1 - margin && bottom >= margin &&
           top <= 1 - margin;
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
      EXPECT_TRUE(body.Inside(kMargin)) << pose << " seat " << p->SeatIndex() << " " << body.Text();
      EXPECT_TRUE(head.Inside(kMargin)) << pose << " seat " << p->SeatIndex() << " " << head.Text();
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

// A taller phone sees the table as wide as the 9:16 reference does; a wider screen as high.
TEST_P(ScreenFit, TheGameCameraKeepsTheReferenceWidthOnTallerPhones) {
  ASSERT_TRUE(camera);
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

// Every control of the HUD and the welcome screen is a finger wide and high (44 CSS pixels)
// on a phone held upright, the narrowest of them 360 CSS pixels across: a control's size on
// screen in CSS pixels is its size in screen pixels over the pixel ratio.
TEST_P(ScreenFit, EveryHudControlTakesAFingerOnAPhoneHeldUpright) {
  const Shape shape = GetParam();
  if (shape.width > shape.height) GTEST_SKIP() << "held sideways: the portrait layout, scaled";
  engine::Canvas::ForceUpdateCanvases(*world);
  const float ratio = static_cast<float>(shape.width) / 360.0f;
  int checked = 0;
  for (std::string_view canvas :
       {content::names::kTapToStartCanvas, content::names::kBetCanvas,
        content::names::kInGameCanvas, content::names::kGameWonCanvas,
        content::names::kGameLostCanvas, content::names::kGameDrawCanvas,
        content::names::kGameDrawSurvivorsCanvas, std::string_view("MenuCanvas")}) {
    engine::SceneObject* root = nullptr;
    for (engine::SceneObject* r : world->Roots())
      if (r->name == canvas) root = r;
    ASSERT_TRUE(root) << canvas;
    for (auto* button : root->GetComponentsInChildren<engine::Button>(true)) {
      const auto* rt = button->sceneObject().GetComponent<engine::RectTransform>();
      float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
      for (Vec3 c : rt->GetWorldCorners()) {
        left = std::min(left, c.x), right = std::max(right, c.x);
        bottom = std::min(bottom, c.y), top = std::max(top, c.y);
      }
      ++checked;
      EXPECT_GE((right - left) / ratio, 44.0f) << canvas << " / " << button->sceneObject().name;
      EXPECT_GE((top - bottom) / ratio, 44.0f) << canvas << " / " << button->sceneObject().name;
    }
  }
  EXPECT_GT(checked, 15);
}

INSTANTIATE_TEST_SUITE_P(Phones, ScreenFit, ::testing::ValuesIn(kShapes), [](const auto& shape) {
  std::string n = shape.param.name;
  std::replace(n.begin(), n.end(), ':', 'x');
  std::replace(n.begin(), n.end(), '.', '_');
  return n;
});

}  // namespace
