// Tween system throughput: concurrent position tweens advanced one frame, and started all at
// once, ours against tweeny doing the same interpolation and writing the same nodes. Heap
// allocations are counted by replacing the global operator new, so the steady-state figure per
// frame is exact.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#if __has_include(<tweeny.h>)
#include <tweeny.h>
#else
#include <tweeny/tweeny.h>
#endif

#include "bench/alloc_counter.h"
#include "engine/core/world.h"
#include "engine/tween/tweens.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
using Tweeny3 = tweeny::tween<float, float, float>;

// The same scene for both: `count` nodes, each sent back and forth between its start and an
// end point over 1..2 s with an out-quad ease.
struct Scene {
  engine::World world;
  std::vector<engine::Node*> nodes;
  std::vector<engine::Vec3> ends;
  std::vector<float> durations;

  explicit Scene(int count) {
    world.log().SetEnabled(false);
    nodes.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
      engine::Node& n = world.CreateObject("Bill").node();
      const float f = static_cast<float>(i) / static_cast<float>(count);
      n.SetLocalPosition({f, 0, 0});
      nodes.push_back(&n);
      ends.push_back({f * 10, 5 + f, -f});
      durations.push_back(1.0f + f);
    }
  }
  int count() const { return static_cast<int>(nodes.size()); }

  engine::Tween StartOurs(engine::Tweens& tweens, int i) const {
    return tweens.LocalMove(*nodes[i], ends[i], durations[i])
        .SetEase(engine::Ease::OutQuad)
        .SetLoops(-1, engine::LoopType::Yoyo);
  }
  Tweeny3 StartTweeny(int i) const {
    const engine::Vec3 a = nodes[i]->localPosition();
    const engine::Vec3 b = ends[i];
    // tweeny keeps durations in uint16_t time units: milliseconds (1,000..2,000) fit, where
    // microseconds wrapped to tweens of 17..65 ms, some of zero length.
    return tweeny::from(a.x, a.y, a.z)
        .to(b.x, b.y, b.z)
        .during(static_cast<std::uint32_t>(std::lround(durations[i] * 1e3f)))
        .via(tweeny::easing::quadraticOut);
  }
};

void ReportAllocations(benchmark::State& state, std::size_t before, int perIteration) {
  const double iterations = static_cast<double>(state.iterations());
  state.counters["allocs/iter"] =
      static_cast<double>(bench::Allocations() - before) / (iterations > 0 ? iterations : 1);
  state.SetItemsProcessed(state.iterations() * perIteration);
}

void BM_Tween_Ours(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)));
  auto& tweens = engine::Tweens::Of(scene.world);
  for (int i = 0; i < scene.count(); ++i) scene.StartOurs(tweens, i);
  for (int i = 0; i < 10; ++i) tweens.Update(kFrame, kFrame);  // every tween has started
  const std::size_t before = bench::Allocations();
  for (auto _ : state) {
    tweens.Update(kFrame, kFrame);
    benchmark::ClobberMemory();
  }
  ReportAllocations(state, before, scene.count());
  state.counters["active"] = tweens.ActiveCount();
}
BENCHMARK(BM_Tween_Ours)->Arg(10000)->Arg(65536)->Unit(benchmark::kMicrosecond);

void BM_Tween_Tweeny(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)));
  std::vector<Tweeny3> tw;
  tw.reserve(scene.nodes.size());
  // A frame is 16.67 ms, not a whole number of milliseconds: each tween steps by the frame's
  // share of its duration (what tweeny's integer step computes from a whole number of units),
  // in its current direction.
  std::vector<float> frameShare;
  for (int i = 0; i < scene.count(); ++i) {
    tw.push_back(scene.StartTweeny(i));
    frameShare.push_back(kFrame * 1e3f / static_cast<float>(tw.back().duration()));
  }
  auto frame = [&] {
    for (int i = 0; i < scene.count(); ++i) {
      Tweeny3& t = tw[i];
      const auto& v = t.step(static_cast<float>(t.direction()) * frameShare[i]);
      scene.nodes[i]->SetLocalPosition({std::get<0>(v), std::get<1>(v), std::get<2>(v)});
      // tweeny has no loops: turn at either end for the same yo-yo.
      if (t.direction() > 0 && t.progress() >= 1.0f)
        t.backward();
      else if (t.direction() < 0 && t.progress() <= 0.0f)
        t.forward();
    }
  };
  for (int i = 0; i < 10; ++i) frame();
  const std::size_t before = bench::Allocations();
  for (auto _ : state) {
    frame();
    benchmark::ClobberMemory();
  }
  ReportAllocations(state, before, scene.count());
}
BENCHMARK(BM_Tween_Tweeny)->Arg(10000)->Arg(65536)->Unit(benchmark::kMicrosecond);

// The floor: the same arithmetic as a plain loop over arrays (start, change, elapsed time and
// duration per tween), writing the same nodes the way the tween pass does (deferred, one
// transform version change per pass). What a tween system costs above this is its
// bookkeeping: records, liveness, kinds of tweens, callbacks.
void BM_Tween_Floor(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)));
  const auto n = static_cast<std::size_t>(scene.count());
  std::vector<float> sx(n), sy(n), sz(n), cx(n), cy(n), cz(n), elapsed(n, 0.0f), duration(n);
  for (std::size_t i = 0; i < n; ++i) {
    const engine::Vec3 a = scene.nodes[i]->localPosition();
    const engine::Vec3 c = scene.ends[i] - a;
    sx[i] = a.x, sy[i] = a.y, sz[i] = a.z, cx[i] = c.x, cy[i] = c.y, cz[i] = c.z;
    duration[i] = scene.durations[i];
  }
  auto frame = [&] {
    for (std::size_t i = 0; i < n; ++i) {
      const float d = duration[i];
      const float t = elapsed[i] += kFrame;
      const int cycle = static_cast<int>(t / d);
      float u = (t - static_cast<float>(cycle) * d) / d;
      if (cycle & 1) u = 1 - u;     // the yo-yo's way back
      const float e = u * (2 - u);  // out-quad
      scene.nodes[i]->SetLocalPositionDeferred(
          {sx[i] + cx[i] * e, sy[i] + cy[i] * e, sz[i] + cz[i] * e});
    }
    engine::Node::TouchWorld(scene.world);
  };
  for (int i = 0; i < 10; ++i) frame();
  const std::size_t before = bench::Allocations();
  for (auto _ : state) {
    frame();
    benchmark::ClobberMemory();
  }
  ReportAllocations(state, before, scene.count());
}
BENCHMARK(BM_Tween_Floor)->Arg(10000)->Arg(65536)->Unit(benchmark::kMicrosecond);

// Starting: every iteration starts one tween per node (ease and endless yo-yo set, as above),
// then, with the clock stopped, kills them all. Warm: the tween system has held this many
// tweens before, so its pool is grown. Cold: a new tween system, whose pool grows on the way.
void BM_TweenStart_Ours(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)));
  const bool cold = state.range(1) != 0;
  auto warm = std::make_unique<engine::Tweens>(scene.world);
  for (int i = 0; i < scene.count(); ++i) scene.StartOurs(*warm, i);
  warm->KillAll();
  const std::size_t before = bench::Allocations();
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<engine::Tweens> fresh;
    if (cold) fresh = std::make_unique<engine::Tweens>(scene.world);
    engine::Tweens& tweens = cold ? *fresh : *warm;
    state.ResumeTiming();
    for (int i = 0; i < scene.count(); ++i) scene.StartOurs(tweens, i);
    benchmark::ClobberMemory();
    state.PauseTiming();
    if (tweens.ActiveCount() != scene.count()) state.SkipWithError("tweens were not started");
    tweens.KillAll();
    fresh.reset();
    state.ResumeTiming();
  }
  ReportAllocations(state, before, scene.count());
}
BENCHMARK(BM_TweenStart_Ours)
    ->ArgNames({"n", "cold"})
    ->Args({65536, 0})
    ->Args({65536, 1})
    ->Unit(benchmark::kMicrosecond);

// tweeny keeps no pool: each tween owns its points and easing. The vector of tweens is
// reserved beforehand, so this counts the tweens' own setup only.
void BM_TweenStart_Tweeny(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)));
  std::vector<Tweeny3> tw;
  tw.reserve(scene.nodes.size());
  const std::size_t before = bench::Allocations();
  for (auto _ : state) {
    for (int i = 0; i < scene.count(); ++i) tw.push_back(scene.StartTweeny(i));
    benchmark::ClobberMemory();
    state.PauseTiming();
    tw.clear();
    state.ResumeTiming();
  }
  ReportAllocations(state, before, scene.count());
}
BENCHMARK(BM_TweenStart_Tweeny)->Arg(65536)->Unit(benchmark::kMicrosecond);

// Churn: every frame 100 of the 10,000 endless tweens are killed and 100 new ones start (with
// an id and a kill callback). Once the pool has grown, this allocates nothing either.
void BM_TweenChurn10k_Ours(benchmark::State& state) {
  Scene scene(10000);
  auto& tweens = engine::Tweens::Of(scene.world);
  std::vector<engine::Tween> handles(scene.nodes.size());
  int kills = 0;
  auto start = [&](int i) {
    handles[i] = tweens.LocalMove(*scene.nodes[i], scene.ends[i], scene.durations[i])
                     .SetLoops(-1, engine::LoopType::Yoyo)
                     .SetId("Bill")
                     .OnKill([&kills] { ++kills; });
  };
  for (int i = 0; i < scene.count(); ++i) start(i);
  int next = 0;
  auto frame = [&] {
    for (int k = 0; k < 100; ++k) {
      handles[next].Kill();
      start(next);
      next = (next + 1) % scene.count();
    }
    tweens.Update(kFrame, kFrame);
  };
  for (int i = 0; i < 200; ++i) frame();
  const std::size_t before = bench::Allocations();
  for (auto _ : state) {
    frame();
    benchmark::ClobberMemory();
  }
  ReportAllocations(state, before, scene.count());
  state.counters["pool"] = static_cast<double>(tweens.PoolCapacity());
  state.counters["active"] = tweens.ActiveCount();
  benchmark::DoNotOptimize(kills);
}
BENCHMARK(BM_TweenChurn10k_Ours)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
