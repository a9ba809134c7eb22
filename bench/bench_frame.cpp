// One frame of a duel-sized scene: 200 meshes, 40 UI images and 12 texts, with a particle
// burst. "Collect" is the render system's own work (a backend that draws nothing), "Gl" the
// whole frame through the OpenGL ES backend into a 540x960 offscreen target (software GL here,
// so it measures the CPU side of the driver too). Without EGL the GL case reports an error.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/anim/particle_system.h"
#include "engine/backends/gl/offscreen.h"
#include "engine/core/camera.h"
#include "engine/core/world.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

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

void BuildScene(engine::World& world) {
  using namespace engine;
  world.screen().width = 540;
  world.screen().height = 960;
  auto& cam = world.CreateObject("Main Camera").AddComponent<Camera>();
  cam.node().SetPosition({0, 6, -10});
  cam.node().LookAt({0, 0, 0});
  auto& sun = world.CreateObject("Sun");
  sun.node().SetEulerAngles({50, 30, 0});
  sun.AddComponent<Light>();
  std::shared_ptr<Mesh> meshes[] = {Mesh::Box(), Mesh::Sphere(), Mesh::Capsule(), Mesh::Cylinder()};
  for (int i = 0; i < 200; ++i) {
    auto& o = world.CreateObject("Prop");
    o.node().SetPosition({static_cast<float>(i % 20) - 10, 0, static_cast<float>(i / 20) - 5});
    o.node().SetLocalScale({0.4f, 0.4f, 0.4f});
    o.AddComponent<MeshRenderer>(meshes[i % 4],
                                 std::make_shared<Material>(Color(0.8f, 0.3f, 0.2f)));
  }
  auto& fx = world.CreateObject("Smoke").AddComponent<ParticleSystem>();
  fx.main.startLifetime = 100;
  fx.emission.rateOverTime = 0;
  fx.Emit(100);
  auto& canvas = world.CreateObject("Canvas").AddComponent<Canvas>();
  for (int i = 0; i < 40; ++i) {
    auto& rt = CreateRect(world, "Bill", &canvas.node());
    rt.SetSizeDelta({60, 30});
    rt.SetAnchoredPosition({static_cast<float>(i * 5), static_cast<float>(i * 7)});
    auto& img = rt.sceneObject().AddComponent<Image>();
    img.SetType(Image::Type::Filled);
    img.SetFillAmount(0.75f);
  }
  for (int i = 0; i < 12; ++i) {
    auto& rt = CreateRect(world, "Label", &canvas.node());
    rt.SetSizeDelta({400, 60});
    rt.SetAnchoredPosition({0, static_cast<float>(i * 60 - 300)});
    auto& t = rt.sceneObject().AddComponent<Text>();
    t.SetText("ROUND " + std::to_string(i + 1) + "  $" + std::to_string(1000 * i));
    t.SetFontSize(40);
  }
}

void BM_FrameCollect(benchmark::State& state) {
  engine::World world;
  BuildScene(world);
  auto backend = std::make_shared<NullBackend>();
  world.Service<engine::RenderSystem>().SetBackend(backend);
  world.Step(kFrame);  // loads the font, warms the caches
  for (auto _ : state) world.Step(kFrame);
  state.counters["items"] =
      static_cast<double>(backend->items) / static_cast<double>(state.iterations() + 1);
}
BENCHMARK(BM_FrameCollect)->Unit(benchmark::kMicrosecond);

void BM_FrameGl(benchmark::State& state) {
  std::string error;
  auto offscreen = engine::gl::OffscreenRenderer::Create(error, {.offscreen = true, .samples = 4});
  if (!offscreen) {
    state.SkipWithError(("no offscreen OpenGL ES: " + error).c_str());
    return;
  }
  engine::World world;
  BuildScene(world);
  offscreen->Attach(world);
  world.Step(kFrame);
  engine::Bitmap frame;
  for (auto _ : state) {
    world.Step(kFrame);
    offscreen->ReadFrame(frame);  // waits for the GPU, so the frame is really done
  }
}
BENCHMARK(BM_FrameGl)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
