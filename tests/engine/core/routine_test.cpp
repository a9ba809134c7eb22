// Routines, their waits, and delayed calls by name.
#include <gmock/gmock.h>

#include "support/harness.h"

using namespace engine;

namespace {

// Routine tests run on this component. Routines call Mark(), so the size of marks tells a test how
// far a routine has come, and calls counts the runs of "Ping".
struct Runner : Component {
  std::vector<double> marks;  // scaled time at each resumption
  int calls = 0;
  void Mark() { marks.push_back(world().time().time); }
  void DeclareCallables(Callables& c) override {
    // Names used by Invoke and CallByName are matched against this declaration; "Nope" below is
    // absent from it.
    c.Add("Ping", [this] {
      ++calls;
      Mark();
    });
  }
};

class RoutineTest : public support::TestWorld {
 protected:
  // The TestWorld base is built before this initialiser runs, so world exists by then. GoogleTest
  // makes a new fixture for each test, so marks and calls start empty.
  Runner& runner = world->CreateObject("runner").AddComponent<Runner>();
};

// One mark before the wait and one after: a size of 1 means still waiting, 2 means finished.
Routine WaitSeconds(Runner& r, float s) {
  r.Mark();
  co_await WaitForSeconds(s);
  r.Mark();
}

TEST_F(RoutineTest, RunsAtOnceUpToTheFirstWait) {
  // No frame is stepped here, so the single mark has to come from StartRoutine itself.
  runner.StartRoutine(WaitSeconds(runner, 1.0f));
  EXPECT_EQ(runner.marks.size(), 1u);
}

struct ScaleCase {
  float scale;
  double realSecondsToFinish;  // < 0: never
};
// Printed by value: GoogleTest would otherwise dump the struct's bytes, padding included,
// into the test's name.
void PrintTo(const ScaleCase& c, std::ostream* os) {
  *os << "scale " << c.scale << " -> " << c.realSecondsToFinish << " s";
}
class RoutineScaleTest : public RoutineTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(RoutineScaleTest, ScaledWaitFollowsTimeScale) {
  world->time().timeScale = GetParam().scale;
  runner.StartRoutine(WaitSeconds(runner, 1.0f));
  double t = 0;
  // t counts unscaled seconds. The limit of 3 ends the loop for scale 0, where the second mark
  // must not come.
  while (t < 3.0 && runner.marks.size() < 2) {
    Step(1, 0.01f);
    t += 0.01;
  }
  if (GetParam().realSecondsToFinish < 0) {
    EXPECT_EQ(runner.marks.size(), 1u);
  } else {
    ASSERT_EQ(runner.marks.size(), 2u);
    // At scale 2, 50 steps of 0.01 make 1.0 scaled second, so t is about 0.5. The tolerance allows
    // one step more for rounding.
    EXPECT_NEAR(t, GetParam().realSecondsToFinish, 0.011);
  }
}
INSTANTIATE_TEST_SUITE_P(Scales, RoutineScaleTest,
                         ::testing::Values(ScaleCase{1, 1.0}, ScaleCase{2, 0.5}, ScaleCase{0, -1}));

Routine Realtime(Runner& r) {
  co_await WaitForSecondsRealtime(0.5f);
  r.Mark();
}

TEST_F(RoutineTest, UnscaledWaitIgnoresTimeScaleZero) {
  world->time().timeScale = 0;
  runner.StartRoutine(Realtime(runner));
  // Stops one step short of the 0.5 s wait; the later 0.02 takes the total to 0.51, clear of
  // rounding at the boundary.
  Advance(0.49, 0.01f);
  EXPECT_TRUE(runner.marks.empty());
  Advance(0.02, 0.01f);
  EXPECT_EQ(runner.marks.size(), 1u);
}

// It has no end of its own and must be stopped from outside. The count rises after the wait, so
// starting adds nothing and three frames give 3. The int must outlive the stepping.
Routine Frames(int* count) {
  for (;;) {
    co_await NextFrame();
    ++*count;
  }
}

TEST_F(RoutineTest, NextFrameResumesOncePerFrame) {
  int count = 0;
  runner.StartRoutine(Frames(&count));
  Step(3);
  EXPECT_EQ(count, 3);
}

Routine Fixed(int* count) {
  for (;;) {
    co_await NextFixedStep();
    ++*count;
  }
}

TEST_F(RoutineTest, FixedStepWaitResumesAfterEveryFixedStep) {
  int count = 0;
  // All three resumptions fall within one frame; a wait resumed per frame would count 1.
  runner.StartRoutine(Fixed(&count));
  Step(1, 0.06f);  // three fixed steps of 0.02
  EXPECT_EQ(count, 3);
}

Routine UntilWhile(Runner& r, bool* flag) {
  // The lambda copies the pointer, not the flag, so each check reads the test's current value.
  co_await WaitUntil([flag] { return *flag; });
  r.Mark();
  co_await WaitWhile([flag] { return *flag; });
  r.Mark();
}

TEST_F(RoutineTest, ConditionWaits) {
  bool flag = false;
  runner.StartRoutine(UntilWhile(runner, &flag));
  Step(2);
  EXPECT_TRUE(runner.marks.empty());
  flag = true;
  Step();
  EXPECT_EQ(runner.marks.size(), 1u);
  // The flag is still true, so WaitWhile holds the routine at its second wait.
  Step(2);
  EXPECT_EQ(runner.marks.size(), 1u);
  flag = false;
  Step();
  EXPECT_EQ(runner.marks.size(), 2u);
}

Routine Outer(Runner& r, RoutineHandle inner) {
  co_await WaitForRoutine(inner);
  r.Mark();
}

TEST_F(RoutineTest, StopAndWaitForAnotherRoutine) {
  int count = 0;
  RoutineHandle inner = runner.StartRoutine(Frames(&count));
  runner.StartRoutine(Outer(runner, inner));
  Step(2);
  EXPECT_TRUE(runner.marks.empty());
  // Frames never finishes, so Outer can go on only because stopping a routine also ends the wait
  // for it.
  runner.StopRoutine(inner);
  Step();
  EXPECT_EQ(count, 2);
  EXPECT_EQ(runner.marks.size(), 1u);
}

TEST_F(RoutineTest, DeactivationAndDestructionStopRoutines) {
  int count = 0;
  runner.StartRoutine(Frames(&count));
  Step();
  runner.sceneObject().SetActive(false);
  Step(2);
  runner.sceneObject().SetActive(true);
  Step(2);
  EXPECT_EQ(count, 1) << "a deactivated object's routines do not come back";
  // This routine is destroyed at its first wait, before a frame passes, so count keeps the 1 from
  // the first Step.
  runner.StartRoutine(Frames(&count));
  world->Destroy(runner.sceneObject());
  Step(2);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(world->RoutineCount(), 0u);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
  runner.sceneObject().SetActive(false);
  int count = 0;
  // A refused start returns a handle that tests false and logs one line.
  EXPECT_FALSE(runner.StartRoutine(Frames(&count)));
  EXPECT_EQ(logs->lines().size(), 1u);
}

TEST_F(RoutineTest, DelayedCallsByName) {
  runner.Invoke("Ping", 1.0f);
  EXPECT_TRUE(runner.IsInvoking("Ping"));
  Advance(0.9, 0.1f);
  EXPECT_EQ(runner.calls, 0);
  Advance(0.2, 0.1f);
  EXPECT_EQ(runner.calls, 1);
  EXPECT_FALSE(runner.IsInvoking("Ping"));

  runner.Invoke("Ping", 0.5f);
  runner.CancelInvoke("Ping");
  Advance(1.0, 0.1f);
  EXPECT_EQ(runner.calls, 1);

  // First call after 0.1 s, then every 0.2 s: three by 0.55 s, added to the one made earlier.
  runner.InvokeRepeating("Ping", 0.1f, 0.2f);
  Advance(0.55, 0.05f);
  EXPECT_EQ(runner.calls, 4);  // at 0.1, 0.3, 0.5
  // Without a name it cancels every pending call.
  runner.CancelInvoke();
  EXPECT_FALSE(runner.IsInvoking());
}

TEST_F(RoutineTest, UnknownNameWarnsAndDoesNothing) {
  runner.Invoke("Nope", 0.1f);
  EXPECT_FALSE(runner.IsInvoking("Nope"));
  EXPECT_EQ(logs->lines().size(), 1u);
  EXPECT_EQ(logs->lines()[0].level, LogLevel::Warning);
  // Called after the log checks, so their count covers Invoke alone.
  EXPECT_FALSE(runner.CallByName("Nope"));
}

TEST_F(RoutineTest, DestroyCancelsDelayedCalls) {
  struct Counted : Component {
    // The counter lives in the test, so it can still be read once the component is destroyed.
    int* calls;
    void DeclareCallables(Callables& c) override {
      c.Add("Ping", [this] { ++*calls; });
    }
  };
  int calls = 0;
  auto& c = world->CreateObject("counted").AddComponent<Counted>();
  c.calls = &calls;
  c.Invoke("Ping", 0.1f);
  world->Destroy(c.sceneObject());
  Advance(0.5);
  EXPECT_EQ(calls, 0);
}

}  // namespace
