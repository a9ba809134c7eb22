// The dynamic-resolution policy against a modelled GPU whose frame time grows with the pixels
// drawn: where it settles, that it never leaves its bounds, that hitches and stalls do not
// move it, that it comes back when frames get cheap, that a borderline GPU does not make it
// flip back and forth, and that a display held to 30 Hz keeps the full picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/render/dynamic_resolution.h"

namespace {

using engine::DynamicResolution;

constexpr double kVsyncMs = 1000.0 / 60.0;

// A display at 60 Hz and a GPU that needs `fullMs` for a frame at scale 1 (cost by area).
double Modelled(double fullMs, float scale) {
  return std::max(kVsyncMs, fullMs * scale * scale);
}

struct Played {
  float minSeen = 1, maxSeen = 0;
  int changes = 0;
  int changesInLastHalf = 0;
};

// Feeds `seconds` of frames whose interval the model gives at the current scale.
Played Play(DynamicResolution& dr, double seconds, const std::function<double(float)>& interval) {
  Played r;
  double t = 0;
  while (t < seconds * 1000) {
    const double ms = interval(dr.scale());
    t += ms;
    if (dr.AddFrame(ms)) {
      ++r.changes;
      if (t > seconds * 500) ++r.changesInLastHalf;
    }
    r.minSeen = std::min(r.minSeen, dr.scale());
    r.maxSeen = std::max(r.maxSeen, dr.scale());
  }
  return r;
}

TEST(DynamicResolution, SettlesWhereTheModelledGpuKeepsUp) {
  struct Case {
    double fullMs;
    float settled;
  };
  // 16 ms: fast at full size. 40 ms: 0.6 is fast, 0.7 is between fast and slow, so it stays
  // there. 200 ms (software GL): the floor, and never below it.
  for (const Case& c : {Case{16, 1.0f}, Case{40, 0.7f}, Case{200, 0.5f}}) {
    SCOPED_TRACE(c.fullMs);
    DynamicResolution dr;
    const Played r = Play(dr, 60, [&](float s) { return Modelled(c.fullMs, s); });
    EXPECT_NEAR(dr.scale(), c.settled, 1e-4);
    EXPECT_GE(r.minSeen, 0.5f);
    EXPECT_LE(r.maxSeen, 1.0f);
    EXPECT_EQ(r.changesInLastHalf, 0);
  }
}

TEST(DynamicResolution, SlowFramesLowerTheScaleWithinAFewWindows) {
  DynamicResolution dr;
  int frames = 0;
  while (dr.scale() > 0.5f && frames < 1000) {
    dr.AddFrame(100);  // 10 fps
    ++frames;
  }
  EXPECT_FLOAT_EQ(dr.scale(), 0.5f);
  // Proportional steps: two windows of 15 frames, not one step per window.
  EXPECT_LE(frames, 2 * 15);
  for (int i = 0; i < 100; ++i) EXPECT_FALSE(dr.AddFrame(100));
  EXPECT_FLOAT_EQ(dr.scale(), 0.5f);

  // Frames that each take as long as a stall, on a very slow device, are frames all the same.
  DynamicResolution slowest;
  frames = 0;
  while (slowest.scale() > 0.5f && frames < 100) {
    slowest.AddFrame(400);
    ++frames;
  }
  EXPECT_FLOAT_EQ(slowest.scale(), 0.5f);
  EXPECT_LE(frames, 3);
}

TEST(DynamicResolution, HitchesStallsAndMiddlingFramesLeaveItAlone) {
  struct Case {
    const char* what;
    std::function<double(int)> interval;
  };
  const Case cases[] = {
      // A garbage collection or a texture upload now and then: the median does not see it.
      {"one frame in five at 120 ms", [](int i) { return i % 5 == 0 ? 120.0 : kVsyncMs; }},
      // A hidden page or a long compile between frames says nothing about drawing.
      {"stalls between short runs",
       [](int i) { return i % 10 == 9 ? 2000.0 : (i % 2 ? 40.0 : kVsyncMs); }},
      // 52 fps: not slow enough to lower, not fast enough to raise.
      {"19 ms frames", [](int) { return 19.0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DynamicResolution dr;
    for (int i = 0; i < 2000; ++i) EXPECT_FALSE(dr.AddFrame(c.interval(i))) << "frame " << i;
    EXPECT_FLOAT_EQ(dr.scale(), 1.0f);
  }
  DynamicResolution dr;
  EXPECT_FALSE(dr.AddFrame(0));
  EXPECT_FALSE(dr.AddFrame(-5));
}

TEST(DynamicResolution, ComesBackOneStepAtATimeWhenFramesGetCheap) {
  DynamicResolution dr;
  Play(dr, 5, [](float s) { return Modelled(200, s); });
  ASSERT_FLOAT_EQ(dr.scale(), 0.5f);
  // Cheap frames: five raises of 0.1, each after about 2 s of fast frames.
  std::vector<float> raises;
  double t = 0;
  while (t < 20000 && dr.scale() < 1.0f) {
    t += kVsyncMs;
    if (dr.AddFrame(kVsyncMs)) raises.push_back(dr.scale());
  }
  ASSERT_EQ(raises.size(), 5u);
  for (std::size_t i = 0; i < raises.size(); ++i)
    EXPECT_NEAR(raises[i], 0.6f + 0.1f * static_cast<float>(i), 1e-4);
  EXPECT_GT(t, 5 * 2000.0);
  EXPECT_LT(t, 5 * 2000.0 + 5 * 15 * kVsyncMs + 1);
}

TEST(DynamicResolution, ABorderlineGpuDoesNotMakeItFlip) {
  // 36 ms at full size: 0.7 is fast, 0.75 and 0.8 are slow, so every raise is undone. The
  // wait before a raise doubles each time, so the flips thin out and then nearly stop.
  DynamicResolution dr;
  const Played r = Play(dr, 120, [](float s) { return Modelled(36, s); });
  EXPECT_GE(r.minSeen, 0.6f);
  EXPECT_LE(r.changes, 14);
  EXPECT_LE(r.changesInLastHalf, 4);
  EXPECT_GE(dr.raiseWaitMs(), 16000);
  // Most of the time is spent on a size the GPU keeps up with.
  EXPECT_LE(Modelled(36, dr.scale()), 20.0);
}

// A display that shows a frame every `refreshes` vsyncs at least (a phone saving power runs at
// 30 Hz: 2), with a GPU that needs `fullMs` at scale 1: a frame waits for the next vsync.
double Paced(int refreshes, double fullMs, float scale) {
  const double cost = fullMs * scale * scale;
  return kVsyncMs * std::max<double>(refreshes, std::ceil(cost / kVsyncMs - 1e-9));
}

TEST(DynamicResolution, ADisplayHeldTo30HzKeepsTheFullPictureUnlessPixelsAreTheCost) {
  {
    SCOPED_TRACE("30 Hz, a GPU that keeps up: one lowering is tried, undone, and never again");
    DynamicResolution dr;
    int frame = 0;
    // A little jitter, as a browser's frame times have.
    const Played r =
        Play(dr, 60, [&](float s) { return Paced(2, 10, s) + ((++frame % 2) ? 0.3 : -0.3); });
    EXPECT_FLOAT_EQ(dr.scale(), 1.0f);
    EXPECT_NEAR(dr.aimMs(), 2 * kVsyncMs, 0.5);
    EXPECT_EQ(r.changes, 2);
    // Back at 60 Hz the aim is the full rate again.
    Play(dr, 2, [](float s) { return Paced(1, 10, s); });
    EXPECT_DOUBLE_EQ(dr.aimMs(), kVsyncMs);
    EXPECT_FLOAT_EQ(dr.scale(), 1.0f);
  }
  {
    SCOPED_TRACE("30 Hz, a GPU too slow at full size: fewer pixels help, so they stay");
    DynamicResolution dr;
    Play(dr, 60, [](float s) { return Paced(2, 45, s); });
    EXPECT_LT(dr.scale(), 1.0f);
  }
  {
    SCOPED_TRACE("uneven frames around 30 Hz are no display's pace");
    DynamicResolution dr;
    int frame = 0;
    Play(dr, 30, [&](float) { return (++frame % 2) ? 25.0 : 42.0; });
    EXPECT_FLOAT_EQ(dr.scale(), 0.5f);
    EXPECT_DOUBLE_EQ(dr.aimMs(), kVsyncMs);
  }
}

}  // namespace
