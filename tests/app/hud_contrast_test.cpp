// The HUD reads at arm's length: every text of every screen of the game scene reaches WCAG 2's
// contrast against what is drawn behind it (4.5:1, 3:1 for large text), and every button's face
// stands out from its surroundings (3:1). What is behind an element is worked out as the
// renderer draws it: the table, then every image of the same screen drawn before the element
// whose rectangle holds the element's centre, each blended by its alpha. A text with an outline
// is read against its outline. Each screen is looked at as it is shown, over the table: the
// HUD's, the welcome screen, and the SDK's windows in the duel's colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/media/video_player.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/scenes/content.h"
#include "game/scenes/names.h"
#include "game/scenes/ui_palette.h"
#include "support/harness.h"

namespace {

using engine::Color;
using engine::Vec3;
namespace palette = content::UiPalette;

// The table and the room behind the HUD: its wood, the brightest large surface of the scene.
constexpr Color kTable = palette::Wood;

double Linear(float c) {
  return c <= 0.04045f ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double Luminance(Color c) {
  return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b);
}
double Contrast(Color a, Color b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
Color Over(Color top, Color below) {
  const float a = top.a;
  return {top.r * a + below.r * (1 - a), top.g * a + below.g * (1 - a),
          top.b * a + below.b * (1 - a), 1};
}

TEST(Contrast, MatchesWcagReferenceFigures) {
  EXPECT_NEAR(Contrast(Color::White(), Color{0, 0, 0, 1}), 21.0, 1e-9);
  EXPECT_NEAR(Contrast(Color{0.4627f, 0.4627f, 0.4627f, 1}, Color::White()), 4.54, 0.01);
  EXPECT_NEAR(Contrast(Color{0.5f, 0.5f, 0.5f, 1}, Color{0.5f, 0.5f, 0.5f, 1}), 1.0, 1e-9);
}

struct Rect {
  float left, bottom, right, top;
  bool Holds(float x, float y) const { return x >= left && x <= right && y >= bottom && y <= top; }
  float cx() const { return (left + right) / 2; }
  float cy() const { return (bottom + top) / 2; }
};
Rect RectOf(const engine::RectTransform& rt) {
  Rect r{1e9f, 1e9f, -1e9f, -1e9f};
  for (Vec3 c : rt.GetWorldCorners()) {
    r.left = std::min(r.left, c.x);
    r.right = std::max(r.right, c.x);
    r.bottom = std::min(r.bottom, c.y);
    r.top = std::max(r.top, c.y);
  }
  return r;
}

// Large text as WCAG counts it, in the HUD's reference pixels on a phone 412 CSS pixels wide
// (1080 reference pixels): 14 pt bold (18.66 CSS px) or 18 pt (24 CSS px).
bool Large(const engine::Text& t) {
  const float css = t.fontSize() * 412.0f / 1080.0f;
  return t.bold() ? css >= 18.66f : css >= 24.0f;
}

class HudContrast : public support::TestWorld {
 protected:
  HudContrast() {
    world->screen().width = 1080;
    world->screen().height = 1920;
    content::RegisterContent(*world);
    world->LoadScene(content::names::kGameScene);
    Step();
    engine::Canvas::ForceUpdateCanvases(*world);
  }

  struct Drawn {
    Rect rect;
    Color color;
    const engine::SceneObject* object;
  };

  // What lies behind a point of `canvas` once everything before `element` is drawn.
  static Color Behind(const std::vector<Drawn>& drawn, float x, float y) {
    Color c = kTable;
    for (const Drawn& d : drawn)
      if (d.rect.Holds(x, y)) c = Over(d.color, c);
    return c;
  }

  // The object of this name, shown or hidden.
  engine::SceneObject* Named(std::string_view name) {
    for (engine::SceneObject* root : world->Roots())
      for (auto* rt : root->GetComponentsInChildren<engine::RectTransform>(true))
        if (rt->sceneObject().name == name) return &rt->sceneObject();
    return nullptr;
  }

  // The root canvases that draw the HUD's screens and the welcome screen.
  std::vector<engine::Canvas*> Screens() {
    std::vector<engine::Canvas*> out;
    for (auto* canvas : world->FindAllOfType<engine::Canvas>(true)) {
      const std::string& name = canvas->sceneObject().name;
      if (canvas->isRootCanvas() && name != "LoaderCanvas" &&
          (name.find("Canvas") != std::string::npos))
        out.push_back(canvas);
    }
    return out;
  }
};

TEST_F(HudContrast, EveryTextAndButtonOfEveryScreenStandsOut) {
  int texts = 0, buttons = 0;
  std::vector<std::string> failures;
  auto check = [&](double ratio, double need, const std::string& what) {
    if (ratio + 1e-6 < need)
      failures.push_back(what + ": " + std::to_string(ratio).substr(0, 4) + ":1, needs " +
                         std::to_string(need).substr(0, 3));
  };
  const auto screens = Screens();
  ASSERT_GE(screens.size(), 8u);
  for (engine::Canvas* canvas : screens) {
    std::vector<Drawn> drawn;
    for (auto* rt : canvas->sceneObject().GetComponentsInChildren<engine::RectTransform>(true)) {
      engine::SceneObject& o = rt->sceneObject();
      const Rect r = RectOf(*rt);
      const std::string what = canvas->sceneObject().name + " / " + o.name;
      if (auto* text = o.GetComponent<engine::Text>()) {
        ++texts;
        const Color back = Behind(drawn, r.cx(), r.cy());
        const engine::TextEffect& fx = text->effect();
        const Color ground =
            fx.style == engine::TextEffect::Style::Outline ? Over(fx.color, back) : back;
        check(Contrast(Over(text->color(), back), ground), Large(*text) ? 3.0 : 4.5, what);
      }
      if (auto* image = o.GetComponent<engine::Image>()) {
        const Color face = image->color();
        // (A video surface that takes a press shows the clip, not a face of its own.)
        if (o.GetComponent<engine::Button>() && face.a >= 0.5f &&
            !o.GetComponent<engine::VideoPlayer>()) {
          ++buttons;
          check(Contrast(Over(face, Behind(drawn, r.cx(), r.cy())), Behind(drawn, r.cx(), r.cy())),
                3.0, what + " (button)");
        }
        drawn.push_back({r, face, &o});
      }
    }
  }
  EXPECT_GT(texts, 30);
  EXPECT_GT(buttons, 10);
  for (const std::string& f : failures) ADD_FAILURE() << f;
}

// The mute switches' two faces are pictures under a clear hit area: each face against the
// table, and its caption on it.
TEST_F(HudContrast, BothFacesOfTheMuteSwitchesRead) {
  for (std::string_view name : {content::names::kMusicToggle, content::names::kSfxToggle}) {
    engine::SceneObject* toggle = Named(name);
    ASSERT_TRUE(toggle) << name;
    const Color area = Over(Color{0, 0, 0, 0.35f}, kTable);  // the tap-to-start area
    for (const char* face : {"On", "Off"}) {
      engine::SceneObject* f = Named(std::string(name) + face);
      ASSERT_TRUE(f) << name << face;
      const Color fill = f->GetComponent<engine::Image>()->color();
      EXPECT_GE(Contrast(fill, area), 3.0) << name << face;
      auto* caption = f->GetComponentInChildren<engine::Text>(true);
      ASSERT_TRUE(caption);
      EXPECT_GE(Contrast(caption->color(), fill), 4.5) << name << face;
    }
  }
}

// "TAP TO START" at the top of its blink, seen through the welcome screen's shade.
TEST_F(HudContrast, TheBlinkingPromptReadsBehindTheWelcomeScreen) {
  engine::SceneObject* canvas = Named(content::names::kTapToStartCanvas);
  ASSERT_TRUE(canvas);
  engine::Text* hint = nullptr;
  for (auto* t : canvas->GetComponentsInChildren<engine::Text>(true))
    if (t->text() == "TAP TO START") hint = t;
  ASSERT_TRUE(hint);
  engine::SceneObject* welcome = Named(content::names::kScreenWelcome);
  ASSERT_TRUE(welcome);
  const Color shade = welcome->GetComponent<engine::Image>()->color();
  const Color area = Over(Color{0, 0, 0, 0.35f}, kTable);
  const bool outlined = hint->effect().style == engine::TextEffect::Style::Outline;
  const Color ground = Over(shade, outlined ? Over(hint->effect().color, area) : area);
  const Color peak = Over(shade, Over(hint->color(), area));
  EXPECT_GE(Contrast(peak, ground), 3.0);
  EXPECT_TRUE(Large(*hint));
}

}  // namespace
