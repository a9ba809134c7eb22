// The tween pass writes local poses in bulk and publishes them to the world's cached poses
// once: nothing that runs during or after the pass may see a stale world pose.
#include <gtest/gtest.h>

#include <vector>

#include "engine/tween/tweens.h"
#include "support/harness.h"

namespace {

using engine::Ease;
using engine::Node;
using engine::Tweens;
using engine::Vec3;

constexpr float kDt = 0.25f;

class TweenPosesTest : public support::TestWorld {
 protected:
  Tweens& tweens() { return Tweens::Of(*world); }
  Node& MakeNode(const char* name, Node* parent = nullptr) {
    Node& n = world->CreateObject(name).node();
    if (parent) n.SetParent(parent, false);
    return n;
  }
};

TEST_F(TweenPosesTest, WorldPosesFollowLocalTweensAfterThePassAndInsideIt) {
  Node& parent = MakeNode("Parent");
  Node& child = MakeNode("Child", &parent);
  child.SetLocalPosition({0, 1, 0});
  Node& other = MakeNode("Other");
  tweens().LocalMove(parent, {4, 0, 0}, 1.0f).SetEase(Ease::Linear);
  std::vector<float> seen;  // the child's world x as a later tween's callback sees it
  tweens().LocalMoveY(other, 1, 1.0f).OnUpdate([&] { seen.push_back(child.position().x); });
  for (int frame = 1; frame <= 4; ++frame) {
    EXPECT_FLOAT_EQ(child.position().x, static_cast<float>(frame - 1));  // cached before
    Step(1, kDt);  // made between frames: the first frame moves them a whole frame
    EXPECT_FLOAT_EQ(child.position().x, static_cast<float>(frame));
    ASSERT_EQ(seen.size(), static_cast<std::size_t>(frame));
    EXPECT_FLOAT_EQ(seen.back(), static_cast<float>(frame));
  }
}

TEST_F(TweenPosesTest, AWorldSpaceTweenStartsFromWhereAnEarlierTweenOfTheSamePassTookIt) {
  Node& parent = MakeNode("Parent");
  Node& rider = MakeNode("Rider", &parent);
  tweens().LocalMoveX(parent, 4, 1.0f).SetEase(Ease::Linear);
  Step(1, kDt);
  EXPECT_FLOAT_EQ(rider.position().x, 1);  // cached
  // Made between frames, so it starts in the next pass, after the parent has moved on to 2.
  tweens().Move(rider, {0, 0, 0}, 1.0f).SetEase(Ease::Linear);
  Step(1, kDt);
  EXPECT_NEAR(rider.position().x, 1.5f, 1e-5f);
  EXPECT_NEAR(rider.localPosition().x, -0.5f, 1e-5f);
}

TEST_F(TweenPosesTest, ALocalTweenCompletedFromOutsideThePassMovesTheWorldPoseAtOnce) {
  Node& parent = MakeNode("Parent");
  Node& child = MakeNode("Child", &parent);
  EXPECT_FLOAT_EQ(child.position().x, 0);
  engine::Tween t = tweens().LocalMoveX(parent, 3, 1.0f);
  Step(1, kDt);
  t.Complete();
  EXPECT_FLOAT_EQ(child.position().x, 3);
}

// Tweens stepped by hand outside frames (tools, benchmarks): one made by a callback of such a
// step starts there and advances from the next step on, as it would inside frames.
TEST_F(TweenPosesTest, ATweenMadeDuringAStepOutsideFramesAdvancesOnLaterSteps) {
  Node& a = MakeNode("A");
  Node& b = MakeNode("B");
  tweens().LocalMoveX(a, 1, 0.25f).SetEase(Ease::Linear).OnComplete([&] {
    tweens().LocalMoveX(b, 4, 1.0f).SetEase(Ease::Linear);
  });
  tweens().Update(kDt, kDt);  // a ends, b starts
  EXPECT_FLOAT_EQ(a.localPosition().x, 1);
  EXPECT_FLOAT_EQ(b.localPosition().x, 0);
  tweens().Update(kDt, kDt);
  tweens().Update(kDt, kDt);
  EXPECT_FLOAT_EQ(b.localPosition().x, 2);
}

}  // namespace
