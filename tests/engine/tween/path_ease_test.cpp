/*
 * Checks the ease curves and the waypoint paths, first as plain functions of a 0..1 position and
 * then through tweens on a stepped world. The two curve sweeps share one table. The path tests
 * start with single segments, go on to the length table that turns a share of the distance into a
 * point, and end with nodes that a tween drives along such a path.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/tween/ease.h"
#include "engine/tween/path.h"
#include "engine/tween/tweens.h"
#include "support/harness.h"

namespace {

using engine::Ease;
using engine::EaseValue;
using engine::PathType;
using engine::Vec3;

// Linear stands alone at index 0, then come ten families as In, Out, InOut. The mirror test walks
// the table in threes from index 1, so a new family must keep this order.
constexpr Ease kAll[] = {Ease::Linear,       Ease::InSine,     Ease::OutSine,    Ease::InOutSine,
                         Ease::InQuad,       Ease::OutQuad,    Ease::InOutQuad,  Ease::InCubic,
                         Ease::OutCubic,     Ease::InOutCubic, Ease::InQuart,    Ease::OutQuart,
                         Ease::InOutQuart,   Ease::InQuint,    Ease::OutQuint,   Ease::InOutQuint,
                         Ease::InExpo,       Ease::OutExpo,    Ease::InOutExpo,  Ease::InCirc,
                         Ease::OutCirc,      Ease::InOutCirc,  Ease::InElastic,  Ease::OutElastic,
                         Ease::InOutElastic, Ease::InBack,     Ease::OutBack,    Ease::InOutBack,
                         Ease::InBounce,     Ease::OutBounce,  Ease::InOutBounce};

TEST(Ease, EveryCurveRunsFromZeroToOneWithoutJumps) {
  for (Ease e : kAll) {
    SCOPED_TRACE(engine::EaseName(e));
    EXPECT_EQ(EaseValue(e, 0), 0.0f);
    EXPECT_EQ(EaseValue(e, 1), 1.0f);
    EXPECT_NEAR(EaseValue(e, 1e-4f), 0.0f, 0.02f);  // Circ is steep at its ends
    EXPECT_NEAR(EaseValue(e, 1 - 1e-4f), 1.0f, 0.02f);
    float prev = 0;
    for (int i = 1; i <= 1000; ++i) {
      float v = EaseValue(e, static_cast<float>(i) / 1000.0f);
      // The bound leaves room for a quarter circle, which climbs sqrt(1 - 0.999^2), about 0.045,
      // in its first step of 0.001.
      EXPECT_LT(std::abs(v - prev), 0.05f) << "at " << i;
      prev = v;
    }
  }
}

TEST(Ease, InIsOutMirroredAndInOutIsSymmetric) {
  for (std::size_t i = 1; i + 2 < std::size(kAll); i += 3) {
    const Ease in = kAll[i], out = kAll[i + 1], inOut = kAll[i + 2];
    SCOPED_TRACE(engine::EaseName(in));
    for (float t : {0.1f, 0.3f, 0.5f, 0.8f}) {
      // Half a turn about (0.5, 0.5) swaps In with Out and maps InOut onto itself. For a
      // quadratic, in(0.3) is 0.09 and out(0.7) is 0.91.
      EXPECT_NEAR(EaseValue(in, t), 1 - EaseValue(out, 1 - t), 1e-4f);
      EXPECT_NEAR(EaseValue(inOut, t), 1 - EaseValue(inOut, 1 - t), 1e-4f);
    }
  }
  EXPECT_NEAR(EaseValue(Ease::InQuad, 0.5f), 0.25f, 1e-6f);
  EXPECT_NEAR(EaseValue(Ease::OutCubic, 0.5f), 0.875f, 1e-6f);
  EXPECT_GT(EaseValue(Ease::OutBack, 0.7f), 1.0f);  // overshoots
  EXPECT_LT(EaseValue(Ease::InBack, 0.2f), 0.0f);
}

TEST(Path, TheCurvePassesThroughEveryWaypoint) {
  const std::vector<Vec3> pts{{0, 0, 0}, {2, 3, -1}, {5, 0, 4}, {6, 6, 6}};
  for (PathType type : {PathType::Linear, PathType::CatmullRom}) {
    for (std::size_t seg = 0; seg + 1 < pts.size(); ++seg) {
      Vec3 a = engine::PathSegmentPoint(type, pts, seg, 0);
      Vec3 b = engine::PathSegmentPoint(type, pts, seg, 1);
      EXPECT_LT(engine::Distance(a, pts[seg]), 1e-5f);
      EXPECT_LT(engine::Distance(b, pts[seg + 1]), 1e-5f);
    }
  }
  // The spline bends: halfway along a segment it is off the straight chord.
  Vec3 mid = engine::PathSegmentPoint(PathType::CatmullRom, pts, 1, 0.5f);
  // The chord's middle is (3.5, 1.5, 1.5); a uniform spline, pulled by the outer points, passes
  // about 0.27 away from it.
  EXPECT_GT(engine::Distance(mid, (pts[1] + pts[2]) * 0.5f), 0.1f);
}

TEST(Path, TheLengthTableGivesAnEvenSpeed) {
  const std::vector<Vec3> pts{{0, 0, 0}, {1, 0, 0}, {10, 0, 0}};
  std::vector<float> lengths;
  engine::BuildPathLengths(PathType::Linear, pts, 10, lengths);
  // One entry per waypoint, with the whole length, 1 + 9, in the last.
  ASSERT_EQ(lengths.size(), 3u);
  EXPECT_FLOAT_EQ(lengths.back(), 10.0f);
  // 10 % of the length is the first waypoint, though it is one segment of two.
  Vec3 p = engine::PathPointAt(PathType::Linear, pts, 10, lengths, 0.1f);
  EXPECT_LT(engine::Distance(p, pts[1]), 1e-5f);
  // 5.5 units along the path is 4.5 into the second leg of 9, so its middle.
  Vec3 q = engine::PathPointAt(PathType::Linear, pts, 10, lengths, 0.55f);
  EXPECT_NEAR(q.x, 5.5f, 1e-4f);
}

class PathTweenTest : public support::TestWorld {};

TEST_F(PathTweenTest, ABillFlightGoesThroughItsMiddlePointAtAnEvenSpeed) {
  auto& tweens = engine::Tweens::Of(*world);
  engine::Node& bill = world->CreateObject("Bill").node();
  const Vec3 s{0, 0, 0}, t{4, 8, 2};
  const Vec3 m = engine::Lerp(s, t, 0.5f) + Vec3{3, 0, 0};
  bill.SetPosition(s);
  const std::vector<Vec3> path{bill.position(), m, t};
  tweens.Path(bill, path, 1.0f, PathType::CatmullRom, 10).SetEase(Ease::Linear);
  constexpr float dt = 1.0f / 400.0f;
  float closest = 1e9f, minStep = 1e9f, maxStep = 0;
  Vec3 prev = bill.position();
  for (int i = 0; i < 400; ++i) {
    world->Step(dt);
    Vec3 p = bill.position();
    // The straight legs through m measure 6.48 + 4.24, so 400 frames sample the curve about 0.027
    // apart. The nearest sample is then roughly half of that from m, within the 0.02 allowed
    // below.
    closest = std::min(closest, engine::Distance(p, m));
    float d = engine::Distance(p, prev);
    minStep = std::min(minStep, d);
    maxStep = std::max(maxStep, d);
    prev = p;
  }
  EXPECT_LT(closest, 0.02f);
  EXPECT_LT(engine::Distance(bill.position(), t), 1e-4f);
  EXPECT_LT(maxStep / minStep, 1.15f);  // no rush or crawl along the curve
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(PathTweenTest, RelativeLocalPathAndIncrementalLoops) {
  auto& tweens = engine::Tweens::Of(*world);
  engine::Node& n = world->CreateObject("N").node();
  n.SetLocalPosition({1, 1, 1});
  const std::vector<Vec3> offsets{{1, 0, 0}, {2, 0, 0}};
  tweens.LocalPath(n, offsets, 1.0f, PathType::Linear)
      .SetRelative()
      .SetEase(Ease::Linear)
      .SetLoops(2, engine::LoopType::Incremental);
  // The node's start is itself the first point, so the path runs through x = 1, 2 and 3. Half the
  // time is half the length: x = 2.
  world->Advance(0.5, 0.25f);
  EXPECT_LT(engine::Distance(n.localPosition(), {2, 1, 1}), 1e-4f);
  // The second cycle begins where the first ended, at x = 3, and adds the same 2 units.
  world->Advance(1.5, 0.25f);
  EXPECT_LT(engine::Distance(n.localPosition(), {5, 1, 1}), 1e-4f);
}

}  // namespace
