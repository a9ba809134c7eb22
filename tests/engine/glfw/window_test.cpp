// The window's pure parts (coordinates, keys) and its failure without a display. Opening a
// real window needs a display and is not part of the suite.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/backends/glfw/glfw_window.h"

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

TEST(Window, WithoutADisplayOpeningFailsWithAReason) {
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  std::string error;
  auto w = Window::Open({}, error);
  EXPECT_EQ(w, nullptr);
  EXPECT_FALSE(error.empty());
}

}  // namespace
