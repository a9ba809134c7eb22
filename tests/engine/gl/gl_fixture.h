#pragma once
// Renders a test world through the real GL backend on an offscreen EGL context and reads the
// frame back. Skips (with the reason) on a machine without EGL / OpenGL ES 3.0.
#include <memory>
#include <string>

#include "engine/backends/gl/offscreen.h"
#include "engine/core/camera.h"
#include "engine/core/scene_object.h"
#include "engine/render/bitmap.h"
#include "support/harness.h"

namespace gltest {

inline bool Near(engine::Rgba8 a, engine::Rgba8 b, int tolerance = 6) {
  auto d = [](std::uint8_t x, std::uint8_t y) { return std::abs(int(x) - int(y)); };
  return d(a.r, b.r) <= tolerance && d(a.g, b.g) <= tolerance && d(a.b, b.b) <= tolerance;
}

inline std::string Str(engine::Rgba8 c) {
  return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
         std::to_string(c.a) + ")";
}

class GlTest : public support::TestWorld {
 protected:
  static constexpr engine::Rgba8 kBackground{0, 0, 255, 255};

  void SetUp() override {
    std::string error;
    renderer.reset();
    // No multisampling: edges stay crisp, so pixel checks near them are exact. Every frame is
    // checked for GL errors, as a debug build does.
    renderer = engine::gl::OffscreenRenderer::Create(
        error, {.offscreen = true, .samples = 1, .checkErrors = true});
    if (!renderer) GTEST_SKIP() << "no offscreen OpenGL ES 3.0 on this machine: " << error;
    SetScreen(64, 64);
    renderer->Attach(*world);
  }

  void SetScreen(int w, int h) {
    world->screen().width = w;
    world->screen().height = h;
  }

  /// A camera at (0, 0, -5) looking along +Z with a blue background.
  engine::Camera& MakeCamera(bool orthographic = false) {
    auto& o = world->CreateObject("Main Camera");
    o.tag = "MainCamera";
    o.node().SetPosition({0, 0, -5});
    auto& cam = o.AddComponent<engine::Camera>();
    cam.orthographic = orthographic;
    cam.orthographicSize = 2;
    cam.backgroundColor = kBackground.ToColor();
    return cam;
  }

  /// Runs one frame and returns what it drew.
  engine::Bitmap Frame() {
    Step();
    engine::Bitmap img;
    EXPECT_TRUE(renderer->ReadFrame(img));
    std::string err = renderer->backend().TakeError();
    EXPECT_EQ(err, "");
    return img;
  }

  engine::Rgba8 Centre(const engine::Bitmap& img) {
    return img.At(img.width() / 2, img.height() / 2);
  }

  std::unique_ptr<engine::gl::OffscreenRenderer> renderer;
};

}  // namespace gltest
