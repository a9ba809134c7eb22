/*
 * Runs tweens on UI rectangles and graphics by advancing a test world in fixed steps, then reads
 * positions and colours back from the components. Most checks stop a linear tween halfway, where
 * the expected value is the plain midpoint. The whole suite compiles only when both UI headers can
 * be found.
 */
#include <gtest/gtest.h>

#include "engine/tween/tweens.h"
#include "support/harness.h"

#if __has_include("engine/ui/rect_transform.h") && __has_include("engine/ui/graphic.h")
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace {

using engine::Color;
using engine::Ease;
using engine::Graphic;
using engine::RectTransform;
using engine::Tweens;
using engine::Vec2;

class UiTweensTest : public support::TestWorld {
 protected:
  Tweens& tweens() { return Tweens::Of(*world); }
};

TEST_F(UiTweensTest, ASlideInFromTheMirroredPositionOnUnscaledTimeStartsOnce) {
  auto& obj = world->CreateObject("Window");
  auto& rect = obj.AddComponent<RectTransform>();
  rect.SetAnchoredPosition({120, 40});
  world->time().timeScale = 0;
  const auto id = static_cast<std::int64_t>(obj.id());
  int started = 0;
  auto show = [&] {
    // The id is both this guard and the tween's tag below, so it must be the same value in both
    // places.
    if (tweens().IsTweening(id)) return;
    ++started;
    // Read before the tween starts: x is the resting place, 120, and the slide runs from -120 to
    // it. Taken halfway it would be 0, and the window would come to rest there.
    const float x = rect.anchoredPosition().x;
    // With timeScale at 0, only the unscaled update set here lets the slide move.
    tweens().AnchorPosX(rect, x, 0.25f).From(-x).SetEase(Ease::Linear).SetUpdate(true).SetId(id);
  };
  show();
  world->Step(0.125f);
  EXPECT_NEAR(rect.anchoredPosition().x, 0.0f, 1e-3f);
  EXPECT_NEAR(rect.anchoredPosition().y, 40.0f, 1e-3f);
  show();  // still sliding: no second tween
  world->Step(0.125f);
  EXPECT_NEAR(rect.anchoredPosition().x, 120.0f, 1e-3f);
  EXPECT_EQ(started, 1);
  EXPECT_FALSE(tweens().IsTweening(id));
}

TEST_F(UiTweensTest, AnchoredPositionsInTwoAndThreeDimensions) {
  auto& rect = world->CreateObject("Panel").AddComponent<RectTransform>();
  tweens().AnchorPos(rect, Vec2{10, 20}, 1.0f);
  world->Advance(1.0, 0.25f);
  EXPECT_NEAR(rect.anchoredPosition().x, 10.0f, 1e-3f);
  EXPECT_NEAR(rect.anchoredPosition().y, 20.0f, 1e-3f);
  // Its target also has y = 0, so it competes with the next tween on y while x and z stay its own.
  tweens().AnchorPos3D(rect, {0, 0, 5}, 0.5f);
  tweens().AnchorPosY(rect, 60, 0.5f);  // the later tween wins on y
  world->Advance(0.5, 0.25f);
  EXPECT_NEAR(rect.anchoredPosition3D().z, 5.0f, 1e-3f);
  EXPECT_NEAR(rect.anchoredPosition().x, 0.0f, 1e-3f);
  EXPECT_NEAR(rect.anchoredPosition().y, 60.0f, 1e-3f);
}

TEST_F(UiTweensTest, FadeChangesOnlyAlphaAndTheTransformsKillRuleDoesNotReachIt) {
  auto& obj = world->CreateObject("Logo");
  auto& graphic = obj.AddComponent<Graphic>();
  auto& rect = *obj.GetComponent<RectTransform>();
  graphic.SetColor({0.2f, 0.4f, 0.6f, 1});
  tweens().Fade(graphic, 0, 1.0f).SetEase(Ease::Linear);
  tweens().AnchorPosX(rect, 50, 1.0f).SetEase(Ease::Linear);
  world->Advance(0.5, 0.25f);
  // The node finds tweens on the transform only; the fade is keyed by the graphic and runs on to
  // alpha 0.
  EXPECT_EQ(tweens().Kill(obj.node()), 1);  // the rectangle's tween, not the colour's
  world->Advance(0.5, 0.25f);
  // Stopped halfway to 50, and the second half second adds nothing.
  EXPECT_NEAR(rect.anchoredPosition().x, 25.0f, 1e-3f);
  const Color c = graphic.color();
  EXPECT_FLOAT_EQ(c.r, 0.2f);
  EXPECT_FLOAT_EQ(c.b, 0.6f);
  EXPECT_NEAR(c.a, 0.0f, 1e-5f);
  EXPECT_TRUE(tweens().IsTweening(graphic) == false);
}

TEST_F(UiTweensTest, ColourTweenStopsWithItsGraphic) {
  auto& obj = world->CreateObject("Text");
  auto& graphic = obj.AddComponent<Graphic>();
  graphic.SetColor(Color::Clear());
  tweens()
      .ColorTo(graphic, Color::White(), 1.0f)
      .SetEase(Ease::Linear)
      .SetLoops(-1, engine::LoopType::Yoyo);
  world->Advance(0.5, 0.25f);
  EXPECT_NEAR(graphic.color().a, 0.5f, 1e-5f);
  EXPECT_TRUE(tweens().IsTweening(graphic));
  // Only the component goes, its object stays. The endless loop cannot finish by itself, so a
  // count of 0 must come from this.
  world->Destroy(graphic);
  world->Advance(1.0, 0.25f);
  EXPECT_EQ(tweens().ActiveCount(), 0);
}

}  // namespace
#endif
