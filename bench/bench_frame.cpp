// One frame of the duel: the real game scene played by the autoplay bot, stepped in frames of
// 1/60 s. Every case runs the same 3,600 frames (a simulated minute from the tap-to-start
// screen: bets, countdowns, duels with ragdolls, results, claims), so the time per frame is an
// average over a whole level's mix, the same frames in every case. The logic and collection
// cases run at a table of three and of four (the argument "seats"):
//   Logic    the world's step (input, fixed steps with Bullet, routines, tweens, animation,
//            particles, UI layout, audio mix) and the bot, with no renderer
//   Collect  the same plus the render system gathering cameras, meshes, particles and the UI's
//            draw list for a backend that draws nothing
//   Gl       the whole frame through the OpenGL ES backend into a 540x960 offscreen target,
//            read back so that the frame is really finished (software GL here, so the GPU's
//            work is done on the CPU too). Without EGL the case reports an error.
// The logic and collection cases count the heap allocations of every frame (global operator
// new is replaced in this program): `allocs` is the mean per frame, `allocs_steady` the mean
// over the steady frames, those in which no object or component was made or freed (level
// loads, bursts and flying bills make and free objects), and `steady_allocating` the share of
// steady frames that allocated at all. With BENCH_FRAME_TRACE set, every allocation of a timed
// frame writes its call stack to stderr, and each frame ends with a line "== frame N steady S".
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/alloc_counter.h"

#include "game/automation/autoplay_bot.h"
#include "game/automation/autoplay_plan.h"
#include "game/scenes/content.h"
#include "engine/backends/gl/offscreen.h"
#include "engine/core/world.h"
#include "engine/render/render_system.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFrames = 3600;

struct NullBackend : engine::RenderBackend {
  std::size_t items = 0;
  bool BeginFrame(int, int, engine::Color) override { return true; }
  void DrawMeshes(const engine::CameraView&, const engine::Lighting&,
                  std::span<const engine::MeshDraw> m) override {
    items += m.size();
  }
  void DrawParticles(const engine::CameraView&, std::span<const engine::ParticleQuad> p) override {
    items += p.size();
  }
  void DrawUi(std::span<const engine::UiVertex> v, std::span<const engine::UiBatch>) override {
    items += v.size();
  }
  void EndFrame() override {}
  bool ReadPixels(engine::Bitmap&) override { return false; }
};

// A game on a fresh data folder, past the loading and splash screens, with the bot playing
// level after level.
struct Game {
  std::filesystem::path folder;
  std::unique_ptr<engine::World> world;
  std::unique_ptr<content::AutoplayBot> bot;

  explicit Game(const char* name, int seats = 3) {
    folder = std::filesystem::temp_directory_path() /
             (std::string(name) + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    engine::WorldOptions options;
    options.persistentDataPath = folder;
    options.dataPath = BENCH_CONTENT_DIR;
    world = std::make_unique<engine::World>(options);
    world->screen().width = 540;
    world->screen().height = 960;
    world->log().SetEnabled(false);
    content::RegisterContent(*world);
    world->LoadScene(content::names::kStartScene);
    content::AutoplayPlan play;
    std::string error;
    content::ParseAutoplayPlan("levels=1000,table=" + std::to_string(seats) + ",shoot=random", play,
                               error);
    bot = std::make_unique<content::AutoplayBot>(*world, play, 1);
    // Through the loading screen and the splash (0.45 s) and on to where the timed frames have
    // always begun: 1.8 s after the splash was gone.
    for (int i = 0; i < static_cast<int>(60 * 2.25); ++i) Frame();
  }
  ~Game() {
    world.reset();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  void Frame() {
    world->Step(kFrame);
    bot->Tick();
  }
};

// Per frame: its allocations, and whether it made or freed an object or component.
struct AllocationLog {
  std::vector<std::size_t> counts;
  std::vector<bool> steady;
  bool trace = std::getenv("BENCH_FRAME_TRACE") != nullptr;
  AllocationLog() {
    counts.reserve(kFrames + 16);
    steady.reserve(kFrames + 16);
  }
  void Frame(Game& game) {
    const std::uint64_t content = game.world->contentVersion();
    const std::size_t before = bench::Allocations();
    if (trace) bench::TraceAllocations(true);
    game.Frame();
    if (trace) bench::TraceAllocations(false);
    counts.push_back(bench::Allocations() - before);
    steady.push_back(game.world->contentVersion() == content);
    if (trace)
      std::fprintf(stderr, "== frame %zu steady %d allocations %zu\n", counts.size(),
                   steady.back() ? 1 : 0, counts.back());
  }
  void Report(benchmark::State& state) const {
    double all = 0, steadyAllocs = 0, steadyFrames = 0, allocating = 0;
    for (std::size_t i = 0; i < counts.size(); ++i) {
      all += static_cast<double>(counts[i]);
      if (!steady[i]) continue;
      steadyFrames += 1;
      steadyAllocs += static_cast<double>(counts[i]);
      if (counts[i] > 0) allocating += 1;
    }
    const double frames = std::max<double>(1, static_cast<double>(counts.size()));
    state.counters["allocs"] = all / frames;
    state.counters["allocs_steady"] = steadyFrames > 0 ? steadyAllocs / steadyFrames : 0;
    state.counters["steady_frames"] = steadyFrames / frames;
    state.counters["steady_allocating"] = steadyFrames > 0 ? allocating / steadyFrames : 0;
  }
};

void BM_DuelFrameLogic(benchmark::State& state) {
  Game game("bench_frame_logic", static_cast<int>(state.range(0)));
  AllocationLog allocations;
  for (auto _ : state) allocations.Frame(game);
  state.counters["levels"] = game.bot->levelsFinished();
  allocations.Report(state);
}
BENCHMARK(BM_DuelFrameLogic)
    ->ArgName("seats")
    ->Arg(3)
    ->Arg(4)
    ->Iterations(kFrames)
    ->Unit(benchmark::kMicrosecond);

void BM_DuelFrameCollect(benchmark::State& state) {
  Game game("bench_frame_collect", static_cast<int>(state.range(0)));
  auto backend = std::make_shared<NullBackend>();
  game.world->Service<engine::RenderSystem>().SetBackend(backend);
  AllocationLog allocations;
  for (auto _ : state) allocations.Frame(game);
  allocations.Report(state);
  state.counters["items"] =
      static_cast<double>(backend->items) / static_cast<double>(state.iterations());
  game.world->Service<engine::RenderSystem>().SetBackend(nullptr);
}
BENCHMARK(BM_DuelFrameCollect)
    ->ArgName("seats")
    ->Arg(3)
    ->Arg(4)
    ->Iterations(kFrames)
    ->Unit(benchmark::kMicrosecond);

void BM_DuelFrameGl(benchmark::State& state) {
  std::string error;
  const int samples = static_cast<int>(state.range(0));
  auto offscreen =
      engine::gl::OffscreenRenderer::Create(error, {.offscreen = true, .samples = samples});
  if (!offscreen) {
    state.SkipWithError(("no offscreen OpenGL ES: " + error).c_str());
    return;
  }
  Game game("bench_frame_gl");
  offscreen->Attach(*game.world);
  engine::Bitmap frame;
  for (auto _ : state) {
    game.Frame();
    offscreen->ReadFrame(frame);  // waits for the GPU, so the frame is really done
  }
  offscreen->Detach(*game.world);
}
// Wall time: the software rasteriser draws on threads of its own. The argument is the
// multisampling of the target (4 as the game's frames use, 1 for none).
BENCHMARK(BM_DuelFrameGl)
    ->ArgName("samples")
    ->Arg(4)
    ->Arg(1)
    ->Iterations(kFrames)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
