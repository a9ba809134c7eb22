// The tween pass steps plain local moves on a short path of its own; it must give exactly what
// the full step gives. A twin tween with a callback (which always takes the full step) is the
// reference: both must write the same bits on every frame and end on the same frame.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/tween/ease.h"
#include "engine/tween/tweens.h"
#include "support/harness.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Node;
using engine::Tweens;
using engine::Vec3;

bool SameBits(Vec3 a, Vec3 b) {
  return std::memcmp(&a, &b, sizeof(Vec3)) == 0;
}

float HalfIn(float t) {
  return t * 0.5f;
}

struct Plain {
  const char* what;
  Ease ease;
  int loops;
  LoopType loopType;
  float duration;
  float delay;
  float timeScale;
  bool unscaled;
  bool customEase;
};

class TweenStepTest : public support::TestWorld {
 protected:
  Tweens& tweens() { return Tweens::Of(*world); }
};

TEST_F(TweenStepTest, PlainLocalMovesMatchTheFullStepBitForBit) {
  const Plain cases[] = {
      {"endless yo-yo, out-quad", Ease::OutQuad, -1, LoopType::Yoyo, 1.3f, 0, 1, false, false},
      {"three restarts, in-out-cubic", Ease::InOutCubic, 3, LoopType::Restart, 0.7f, 0, 1, false,
       false},
      {"delayed, time-scaled, linear", Ease::Linear, 2, LoopType::Yoyo, 0.9f, 0.35f, 1.7f, false,
       false},
      {"unscaled, in-quad", Ease::InQuad, 1, LoopType::Restart, 1.1f, 0, 1, true, false},
      {"a curve through EaseValue", Ease::OutBounce, -1, LoopType::Restart, 0.6f, 0, 1, false,
       false},
      {"incremental", Ease::OutCubic, 4, LoopType::Incremental, 0.5f, 0, 1, false, false},
      {"custom ease", Ease::Linear, 2, LoopType::Yoyo, 0.8f, 0, 1, false, true},
      {"zero duration", Ease::OutQuad, 1, LoopType::Restart, 0, 0.2f, 1, false, false},
  };
  for (const Plain& c : cases) {
    SCOPED_TRACE(c.what);
    Node& plain = world->CreateObject("Plain").node();
    Node& full = world->CreateObject("Full").node();
    for (Node* n : {&plain, &full}) {
      n->SetLocalPosition({0.25f, -1, 3});
      auto t = tweens()
                   .LocalMove(*n, {4.5f, 2, -7}, c.duration)
                   .SetEase(c.ease)
                   .SetLoops(c.loops, c.loopType)
                   .SetDelay(c.delay)
                   .SetTimeScale(c.timeScale)
                   .SetUpdate(c.unscaled);
      if (c.customEase) t.SetEase(&HalfIn);
      if (n == &full) t.OnUpdate([] {});
    }
    // Uneven frames, scaled and unscaled time apart, so every cycle's phase comes up.
    for (int frame = 0; frame < 400; ++frame) {
      const float scaled = (frame % 7 == 3) ? 0.05f : 1.0f / 60.0f;
      const float unscaled = (frame % 5 == 1) ? 0.04f : 1.0f / 50.0f;
      tweens().Update(scaled, unscaled);
      ASSERT_TRUE(SameBits(plain.localPosition(), full.localPosition()))
          << "frame " << frame << ": " << plain.localPosition().x << " against "
          << full.localPosition().x;
      ASSERT_EQ(tweens().IsTweening(plain), tweens().IsTweening(full)) << "frame " << frame;
    }
    tweens().KillAll();
  }
}

TEST(EaseInline, GivesTheSameBitsAsEaseValueForEveryCurve) {
  for (int e = static_cast<int>(Ease::Unset); e <= static_cast<int>(Ease::InOutBounce); ++e) {
    const auto ease = static_cast<Ease>(e);
    SCOPED_TRACE(engine::EaseName(ease));
    for (int i = -20; i <= 1020; ++i) {
      const float t = static_cast<float>(i) / 1000.0f;
      const float a = engine::EaseValue(ease, t);
      const float b = engine::EaseValueInline(ease, t);
      ASSERT_EQ(std::memcmp(&a, &b, sizeof(float)), 0) << "at " << t;
    }
  }
}

}  // namespace
