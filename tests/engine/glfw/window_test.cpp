// The window's pure parts (coordinates, keys) and its failure without a display. Opening a
// real window needs a display: that case runs only when DUEL_WINDOW_TEST=1 (for example under
// xvfb-run), so the suite never depends on one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/backends/glfw/glfw_window.h"
#include "engine/core/camera.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"

namespace {

using engine::Key;
using engine::Vec2;
using engine::glfw::Window;

TEST(Window, CursorBecomesBottomLeftFramebufferPixels) {
  struct Case {
    const char* name;
    double x, y;
    int ww, wh, fw, fh;
    Vec2 expected;
  };
  const Case cases[] = {
      {"top-left corner", 0, 0, 540, 960, 540, 960, {0, 960}},
      {"bottom-right corner", 540, 960, 540, 960, 540, 960, {540, 0}},
      {"middle", 270, 480, 540, 960, 540, 960, {270, 480}},
      {"high-DPI framebuffer twice the window", 100, 100, 540, 960, 1080, 1920, {200, 1720}},
      {"window of no size", 5, 5, 0, 0, 0, 0, {5, -5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Vec2 p = Window::ToScreen(c.x, c.y, c.ww, c.wh, c.fw, c.fh);
    EXPECT_FLOAT_EQ(p.x, c.expected.x);
    EXPECT_FLOAT_EQ(p.y, c.expected.y);
  }
}

TEST(Window, KeysMapToEngineKeys) {
  // GLFW key codes are ASCII for letters, digits and space.
  EXPECT_EQ(Window::MapKey('A'), Key::A);
  EXPECT_EQ(Window::MapKey('R'), Key::R);
  EXPECT_EQ(Window::MapKey('Z'), Key::Z);
  EXPECT_EQ(Window::MapKey('0'), Key::Num0);
  EXPECT_EQ(Window::MapKey('9'), Key::Num9);
  EXPECT_EQ(Window::MapKey(' '), Key::Space);
  EXPECT_EQ(Window::MapKey(256), Key::Escape);  // GLFW_KEY_ESCAPE
  EXPECT_EQ(Window::MapKey(265), Key::Up);      // GLFW_KEY_UP
  EXPECT_EQ(Window::MapKey(290), Key::None);    // GLFW_KEY_F1: no use in the game
}

// Takes a variable out of the environment for the scope and puts it back afterwards.
class Unset {
 public:
  explicit Unset(const char* name) : name_(name) {
    if (const char* v = std::getenv(name)) old_ = v;
    unsetenv(name);
  }
  ~Unset() {
    if (old_) setenv(name_, old_->c_str(), 1);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(Window, WithoutADisplayOpeningFailsWithAReason) {
  Unset display("DISPLAY"), wayland("WAYLAND_DISPLAY");
  std::string error;
  auto w = Window::Open({}, error);
  EXPECT_EQ(w, nullptr);
  EXPECT_FALSE(error.empty());
}

TEST(Window, OpensDrawsAndReportsItsSize) {
  const char* on = std::getenv("DUEL_WINDOW_TEST");
  if (!on || std::string(on) != "1") GTEST_SKIP() << "set DUEL_WINDOW_TEST=1 with a display";
  std::string error;
  auto window = Window::Open({.width = 180, .height = 320, .vsync = false}, error);
  ASSERT_NE(window, nullptr) << error;
  engine::World world;
  auto& cam = world.CreateObject("Camera").AddComponent<engine::Camera>();
  cam.node().SetPosition({0, 0, -5});
  cam.backgroundColor = engine::Color::Blue();
  world.CreateObject("Box").AddComponent<engine::MeshRenderer>(
      engine::Mesh::Box(), std::make_shared<engine::Material>(engine::Color::Red(), true));
  window->Attach(world);
  EXPECT_EQ(world.screen().width, window->framebufferWidth());
  EXPECT_EQ(world.screen().height, window->framebufferHeight());
  world.Step(1.0f / 60);
  engine::Bitmap frame;
  ASSERT_TRUE(window->backend().ReadPixels(frame));
  EXPECT_EQ(frame.width(), world.screen().width);
  engine::Rgba8 c = frame.At(frame.width() / 2, frame.height() / 2);
  EXPECT_GT(c.r, 200);
  EXPECT_LT(c.b, 50);
  EXPECT_GT(frame.At(2, 2).b, 200);
  window->Present();

  long frames = engine::glfw::RunWindowLoop(
      world, *window, {.onFrame = [](engine::World& w) { return w.time().frameCount < 5; }});
  EXPECT_EQ(frames, 4);
  window->Detach();
}

}  // namespace
