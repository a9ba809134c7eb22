// Tween system throughput: 10,000 concurrent position tweens advanced one frame, ours against
// tweeny doing the same interpolation and writing the same nodes. Heap allocations are counted
// by replacing the global operator new, so the steady-state figure per frame is exact.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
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

constexpr int kTweens = 10000;
constexpr float kFrame = 1.0f / 60.0f;

// The same scene for both: 10,000 nodes, each sent back and forth between its start and an
// end point over 1..2 s with an out-quad ease.
struct Scene {
  engine::World world;
  std::vector<engine::Node*> nodes;
  std::vector<engine::Vec3> ends;
  std::vector<float> durations;

  Scene() {
    world.log().SetEnabled(false);
    nodes.reserve(kTweens);
    for (int i = 0; i < kTweens; ++i) {
      engine::Node& n = world.CreateObject("Bill").node();
      const float f = static_cast<float>(i) / kTweens;
      n.SetLocalPosition({f, 0, 0});
      nodes.push_back(&n);
      ends.push_back({f * 10, 5 + f, -f});
      durations.push_back(1.0f + f);
    }
  }
};

void ReportAllocations(benchmark::State& state, std::size_t before) {
  const double frames = static_cast<double>(state.iterations());
  state.counters["allocs/frame"] =
      static_cast<double>(bench::Allocations() - before) / (frames > 0 ? frames : 1);
  state.SetItemsProcessed(state.iterations() * kTweens);
}

void BM_Tween10k_Ours(benchmark::State& state) {
  Scene scene;
  auto& tweens = engine::Tweens::Of(scene.world);
  for (int i = 0; i < kTweens; ++i)
    tweens.LocalMove(*scene.nodes[i], scene.ends[i], scene.durations[i])
        .SetEase(engine::Ease::OutQuad)
        .SetLoops(-1, engine::LoopType::Yoyo);
  for (int i = 0; i < 10; ++i) tweens.Update(kFrame, kFrame);  // every tween has started
  const std::size_t before = bench::Allocations();
  for (auto _ : state) {
    tweens.Update(kFrame, kFrame);
    benchmark::ClobberMemory();
  }
  ReportAllocations(state, before);
  state.counters["active"] = tweens.ActiveCount();
}
BENCHMARK(BM_Tween10k_Ours)->Unit(benchmark::kMicrosecond);

void BM_Tween10k_Tweeny(benchmark::State& state) {
  Scene scene;
  using T = tweeny::tween<float, float, float>;
  std::vector<T> tw;
  tw.reserve(kTweens);
  for (int i = 0; i < kTweens; ++i) {
    const engine::Vec3 a = scene.nodes[i]->localPosition();
    const engine::Vec3 b = scene.ends[i];
    // tweeny counts whole time units: microseconds keep a frame's length exact enough.
    tw.push_back(tweeny::from(a.x, a.y, a.z)
                     .to(b.x, b.y, b.z)
                     .during(static_cast<std::uint32_t>(scene.durations[i] * 1e6f))
                     .via(tweeny::easing::quadraticOut));
  }
  const auto frameUs = static_cast<std::int32_t>(kFrame * 1e6f);
  auto frame = [&] {
    for (int i = 0; i < kTweens; ++i) {
      T& t = tw[i];
      const auto& v = t.step(frameUs);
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
  ReportAllocations(state, before);
}
BENCHMARK(BM_Tween10k_Tweeny)->Unit(benchmark::kMicrosecond);

// Churn: every frame 100 of the 10,000 endless tweens are killed and 100 new ones start (with
// an id and a kill callback). Once the pool has grown, this allocates nothing either.
void BM_TweenChurn10k_Ours(benchmark::State& state) {
  Scene scene;
  auto& tweens = engine::Tweens::Of(scene.world);
  std::vector<engine::Tween> handles(kTweens);
  int kills = 0;
  auto start = [&](int i) {
    handles[i] = tweens.LocalMove(*scene.nodes[i], scene.ends[i], scene.durations[i])
                     .SetLoops(-1, engine::LoopType::Yoyo)
                     .SetId("Bill")
                     .OnKill([&kills] { ++kills; });
  };
  for (int i = 0; i < kTweens; ++i) start(i);
  int next = 0;
  auto frame = [&] {
    for (int k = 0; k < 100; ++k) {
      handles[next].Kill();
      start(next);
      next = (next + 1) % kTweens;
    }
    tweens.Update(kFrame, kFrame);
  };
  for (int i = 0; i < 200; ++i) frame();
  const std::size_t before = bench::Allocations();
  for (auto _ : state) {
    frame();
    benchmark::ClobberMemory();
  }
  ReportAllocations(state, before);
  state.counters["pool"] = static_cast<double>(tweens.PoolCapacity());
  state.counters["active"] = tweens.ActiveCount();
  benchmark::DoNotOptimize(kills);
}
BENCHMARK(BM_TweenChurn10k_Ours)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
