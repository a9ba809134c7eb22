// The analytics fan-out: one LogEvent with five parameters reaching every service (Firebase,
// Google Analytics v4, Facebook, GameAnalytics; AppsFlyer has no share of a plain event), each
// call recorded as a JSON line by the clients' background writer. Heap allocations are counted
// by replacing the global operator new, so the steady-state figure per event is exact (it
// includes the writer thread's, which has none once its buffers have grown).
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "bench/alloc_counter.h"
#include "engine/core/world.h"
#include "sdk/services/analytics_recorder.h"
#include "sdk/analytics/analytics_manager.h"
#include "sdk/analytics/google_analytics_v4.h"
#include "sdk/base/managers.h"
#include "sdk/storage/storage_manager_base.h"

namespace {

using engine::services::AnalyticsRecorder;
using engine::services::AnalyticsService;
using TessalySDKSlim::AnalyticsManager;

// Events between two flushes: the queues (1 MiB per service) never fill, so no call is dropped
// and every one costs what it costs in the game.
constexpr int kFlushEvery = 2000;

// The SDK's managers with every analytics service on and ready, in a world on a fresh folder.
struct Scene {
  std::filesystem::path folder;
  std::unique_ptr<engine::World> world;
  AnalyticsManager* analytics = nullptr;
  std::vector<TessalySDKSlim::kv> params;

  explicit Scene(bool logOn) {
    folder =
        std::filesystem::temp_directory_path() / ("bench_analytics-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    engine::WorldOptions options;
    options.persistentDataPath = folder;
    world = std::make_unique<engine::World>(options);
    world->BuildBatch([&] {
      auto& root = world->CreateObject("Managers");
      root.AddComponent<TessalySDKSlim::Managers>();
      world->CreateObject("Store", &root.node()).AddComponent<TessalySDKSlim::StorageManagerBase>();
      world->CreateObject("GAv4").AddComponent<TessalySDKSlim::GoogleAnalyticsV4>();
      analytics = &world->CreateObject("Analytics", &root.node()).AddComponent<AnalyticsManager>();
    });
    // Firebase's check and Facebook's initialisation complete in the next frames.
    for (int i = 0; i < 5; ++i) world->Step(1.0f / 60.0f);
    // A release build has the debug switch off; "log on" shows what a debug build pays.
    world->log().SetEnabled(logOn);
    params = {analytics->kv("Item", "revolver_gold"), analytics->kv("Price", 250),
              analytics->kv("Discount", 0.15), analytics->kv("Currency", "coins"),
              analytics->kv("Level", 12)};
  }
  ~Scene() {
    world.reset();
    std::filesystem::remove_all(folder);
  }
};

// Runs `event` once per iteration; every kFlushEvery events the queues are written out with
// the clock stopped. Allocations made while flushing (the benchmark's own pause bookkeeping)
// are left out of the per-event figure; the writer thread's, made while events run, are in.
template <class Event>
void Run(benchmark::State& state, Scene& scene, Event&& event) {
  AnalyticsRecorder& recorder = scene.world->Service<AnalyticsRecorder>();
  // Warm-up: every reused buffer, the record queues included, grows to its size.
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < kFlushEvery; ++i) event();
    recorder.Flush();
  }

  int sinceFlush = 0;
  std::size_t outside = 0;
  const std::size_t before = bench::Allocations();
  for (auto _ : state) {
    event();
    if (++sinceFlush == kFlushEvery) {
      const std::size_t pausedAt = bench::Allocations();
      state.PauseTiming();
      recorder.Flush();
      sinceFlush = 0;
      state.ResumeTiming();
      outside += bench::Allocations() - pausedAt;
    }
  }
  const double events = static_cast<double>(state.iterations());
  state.counters["allocs/event"] =
      static_cast<double>(bench::Allocations() - before - outside) / (events > 0 ? events : 1);
  std::uint64_t dropped = 0;
  for (AnalyticsService s : {AnalyticsService::Firebase, AnalyticsService::GoogleAnalytics,
                             AnalyticsService::Facebook, AnalyticsService::GameAnalytics})
    dropped += recorder.dropped(s);
  state.counters["dropped"] = static_cast<double>(dropped);
  state.SetItemsProcessed(state.iterations());
}

void BM_LogEvent5Params_AllServices(benchmark::State& state) {
  Scene scene(false);
  Run(state, scene, [&] { scene.analytics->LogEvent("Shop", "Buy", "Coins", 3, scene.params); });
}
BENCHMARK(BM_LogEvent5Params_AllServices);

void BM_LogEvent5Params_AllServices_LogOn(benchmark::State& state) {
  Scene scene(true);
  Run(state, scene, [&] { scene.analytics->LogEvent("Shop", "Buy", "Coins", 3, scene.params); });
}
BENCHMARK(BM_LogEvent5Params_AllServices_LogOn);

// A level event: the manager fills its reused parameter records from the store, then fans out.
void BM_LevelStarted_AllServices(benchmark::State& state) {
  Scene scene(false);
  Run(state, scene, [&] { scene.analytics->LevelStarted(); });
}
BENCHMARK(BM_LevelStarted_AllServices);

}  // namespace

BENCHMARK_MAIN();
