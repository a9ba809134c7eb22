/*
 * Checks the tween system from the outside: tweens are made through the world's Tweens, the world
 * is stepped in quarter-second frames, and node poses, values and callback counts are compared
 * with figures worked out by hand. Making a tween returns a Tween handle, on which settings are
 * chained before the first step locks them. The tests then follow a tween's life: start, cycles,
 * completion, kill, and the reuse of its record, after which an old handle has no effect. Linear
 * easing is used where a position must be easy to calculate.
 */
#include "engine/tween/tweens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/harness.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Node;
using engine::Quat;
using engine::RotateMode;
using engine::Tween;
using engine::Tweens;
using engine::Vec3;

constexpr float kDt = 0.25f;  // exact in binary, so the times below land on frame boundaries

class TweensTest : public support::TestWorld {
 protected:
  Tweens& tweens() { return Tweens::Of(*world); }
  // The position is set before any tween exists, so it is the start value that a tween on this
  // node reads.
  Node& MakeNode(const char* name = "Target", Vec3 at = {}) {
    Node& n = world->CreateObject(name).node();
    n.SetLocalPosition(at);
    return n;
  }
  static float X(const Node& n) { return n.localPosition().x; }
};

// Compares each axis by itself, so a failure names the axis that is off.
void ExpectNear(Vec3 a, Vec3 b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST_F(TweensTest, MovesToTheEndWithTheDefaultEaseThenCompletesThenKills) {
  Node& n = MakeNode();
  std::vector<std::string> calls;
  Tween t = tweens()
                .LocalMove(n, {4, 0, 0}, 1.0f)
                .OnComplete([&] { calls.push_back("complete"); })
                .OnKill([&] { calls.push_back("kill"); });
  Step(2, kDt);  // halfway
  // OutQuad at half time is 1 - 0.5 * 0.5 = 0.75, so x is 3 here and not the 2 of a linear move.
  EXPECT_NEAR(X(n), 4 * engine::EaseValue(Ease::OutQuad, 0.5f), 1e-4f);
  EXPECT_TRUE(t.IsActive());
  EXPECT_TRUE(calls.empty());
  Step(2, kDt);
  ExpectNear(n.localPosition(), {4, 0, 0});
  EXPECT_EQ(calls, (std::vector<std::string>{"complete", "kill"}));
  EXPECT_FALSE(t.IsActive());
  // Another second of frames must not call either callback a second time.
  Step(4, kDt);
  EXPECT_EQ(calls.size(), 2u);
}

TEST_F(TweensTest, DefaultEaseIsASetting) {
  tweens().defaultEase = Ease::Linear;
  Node& n = MakeNode();
  tweens().LocalMove(n, {4, 0, 0}, 1.0f);
  // Ease::Unset, given explicitly, falls back to defaultEase just as a tween without SetEase does:
  // both reach 0.25 * 4 = 1 after one frame.
  tweens().LocalMoveY(n, 4, 1.0f).SetEase(Ease::Unset);
  Step(1, kDt);
  EXPECT_NEAR(n.localPosition().x, 1.0f, 1e-5f);
  EXPECT_NEAR(n.localPosition().y, 1.0f, 1e-5f);
}

// At 1.25 s the second cycle is a quarter done: Restart is at 0.25, Yoyo is on its way back at 1 -
// 0.25 = 0.75, and Incremental has added a cycle, 1 + 0.25 = 1.25.
struct LoopCase {
  LoopType type;
  float atOneAndAQuarter;  // two cycles of 0 -> 1 over 1 s each
  float atEnd;
};

TEST_F(TweensTest, TwoCyclesOfEachLoopType) {
  const LoopCase cases[] = {
      {LoopType::Restart, 0.25f, 1.0f},
      {LoopType::Yoyo, 0.75f, 0.0f},
      {LoopType::Incremental, 1.25f, 2.0f},
  };
  for (const LoopCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    Node& n = MakeNode();
    int steps = 0;
    Tween t = tweens()
                  .LocalMoveX(n, 1, 1.0f)
                  .SetEase(Ease::Linear)
                  .SetLoops(2, c.type)
                  .OnStepComplete([&] { ++steps; });
    // Duration() counts all the cycles, 2 * 1 s, while Duration(false) gives the length of one.
    EXPECT_EQ(t.Duration(), 2.0f);
    EXPECT_EQ(t.Duration(false), 1.0f);
    Step(2, kDt);
    EXPECT_NEAR(X(n), 0.5f, 1e-5f);
    Step(3, kDt);
    EXPECT_NEAR(X(n), c.atOneAndAQuarter, 1e-5f);
    EXPECT_EQ(t.CompletedLoops(), 1);
    Step(3, kDt);
    EXPECT_NEAR(X(n), c.atEnd, 1e-5f);
    EXPECT_FALSE(t.IsActive());
    // The last cycle counts as a step as well, so two cycles give two calls.
    EXPECT_EQ(steps, 2);
  }
}

TEST_F(TweensTest, EndlessYoyoKeepsGoingBetweenStartAndEnd) {
  Node& n = MakeNode("Mover", {1, 0, 0});
  bool completed = false;
  Tween t = tweens()
                .LocalMove(n, {3, 0, 0}, 0.5f)
                .SetEase(Ease::Linear)
                .SetLoops(-1, LoopType::Yoyo)
                .OnComplete([&] { completed = true; });
  Advance(10.0, kDt);  // 20 cycles: back at the start
  EXPECT_NEAR(X(n), 1.0f, 1e-4f);
  // Half of a 0.5 s cycle: halfway from 1 to 3.
  Step(1, kDt);
  EXPECT_NEAR(X(n), 2.0f, 1e-4f);
  EXPECT_TRUE(t.IsActive());
  EXPECT_FALSE(completed);
  // An endless tween has no total length, which is reported as -1.
  EXPECT_EQ(t.Duration(), -1.0f);
  EXPECT_EQ(t.CompletedLoops(), 20);
}

TEST_F(TweensTest, RelativeEndIsAnOffsetFromTheStart) {
  Node& n = MakeNode("A", {2, 0, 0});
  // A relative end is added to the start: (2, 0, 0) + (0, 1, 0) = (2, 1, 0).
  tweens().LocalMove(n, {0, 1, 0}, 1.0f).SetRelative();
  Node& m = MakeNode("B", {5, 0, 0});
  // Each incremental cycle begins where the last one ended, so three cycles of 1 from 5 lead to 8.
  // The 4 s below outlast all three.
  tweens().LocalMoveX(m, 1, 1.0f).SetRelative().SetLoops(3, LoopType::Incremental);
  Advance(4.0, kDt);
  ExpectNear(n.localPosition(), {2, 1, 0});
  EXPECT_NEAR(X(m), 8.0f, 1e-4f);
}

// Both tweens run on one node at the same time, so either would spoil the other's result if it
// wrote more than its own axis.
TEST_F(TweensTest, OneAxisTweensLeaveTheOtherAxesToOthers) {
  Node& n = MakeNode();
  tweens().LocalMoveX(n, 2, 1.0f);
  tweens().LocalMoveY(n, 3, 1.0f);
  Advance(1.0, kDt);
  ExpectNear(n.localPosition(), {2, 3, 0});
}

TEST_F(TweensTest, DelayWaitsAndTheStartIsReadWhenTheTweenStarts) {
  Node& n = MakeNode();
  tweens().LocalMoveX(n, 2, 0.5f).SetEase(Ease::Linear);
  // The start must be read when the delay is over, not when the tween is made. From 2 the third
  // frame gives 2 + 3 * 0.5 = 3.5; a start of 0 read at creation would give 2.5.
  tweens().LocalMoveX(n, 5, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f);
  Step(1, kDt);
  EXPECT_NEAR(X(n), 1.0f, 1e-5f);
  Step(1, kDt);
  EXPECT_NEAR(X(n), 2.0f, 1e-5f);  // the second starts here, from 2
  Step(1, kDt);
  EXPECT_NEAR(X(n), 3.5f, 1e-5f);
  Step(1, kDt);
  EXPECT_NEAR(X(n), 5.0f, 1e-5f);
}

TEST_F(TweensTest, GotoJumpsIntoACycleAndPlaysOnOrPauses) {
  Node& n = MakeNode();
  bool completed = false;
  // One cycle covers 4 units in 2 s, so a quarter-second frame adds 0.5.
  Tween t = tweens().LocalMoveX(n, 4, 2.0f).SetEase(Ease::Linear).SetLoops(2).OnComplete([&] {
    completed = true;
  });
  t.Goto(1.0f, true);  // before the first step: the start is read now
  EXPECT_NEAR(X(n), 2.0f, 1e-5f);
  Step(1, kDt);
  EXPECT_NEAR(X(n), 2.5f, 1e-5f);

  // Goto counts time over all cycles: 2.5 s is 0.5 s into the second one, where x is 1. Without
  // the second argument the tween stays paused until Play().
  t.Goto(2.5f);  // second cycle, paused there
  EXPECT_NEAR(X(n), 1.0f, 1e-5f);
  EXPECT_FALSE(t.IsPlaying());
  Step(2, kDt);
  EXPECT_NEAR(X(n), 1.0f, 1e-5f);
  t.Play();
  Step(1, kDt);
  EXPECT_NEAR(X(n), 1.5f, 1e-5f);

  // The total is only 4 s. Going past it puts the node at its end value, calls OnComplete and ends
  // the tween at once, with no frame in between.
  t.Goto(100.0f, true);  // past the end: completes
  EXPECT_NEAR(X(n), 4.0f, 1e-5f);
  EXPECT_TRUE(completed);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweensTest, GotoOnAnEndlessYoyoStartsPartWayThroughTheFirstCycle) {
  Node& n = MakeNode();
  Tween t = tweens().LocalMoveX(n, 2, 2.0f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
  // 1 s of a 2 s cycle is halfway, so x is 1 without a single frame having run.
  t.Goto(0.5f * 2.0f, true);
  EXPECT_NEAR(X(n), 1.0f, 1e-5f);
  Step(4, kDt);  // 1 s later: at the end, turning back
  EXPECT_NEAR(X(n), 2.0f, 1e-5f);
  // 0.5 s into the way back, at 1 unit per second: 2 - 0.5 = 1.5.
  Step(2, kDt);
  EXPECT_NEAR(X(n), 1.5f, 1e-5f);
}

struct KillCase {
  const char* name;
  int loops;
  bool complete;
  float x;  // where the node is left
  bool completed;
};

// After one frame the node is at 0.25 * 4 = 1. Completing moves a finite tween to 4 and calls
// OnComplete; an endless one has no end to move to, so it stays at 1 without that call. OnKill is
// called once in all three cases.
TEST_F(TweensTest, KillWithAndWithoutCompleting) {
  const KillCase cases[] = {
      {"finite, not completing", 1, false, 1.0f, false},
      {"finite, completing", 1, true, 4.0f, true},
      {"endless, completing: left where it is", -1, true, 1.0f, false},
  };
  for (const KillCase& c : cases) {
    SCOPED_TRACE(c.name);
    Node& n = MakeNode();
    bool completed = false;
    int kills = 0;
    Tween t = tweens()
                  .LocalMoveX(n, 4, 1.0f)
                  .SetEase(Ease::Linear)
                  .SetLoops(c.loops)
                  .OnComplete([&] { completed = true; })
                  .OnKill([&] { ++kills; });
    Step(1, kDt);
    t.Kill(c.complete);
    EXPECT_NEAR(X(n), c.x, 1e-5f);
    EXPECT_EQ(completed, c.completed);
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(t.IsActive());
    // Long enough for the tween to have finished, had it still been running.
    Step(4, kDt);
    EXPECT_NEAR(X(n), c.x, 1e-5f);
    EXPECT_EQ(kills, 1);
  }
}

TEST_F(TweensTest, KillByTargetCompletesFiniteTweensAndStopsEndlessOnes) {
  Node& n = MakeNode();
  Node& other = MakeNode("Other");
  tweens().Scale(n, 3.0f, 1.0f).SetEase(Ease::Linear);
  tweens().LocalMoveX(n, 4, 1.0f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
  Tween untouched = tweens().LocalMoveX(other, 4, 1.0f);
  Step(1, kDt);
  EXPECT_TRUE(tweens().IsTweening(n));
  // The result counts both tweens on the node: the scale jumps to its end, the endless move stops
  // at 1, and the tween on the other node goes on.
  EXPECT_EQ(tweens().Kill(n, true), 2);
  ExpectNear(n.localScale(), {3, 3, 3});
  EXPECT_NEAR(X(n), 1.0f, 1e-5f);
  EXPECT_FALSE(tweens().IsTweening(n));
  EXPECT_TRUE(untouched.IsActive());

  // Started again, a scale tween runs from where the completed one left the node.
  tweens().Scale(n, 1.0f, 1.0f).SetEase(Ease::Linear);
  // Halfway from 3 to 1. Had the tween started from the original scale of 1, it would still be 1.
  Step(2, kDt);
  ExpectNear(n.localScale(), {2, 2, 2});
}

TEST_F(TweensTest, KillAllStopsEveryTweenWhereItIsWithoutCompleting) {
  Node& a = MakeNode("A");
  Node& b = MakeNode("B");
  int completions = 0;
  int kills = 0;
  Tween ta = tweens().LocalMoveX(a, 4, 1.0f).SetEase(Ease::Linear);
  ta.OnComplete([&] { ++completions; }).OnKill([&] { ++kills; });
  tweens().LocalMoveX(b, 4, 1.0f).SetEase(Ease::Linear).SetLoops(-1).OnKill([&] { ++kills; });
  auto seq = tweens().NewSequence();
  // The callback comes after an interval of 1 s, but the sequence is killed at 0.5 s, so it must
  // not run.
  seq.AppendInterval(1.0f).AppendCallback([&] { ++completions; }).OnKill([&] { ++kills; });
  Step(2, kDt);
  // A sequence counts as one tween, which makes three with the two moves.
  EXPECT_EQ(tweens().KillAll(), 3);
  EXPECT_EQ(tweens().ActiveCount(), 0);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(kills, 3);
  // Two more seconds, past the point where the finite tween and the sequence would have ended.
  Step(8, kDt);
  EXPECT_NEAR(X(a), 2.0f, 1e-5f);
  EXPECT_NEAR(X(b), 2.0f, 1e-5f);
  EXPECT_EQ(completions, 0);

  // The handles are now inert.
  ta.Kill(true);
  // Calls on the handle of a dead tween do nothing: the node stays at 2 and no tween comes back to
  // life.
  ta.Goto(0.5f, true);
  ta.SetLoops(3);
  EXPECT_FALSE(ta.IsActive());
  EXPECT_NEAR(X(a), 2.0f, 1e-5f);
}

TEST_F(TweensTest, KillAllCompletingFinishesFiniteTweens) {
  Node& a = MakeNode();
  int completions = 0;
  tweens().LocalMoveX(a, 4, 1.0f).OnComplete([&] { ++completions; });
  Step(1, kDt);
  EXPECT_EQ(tweens().KillAll(true), 1);
  EXPECT_NEAR(X(a), 4.0f, 1e-5f);
  EXPECT_EQ(completions, 1);
}

// Tween records are pooled, so a new tween may take over the record of a finished one. A handle
// must therefore recognise its own tween and not just the place where it was kept.
TEST_F(TweensTest, AStaleHandleNeverReachesTheTweenThatReusesItsSlot) {
  Node& n = MakeNode();
  // Lasts exactly one frame, so its record is free by the time the second tween is made.
  Tween first = tweens().LocalMoveX(n, 1, 0.25f);
  Step(1, kDt);
  EXPECT_FALSE(first.IsActive());
  Tween second = tweens().LocalMoveX(n, 5, 1.0f);
  first.Kill();
  first.Pause();
  first.SetId("stale");
  EXPECT_TRUE(second.IsActive());
  EXPECT_TRUE(second.IsPlaying());
  EXPECT_FALSE(tweens().IsTweening("stale"));
  EXPECT_FALSE(first == second);
  // A handle that was never given a tween accepts calls too and reports itself as not active.
  Tween none;
  none.Kill();
  EXPECT_FALSE(none.IsActive());
}

TEST_F(TweensTest, ADestroyedTargetEndsItsTweensWithoutCallbacks) {
  auto& obj = world->CreateObject("Doomed");
  int calls = 0;
  tweens().LocalMove(obj.node(), {1, 1, 1}, 1.0f).OnComplete([&] { ++calls; }).OnKill([&] {
    ++calls;
  });
  tweens().Rotate(obj.node(), Vec3{0, 90, 0}, 1.0f);
  // Three kinds of tween share the target, so each kind has to notice its loss.
  tweens().Path(obj.node(), std::vector<Vec3>{{1, 0, 0}, {2, 2, 0}}, 1.0f);
  Step(1, kDt);
  world->Destroy(obj);
  // The tweens count as gone as soon as Destroy is called, before another frame runs.
  EXPECT_FALSE(tweens().IsTweening(obj));
  Step(8, kDt);  // the object's memory is released at the end of the first of these frames
  // Neither OnComplete nor OnKill runs for a lost target, since a callback might well use the
  // destroyed object.
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(tweens().ActiveCount(), 0);
}

// Serves as a target that can die while its node lives on, and as a place for a tween to write to.
struct Counter : engine::Component {
  float value = 0;
};

// A pass reads a target's liveness again only once something has died: the cases where a
// target dies after its tweens have run for a while, and in the middle of a pass. The targets
// are components, so that their nodes can still be read afterwards.
TEST_F(TweensTest, ATargetThatDiesLaterOrDuringAPassIsNotWrittenAgain) {
  Node& lateNode = MakeNode("Late");
  auto& late = lateNode.sceneObject().AddComponent<Counter>();
  // SetTarget ties the tween's life to the component, although it still moves the node.
  tweens().LocalMoveX(lateNode, 10, 4.0f).SetEase(Ease::Linear).SetTarget(late);
  Step(5, kDt);
  // Five frames of a 4 s move over 10 units: 10 * 1.25 / 4 = 3.125, the value that has to stay.
  const float lateX = X(lateNode);
  EXPECT_GT(lateX, 0);
  world->Destroy(late);
  Step(2, kDt);
  EXPECT_EQ(X(lateNode), lateX);
  EXPECT_EQ(tweens().ActiveCount(), 0);

  // Started in this order: the first one's update destroys the target of the second one.
  Node& first = MakeNode("First");
  Node& second = MakeNode("Second");
  auto& doomed = second.sceneObject().AddComponent<Counter>();
  bool destroyed = false;
  tweens().LocalMoveX(first, 10, 4.0f).OnUpdate([&] {
    // With the default OutQuad over 16 frames, x is about 1.2, 2.3 and 3.4 after the first three
    // steps, so the limit of 3 is first passed in the third. The flag keeps Destroy from being
    // called twice.
    if (!destroyed && X(first) > 3.0f) {  // in its third step
      destroyed = true;
      world->Destroy(doomed);
    }
  });
  tweens().LocalMoveX(second, 10, 4.0f).SetEase(Ease::Linear).SetTarget(doomed);
  float secondX = 0;
  // Notes the second node's position before each frame, so that after the loop secondX holds the
  // value from just before the pass in which its target died. The limit of 16 frames is the whole
  // length of the tween.
  for (int i = 0; i < 16 && !destroyed; ++i) {
    secondX = X(second);
    Step(1, kDt);
  }
  ASSERT_TRUE(destroyed);
  EXPECT_GT(secondX, 0);
  EXPECT_EQ(X(second), secondX);  // not moved in the pass that destroyed its target
  // Only the first tween is left; the second was dropped within the pass that destroyed its
  // target.
  EXPECT_EQ(tweens().ActiveCount(), 1);
}

TEST_F(TweensTest, ATweenTiedToADestroyedComponentStops) {
  auto& obj = world->CreateObject("Holder");
  auto& counter = obj.AddComponent<Counter>();
  Counter* raw = &counter;
  // The setter writes through a plain pointer, which says nothing about whether the component
  // still exists. Tying the tween to the counter is what stops the writes once it is destroyed.
  tweens().Float(0, 10, 1.0f, [raw](float v) { raw->value = v; }).SetTarget(counter);
  Step(1, kDt);
  EXPECT_GT(counter.value, 0);
  world->Destroy(counter);
  Step(8, kDt);
  EXPECT_EQ(tweens().ActiveCount(), 0);
}

TEST_F(TweensTest, UnscaledTweensRunAtTimeScaleZero) {
  Node& a = MakeNode("A");
  Node& b = MakeNode("B");
  world->time().timeScale = 0;
  // SetUpdate(true) makes the tween follow unscaled time, so it covers 0.5 * 4 = 2 while the
  // scaled one stands still.
  tweens().LocalMoveX(a, 4, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
  tweens().LocalMoveX(b, 4, 1.0f).SetEase(Ease::Linear);
  Step(2, kDt);
  EXPECT_NEAR(X(a), 2.0f, 1e-5f);
  EXPECT_NEAR(X(b), 0.0f, 1e-5f);

  // The default applies to tweens made from now on: the one on C needs no SetUpdate and moves
  // although the time scale is still 0.
  tweens().defaultUnscaled = true;
  Node& c = MakeNode("C");
  tweens().LocalMoveX(c, 4, 1.0f).SetEase(Ease::Linear);
  Step(1, kDt);
  EXPECT_NEAR(X(c), 1.0f, 1e-5f);
}

TEST_F(TweensTest, TimeScaleOfOneTween) {
  Node& a = MakeNode();
  tweens().LocalMoveX(a, 4, 1.0f).SetEase(Ease::Linear).SetTimeScale(2);
  // One frame counts double: 0.25 * 2 = 0.5 s of the tween, which is x = 2.
  Step(1, kDt);
  EXPECT_NEAR(X(a), 2.0f, 1e-5f);
}

TEST_F(TweensTest, IdsAndIsTweening) {
  Node& n = MakeNode();
  Tween pulse = tweens().LocalMoveX(n, 1, 1.0f).SetId("Pulse").SetLoops(-1);
  tweens().Scale(n, 2.0f, 0.5f).SetId(42);
  // Ids may be strings or numbers. Strings are compared with their case, and a default TweenId
  // matches no tween.
  EXPECT_TRUE(tweens().IsTweening("Pulse"));
  EXPECT_TRUE(tweens().IsTweening(std::string("Pulse")));
  EXPECT_TRUE(tweens().IsTweening(42));
  EXPECT_FALSE(tweens().IsTweening("pulse"));
  EXPECT_FALSE(tweens().IsTweening(7));
  EXPECT_FALSE(tweens().IsTweening(engine::TweenId{}));

  EXPECT_EQ(tweens().Pause("Pulse"), 1);
  EXPECT_TRUE(tweens().IsTweening("Pulse"));
  // A paused tween still exists, so the plain query finds it; with the second argument true only
  // playing ones count.
  EXPECT_FALSE(tweens().IsTweening("Pulse", true));
  EXPECT_EQ(tweens().Play("Pulse"), 1);
  EXPECT_TRUE(pulse.IsPlaying());

  Step(2, kDt);  // the scale tween completes
  EXPECT_FALSE(tweens().IsTweening(42));
  EXPECT_EQ(tweens().Kill("Pulse"), 1);
  EXPECT_FALSE(tweens().IsTweening("Pulse"));
  // Pause, Play and Kill by id return how many tweens they reached, which is 0 once the tween has
  // gone.
  EXPECT_EQ(tweens().Kill("Pulse"), 0);
}

// The usual way to keep an effect from being started twice: skip it while a tween with the same id
// exists. The id has to become free again when the tween ends, or show() would work only once.
TEST_F(TweensTest, AnIdGuardStartsOnlyOneTween) {
  Node& n = MakeNode();
  const auto id = static_cast<std::int64_t>(n.sceneObject().id());
  int started = 0;
  auto show = [&] {
    if (tweens().IsTweening(id)) return;
    ++started;
    tweens().LocalMoveX(n, 1, 0.25f).SetId(id).SetUpdate(true);
  };
  show();
  Step(0, kDt);
  show();
  EXPECT_EQ(started, 1);
  Step(2, kDt);
  show();
  EXPECT_EQ(started, 2);
}

TEST_F(TweensTest, RotationAddedAboutTheObjectsOwnAxesTurnsAndComesBack) {
  Node& n = MakeNode();
  // The tilt makes the node's own y axis differ from its parent's, so a turn about the wrong one
  // is noticed. Multiplying the turn on the right, as in the checks below, applies it about the
  // node's own axes.
  const Quat tilt = Quat::Euler(90, 0, 0);
  n.SetLocalRotation(tilt);
  tweens()
      .LocalRotate(n, Vec3{0, 360, 0}, 1.0f, RotateMode::LocalAxisAdd)
      .SetEase(Ease::Linear)
      .SetLoops(2, LoopType::Yoyo);
  Step(1, kDt);
  EXPECT_LT(engine::Angle(n.localRotation(), tilt * Quat::Euler(0, 90, 0)), 0.05f);
  Step(1, kDt);
  EXPECT_LT(engine::Angle(n.localRotation(), tilt * Quat::Euler(0, 180, 0)), 0.05f);
  Step(2, kDt);  // a whole turn
  EXPECT_LT(engine::Angle(n.localRotation(), tilt), 0.05f);
  Step(1, kDt);  // and back
  // 1.25 s is a quarter into the way back: 360 - 90 = 270 degrees.
  EXPECT_LT(engine::Angle(n.localRotation(), tilt * Quat::Euler(0, 270, 0)), 0.05f);
  Step(3, kDt);
  EXPECT_LT(engine::Angle(n.localRotation(), tilt), 0.05f);
}

TEST_F(TweensTest, RotateTakesTheShortWayToAnOrientation) {
  Node& n = MakeNode();
  // Rotate works on the world rotation; halfway to 90 degrees about y is 45.
  tweens().Rotate(n, Vec3{0, 90, 0}, 1.0f).SetEase(Ease::Linear);
  Step(2, kDt);
  EXPECT_LT(engine::Angle(n.rotation(), Quat::Euler(0, 45, 0)), 0.05f);
  Step(2, kDt);
  EXPECT_LT(engine::Angle(n.rotation(), Quat::Euler(0, 90, 0)), 0.05f);
}

TEST_F(TweensTest, WorldMoveUnderAMovedParent) {
  Node& parent = MakeNode("Parent", {10, 0, 0});
  Node& child = world->CreateObject("Child", &parent).node();
  // Move takes a world position. Under a parent at x = 10 the child ends at local x = 0 - 10 =
  // -10.
  tweens().Move(child, {0, 2, 0}, 1.0f);
  Advance(1.0, kDt);
  ExpectNear(child.position(), {0, 2, 0});
  ExpectNear(child.localPosition(), {-10, 2, 0});
}

TEST_F(TweensTest, GenericToAndFloat) {
  float value = 1;
  engine::Color colour = engine::Color::Black();
  std::vector<float> seen;
  // To reads its start through the getter: from 1 to 3, halfway is 2. Float below is given its
  // start instead.
  tweens().To([&] { return value; }, [&](float v) { value = v; }, 3.0f, 1.0f).SetEase(Ease::Linear);
  tweens()
      .To([&] { return colour; }, [&](engine::Color c) { colour = c; }, engine::Color::White(),
          1.0f)
      .SetEase(Ease::Linear);
  tweens().Float(10, 20, 0.5f, [&](float v) { seen.push_back(v); }).SetEase(Ease::Linear);
  Step(2, kDt);
  EXPECT_NEAR(value, 2.0f, 1e-5f);
  EXPECT_NEAR(colour.g, 0.5f, 1e-5f);
  EXPECT_EQ(colour.a, 1.0f);
  // The setter is called once per frame with the new value, here 15 and 20; the start value 10 is
  // not passed to it.
  EXPECT_EQ(seen, (std::vector<float>{15, 20}));
}

TEST_F(TweensTest, DelayedCallRunsOnce) {
  int calls = 0;
  tweens().DelayedCall(0.5f, [&] { ++calls; });
  Step(1, kDt);
  EXPECT_EQ(calls, 0);
  // Runs well past the 0.5 s, so a call that repeated itself would be counted.
  Step(4, kDt);
  EXPECT_EQ(calls, 1);
}

// Makes its tween from a component update, in the middle of the third frame, and so before that
// frame is over.
struct StartsATween : engine::Component {
  Tween made;
  void OnUpdate() override {
    if (!made.IsActive() && world().time().frameCount == 3)
      made = Tweens::Of(world()).LocalMoveX(node(), 4, 1.0f).SetEase(Ease::Linear);
  }
};

TEST_F(TweensTest, ATweenMadeDuringAFrameCountsFromItsCreation) {
  auto& obj = world->CreateObject("Maker");
  auto& maker = obj.AddComponent<StartsATween>();
  Step(3, kDt);
  ASSERT_TRUE(maker.made.IsActive());
  // The frame in which the tween was made must not advance it, as it did not exist for the whole
  // of that frame. The two frames that follow move it by 0.5 * 4 = 2.
  EXPECT_EQ(maker.made.Elapsed(), 0.0f);
  EXPECT_NEAR(X(obj.node()), 0.0f, 1e-6f);
  Step(2, kDt);
  EXPECT_NEAR(X(obj.node()), 2.0f, 1e-5f);
}

TEST_F(TweensTest, CallbacksMayEndAndStartTweens) {
  Node& a = MakeNode("A");
  Node& b = MakeNode("B");
  Tween later;
  tweens().LocalMoveX(a, 1, 0.25f).OnComplete([&] {
    // Ends every tween while the pass is still running, including the one whose callback this is,
    // and then makes a new one, possibly in a record just freed.
    tweens().KillAll();
    later = tweens().LocalMoveX(a, 3, 0.5f).SetEase(Ease::Linear);
  });
  Tween other = tweens().LocalMoveX(b, 1, 10.0f);
  Step(1, kDt);
  EXPECT_FALSE(other.IsActive());
  ASSERT_TRUE(later.IsActive());
  // The new tween starts from 1, where the finished one left the node, and halfway to 3 is 2.
  Step(1, kDt);
  EXPECT_NEAR(X(a), 2.0f, 1e-5f);

  // A tween started by a callback shows its start value in the same frame.
  tweens().LocalMoveZ(b, 1, 0.25f).OnComplete([&] { tweens().LocalMoveZ(b, 0, 1.0f).From(10.0f); });
  // From(10) replaces the start value, and z must show it in this same frame; otherwise the node
  // would be seen at 1 until the next one.
  Step(1, kDt);
  EXPECT_NEAR(b.localPosition().z, 10.0f, 1e-5f);

  // A tween that kills itself from its own update callback.
  Tween self;
  int updates = 0;
  // The callback captures self by reference, so when it runs it sees the handle assigned here.
  self = tweens().LocalMoveX(b, 5, 1.0f).OnUpdate([&] {
    ++updates;
    self.Kill();
  });
  // Three frames run, but the kill in the first one must prevent any further update.
  Step(3, kDt);
  EXPECT_EQ(updates, 1);
  EXPECT_FALSE(self.IsActive());
}

TEST_F(TweensTest, RecordsArePooled) {
  Node& n = MakeNode();
  auto burst = [&] {
    // All 600 tweens are alive together and end within one frame, so the pool has to hold that
    // many and then gets them all back.
    for (int i = 0; i < 600; ++i) tweens().LocalMoveX(n, 1, 0.25f).SetId("burst").OnKill([] {});
    Step(1, kDt);
  };
  burst();
  const std::size_t capacity = tweens().PoolCapacity();
  EXPECT_GE(capacity, 600u);
  // Further bursts of the same size must be served from the freed records, without the pool
  // growing.
  for (int i = 0; i < 5; ++i) burst();
  EXPECT_EQ(tweens().PoolCapacity(), capacity);
  EXPECT_EQ(tweens().ActiveCount(), 0);
}

TEST_F(TweensTest, DurationsAreLockedOnceStarted) {
  Node& n = MakeNode();
  Tween t = tweens().LocalMoveX(n, 1, 1.0f);
  Step(1, kDt);
  // The first step has started the tween, so both settings are refused with a warning in the log,
  // and the duration stays 1 instead of becoming 5.
  t.SetLoops(5).SetDelay(2);
  EXPECT_EQ(t.Duration(), 1.0f);
  EXPECT_TRUE(logs->Contains(
      "Tweens: loops, delay, relative and start values are set before the tween starts and "
      "outside a sequence"));
}

}  // namespace
