/*
 * Plays timelines of tweens, pauses and callbacks frame by frame and checks when their parts run
 * and where the nodes end up. The splash tests build one timeline through a shared helper, whose
 * callbacks store named moments with the world time, and compare those with the planned seconds.
 * Many of the other tests switch to a linear ease first, so that a node's x follows by hand from
 * the time played. Their frames of 0.125 or 0.25 s are exact in binary, which keeps the sums on
 * frame boundaries.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/tween/tweens.h"
#include "support/harness.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Node;
using engine::Sequence;
using engine::Tween;
using engine::Tweens;

constexpr float kFrame = 1.0f / 60.0f;

class SequenceTest : public support::TestWorld {
 protected:
  Tweens& tweens() { return Tweens::Of(*world); }
  Node& MakeNode(const char* name = "Target") { return world->CreateObject(name).node(); }
  static float X(const Node& n) { return n.localPosition().x; }

  /// Records the world time of a named moment.
  std::function<void()> Mark(const char* name) {
    // The world time is read when the callback runs, not when it is made. The name stays a bare
    // pointer until then, so pass a literal or something else that outlives the timeline.
    return [this, name] { marks.push_back({name, world->time().time}); };
  }
  // Gives the first record of that name. Without one it gives -1, which fails the lower bound in
  // ExpectAt.
  double TimeOf(const std::string& name) const {
    for (auto& [n, t] : marks)
      if (n == name) return t;
    return -1;
  }
  /// The moment happened in the frame that reached `seconds`: not before, and less than a
  /// frame after.
  void ExpectAt(const std::string& name, double seconds) const {
    SCOPED_TRACE(name);
    const double t = TimeOf(name);
    // The small slack absorbs rounding in the summed frame times.
    EXPECT_GE(t, seconds - 1e-5);
    EXPECT_LT(t, seconds + kFrame);
  }
  int CountOf(const std::string& name) const {
    int c = 0;
    for (auto& m : marks) c += m.first == name;
    return c;
  }
  std::vector<std::pair<std::string, double>> marks;
};

// The splash screen's timeline: a start callback, the logo's pause and fade, the background's
// pause and fade, and a callback halfway through the background fade.
struct Splash {
  float logoDelay = 1.0f, logoFade = 1.75f, backgroundDelay = 0, backgroundFade = 1.25f;
};

// Lays the steps end to end. The fades write through the two alpha references, so those variables
// must live for as long as the timeline can still be stepped. mark is called here, while building,
// and what it returns is the callback that runs later.
Sequence BuildSplash(Tweens& tw, const Splash& s, bool withLogo, float& logoAlpha,
                     float& backgroundAlpha,
                     const std::function<std::function<void()>(const char*)>& mark) {
  Sequence seq = tw.NewSequence();
  seq.InsertCallback(0.025f, mark("start"));
  seq.AppendInterval(s.logoDelay);
  if (withLogo)
    seq.Append(tw.Float(1, 0, s.logoFade, [&logoAlpha](float a) {
                   logoAlpha = a;
                 }).OnComplete(mark("logo faded")));
  seq.AppendInterval(s.backgroundDelay);
  // Counted from the timeline's start: 1 + 1.75 + 0 + 0.625 = 3.375 s, with the logo's fade
  // included even when withLogo is false. Inserting it does not move the append point, so the fade
  // added next still starts at 2.75 s, or at 1 s without a logo.
  seq.InsertCallback(s.logoDelay + s.logoFade + s.backgroundDelay + 0.5f * s.backgroundFade,
                     mark("finished"));
  seq.Append(tw.Float(1, 0, s.backgroundFade, [&backgroundAlpha](float a) {
                 backgroundAlpha = a;
               }).OnUpdate(mark("background moving")));
  seq.OnComplete(mark("complete")).OnKill(mark("kill"));
  return seq;
}

TEST_F(SequenceTest, SplashTimelineRunsItsStepsAtTheirTimes) {
  float logo = 1, background = 1;
  Sequence seq = BuildSplash(tweens(), Splash{}, true, logo, background,
                             [this](const char* n) { return Mark(n); });
  // 1 + 1.75 + 0 + 1.25; the callback inserted at 0.025 s adds nothing to the length.
  EXPECT_FLOAT_EQ(seq.Duration(), 4.0f);
  Advance(5.0, kFrame);
  ExpectAt("start", 0.025);
  ExpectAt("logo faded", 2.75);
  ExpectAt("finished", 3.375);
  ExpectAt("complete", 4.0);
  ExpectAt("kill", 4.0);
  EXPECT_EQ(CountOf("complete"), 1);
  EXPECT_EQ(CountOf("kill"), 1);  // completing also ends the timeline: the kill callback too
  // marks is in call order, so this shows that kill came after complete.
  EXPECT_EQ(marks.back().first, "kill");
  // The background starts moving once the logo is gone.
  for (auto& [name, t] : marks)
    if (name == "background moving") {
      EXPECT_GT(t, 2.75 - 1e-6);
    }
  EXPECT_EQ(logo, 0.0f);
  EXPECT_EQ(background, 0.0f);
}

TEST_F(SequenceTest, WithoutALogoTheLateCallbackStillRunsAndEndsTheTimeline) {
  float logo = 1, background = 1;
  BuildSplash(tweens(), Splash{}, false, logo, background,
              [this](const char* n) { return Mark(n); });
  // One frame past the end of the fade, and well before the callback at 3.375 s.
  Advance(1.0 + 1.25 + kFrame, kFrame);
  EXPECT_EQ(background, 0.0f);  // faded between 1.0 s and 2.25 s
  EXPECT_EQ(CountOf("finished"), 0);
  Advance(2.0, kFrame);
  ExpectAt("finished", 3.375);
  // No tween is left after 2.25 s. The late callback alone holds the timeline open, so completion
  // comes together with it.
  ExpectAt("complete", 3.375);
  EXPECT_EQ(logo, 1.0f);
}

TEST_F(SequenceTest, KillingTheTimelineRunsOnlyItsKillCallback) {
  float logo = 1, background = 1;
  BuildSplash(tweens(), Splash{}, true, logo, background,
              [this](const char* n) { return Mark(n); });
  // Half a second into the 1.75 s logo fade, so its alpha must lie strictly between the two ends.
  Advance(1.5, 0.125f);
  tweens().KillAll();
  Advance(4.0, 0.125f);
  EXPECT_EQ(CountOf("complete"), 0);
  EXPECT_EQ(CountOf("kill"), 1);
  EXPECT_EQ(CountOf("finished"), 0);
  EXPECT_GT(logo, 0.0f);
  EXPECT_LT(logo, 1.0f);
}

TEST_F(SequenceTest, AppendJoinInsertAndPrependPlaceTweens) {
  tweens().defaultEase = Ease::Linear;
  Node& a = MakeNode("A");
  Node& b = MakeNode("B");
  Node& c = MakeNode("C");
  Node& d = MakeNode("D");
  Sequence seq = tweens().NewSequence();
  seq.Append(tweens().LocalMoveX(a, 1, 1.0f))         // 0..1
      .Join(tweens().LocalMoveX(b, 1, 2.0f))          // 0..2
      .Append(tweens().LocalMoveX(c, 1, 1.0f))        // 2..3
      .Insert(0.5f, tweens().LocalMoveX(d, 1, 0.5f))  // 0.5..1
      .PrependInterval(1.0f);                         // everything one second later
  EXPECT_FLOAT_EQ(seq.Duration(), 4.0f);
  auto at = [&](double t) {
    // Takes absolute times, so the calls below must go forward. Linear moves on frames of 0.125 s
    // give exact floats, which is why the vectors can be compared with ==.
    Advance(t - world->time().time, 0.125f);
    return std::vector<float>{X(a), X(b), X(c), X(d)};
  };
  EXPECT_EQ(at(1.0), (std::vector<float>{0, 0, 0, 0}));
  // Half a second after the one-second shift: a is halfway, b is a quarter through its 2 s, and d
  // is just starting.
  EXPECT_EQ(at(1.5), (std::vector<float>{0.5f, 0.25f, 0, 0}));
  EXPECT_EQ(at(2.0), (std::vector<float>{1, 0.5f, 0, 1}));
  EXPECT_EQ(at(3.5), (std::vector<float>{1, 1, 0.5f, 1}));
  EXPECT_EQ(at(4.0), (std::vector<float>{1, 1, 1, 1}));
}

TEST_F(SequenceTest, ChainedTweensOfOneTargetStartWhereThePreviousEnded) {
  tweens().defaultEase = Ease::Linear;
  Node& n = MakeNode();
  Sequence seq = tweens().NewSequence();
  seq.Append(tweens().LocalMoveX(n, 2, 1.0f)).Append(tweens().LocalMoveX(n, 0, 1.0f));
  seq.Goto(1.5f, true);  // the jump starts both in order
  // The second move has to read its start after the first has reached 2: halfway from 2 to 0 is 1.
  // Had both starts been read before the jump, x would be 0.
  EXPECT_NEAR(X(n), 1.0f, 1e-5f);
  Advance(0.25, 0.125f);
  EXPECT_NEAR(X(n), 0.5f, 1e-5f);
}

TEST_F(SequenceTest, RestartLoopsRewindAndRunCallbacksEveryCycle) {
  tweens().defaultEase = Ease::Linear;
  Node& n = MakeNode();
  int cycles = 0, steps = 0;
  Sequence seq = tweens().NewSequence();
  seq.Append(tweens().LocalMoveX(n, 1, 1.0f))
      .AppendCallback([&] { ++cycles; })
      .SetLoops(3)
      .OnStepComplete([&] { ++steps; });
  // One whole cycle and half of the next: x went back to 0 and is at 0.5 for the second time.
  Advance(1.5, 0.25f);
  EXPECT_NEAR(X(n), 0.5f, 1e-5f);
  EXPECT_EQ(cycles, 1);
  Advance(1.5, 0.25f);
  // The last cycle is not rewound, so the node stays at the end value.
  EXPECT_NEAR(X(n), 1.0f, 1e-5f);
  EXPECT_EQ(cycles, 3);
  EXPECT_EQ(steps, 3);
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, YoyoLoopsPlayTheTimelineBackwards) {
  tweens().defaultEase = Ease::Linear;
  Node& n = MakeNode();
  int calls = 0;
  Sequence seq = tweens().NewSequence();
  seq.Append(tweens().LocalMoveX(n, 1, 1.0f))
      .Append(tweens().LocalMoveX(n, 3, 1.0f))
      .InsertCallback(0.5f, [&] { ++calls; })
      .SetLoops(2, LoopType::Yoyo);
  Advance(1.5, 0.25f);
  EXPECT_NEAR(X(n), 2.0f, 1e-5f);
  Advance(1.0, 0.25f);  // 0.5 s back from the end
  EXPECT_NEAR(X(n), 2.0f, 1e-5f);
  // Now 1.5 s back from the end, which is 0.5 s on the timeline and inside the first move again.
  Advance(1.0, 0.25f);
  EXPECT_NEAR(X(n), 0.5f, 1e-5f);
  Advance(1.0, 0.25f);
  EXPECT_NEAR(X(n), 0.0f, 1e-5f);
  EXPECT_FALSE(seq.IsActive());
  EXPECT_EQ(calls, 1);  // callbacks run going forwards
}

TEST_F(SequenceTest, CompletingJumpsToTheEndWithoutTheInnerCallbacks) {
  tweens().defaultEase = Ease::Linear;
  Node& n = MakeNode();
  int inner = 0, complete = 0, kill = 0;
  Sequence seq = tweens().NewSequence();
  seq.Append(tweens().LocalMoveX(n, 2, 1.0f))
      .AppendCallback([&] { ++inner; })
      .Append(tweens().LocalMoveY(n, 2, 1.0f))
      .OnComplete([&] { ++complete; })
      .OnKill([&] { ++kill; });
  Advance(0.5, 0.25f);
  // The Y move has not begun at 0.5 s, yet it is brought to its end as well, while the callback
  // between the two moves is passed over.
  seq.Complete();
  EXPECT_NEAR(X(n), 2.0f, 1e-5f);
  EXPECT_NEAR(n.localPosition().y, 2.0f, 1e-5f);
  EXPECT_EQ(inner, 0);
  EXPECT_EQ(complete, 1);
  EXPECT_EQ(kill, 1);
}

TEST_F(SequenceTest, ACallbackThatKillsItsTimelineStopsTheRest) {
  int after = 0;
  Sequence seq = tweens().NewSequence();
  // Both callbacks fall due in the same frame and run in the order they were added, so the first
  // can stop the second.
  seq.InsertCallback(0.25f, [&] { seq.Kill(); }).InsertCallback(0.25f, [&] { ++after; });
  seq.AppendInterval(1.0f);
  Advance(1.0, 0.125f);
  EXPECT_EQ(after, 0);
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, ADestroyedTargetInsideATimelineIsSkipped) {
  tweens().defaultEase = Ease::Linear;
  auto& gone = world->CreateObject("Gone");
  Node& stays = MakeNode("Stays");
  bool complete = false;
  Sequence seq = tweens().NewSequence();
  seq.Append(tweens().LocalMoveX(gone.node(), 1, 1.0f))
      .Append(tweens().LocalMoveX(stays, 1, 1.0f))
      .OnComplete([&] { complete = true; });
  Advance(0.5, 0.25f);
  // Destroyed halfway through its own move. The timeline goes on to the second move and still
  // completes by 2 s.
  world->Destroy(gone);
  Advance(1.5, 0.25f);
  EXPECT_TRUE(complete);
  EXPECT_NEAR(X(stays), 1.0f, 1e-5f);
}

TEST_F(SequenceTest, BadBuildsAreRefusedWithAWarning) {
  Node& n = MakeNode();
  Sequence seq = tweens().NewSequence();
  // Lasts longer than the single 0.25 s frame below, so it is refused later for having started and
  // not for having ended.
  Tween started = tweens().LocalMoveX(n, 1, 5.0f);
  Tween endless = tweens().LocalMoveY(n, 1, 1.0f).SetLoops(-1);
  seq.Append(endless);
  EXPECT_FLOAT_EQ(seq.Duration(), 1.0f);  // one cycle inside a timeline
  Step(1, 0.25f);
  seq.Append(tweens().LocalMoveZ(n, 1, 1.0f));
  EXPECT_FLOAT_EQ(seq.Duration(), 1.0f);
  Sequence other = tweens().NewSequence();
  other.Append(started);  // already started
  other.Append(endless);  // already in a sequence
  EXPECT_FLOAT_EQ(other.Duration(), 0.0f);
  endless.Kill();  // driven by its sequence
  EXPECT_TRUE(endless.IsActive());
  EXPECT_TRUE(logs->Contains("Tweens: an endless tween inside a sequence plays one cycle"));
  EXPECT_TRUE(logs->Contains(
      "Tweens: a sequence cannot change once it has started or is inside another sequence"));
  EXPECT_TRUE(logs->Contains(
      "Tweens: a tween joins a sequence only once, before it starts, and not itself"));
  EXPECT_TRUE(logs->Contains("Tweens: Kill refused: the tween is driven by its sequence"));
}

TEST_F(SequenceTest, NestedSequences) {
  tweens().defaultEase = Ease::Linear;
  Node& n = MakeNode();
  int inner = 0;
  Sequence child = tweens().NewSequence();
  child.Append(tweens().LocalMoveX(n, 1, 0.5f)).AppendCallback([&] { ++inner; });
  Sequence parent = tweens().NewSequence();
  parent.AppendInterval(0.5f).Append(child).Append(tweens().LocalMoveX(n, 3, 1.0f)).SetLoops(2);
  // One cycle without the loops: 0.5 s of pause, 0.5 s of child and 1 s of the last move.
  EXPECT_FLOAT_EQ(parent.Duration(false), 2.0f);
  Advance(0.75, 0.25f);
  EXPECT_NEAR(X(n), 0.5f, 1e-5f);
  Advance(0.75, 0.25f);
  // Halfway from 1 to 3, as the last move starts from where the child left the node.
  EXPECT_NEAR(X(n), 2.0f, 1e-5f);
  EXPECT_EQ(inner, 1);
  // Ends the second cycle at 4 s. The child is played again with its parent, so its callback runs
  // a second time.
  Advance(2.5, 0.25f);
  EXPECT_NEAR(X(n), 3.0f, 1e-5f);
  EXPECT_EQ(inner, 2);
}

}  // namespace
