#pragma once
// The desktop window: a resizable portrait window with an OpenGL ES 3.0 context (GLFW), the
// GL backend drawing into it, and the mouse acting as a touch (press, drag, release) on the
// attached world's Input. Screen positions follow the engine's convention: framebuffer pixels
// with the origin at the bottom-left. GLFW itself is a module (glfw_module.h) that the first
// Open loads, so that a program that never opens a window never maps it.
#include <functional>
#include <memory>
#include <string>

#include "engine/backends/gl/gl_backend.h"
#include "engine/core/math.h"
#include "engine/core/input.h"

namespace engine {
class World;
}

namespace engine::glfw {

namespace module {
class NativeWindow;
}

struct WindowOptions {
  int width = 540;  // window size in screen coordinates
  int height = 960;
  std::string title = "";  // the application names its window
  bool resizable = true;
  bool vsync = true;
  int samples = 4;  // multisampling of the window's framebuffer
};

class Window {
 public:
  /// Opens the window and its context (current on this thread); nullptr with `error` set when
  /// there is no display or no OpenGL ES 3.0.
  static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Sends this window's input, size and frames to `world` (which must outlive the window or
  /// be detached first).
  void Attach(World& world);
  void Detach();

  /// Handles pending window events (input, resize, close).
  void PollEvents();
  /// Waits for an event at most `seconds` (used while minimised).
  void WaitEvents(double seconds);
  /// Shows the frame drawn since the last call.
  void Present();
  bool shouldClose() const;
  bool minimised() const;
  /// Writes the framebuffer size into the attached world's screen.
  void SyncScreen();

  int framebufferWidth() const;
  int framebufferHeight() const;
  gl::GlBackend& backend() { return *backend_; }

  /// Window coordinates (origin top-left, screen coordinates) to engine screen pixels.
  static Vec2 ToScreen(double x, double y, int windowW, int windowH, int fbW, int fbH);
  /// The engine key for a GLFW key code (Key::None when the game has no use for it).
  static Key MapKey(int glfwKey);

 private:
  Window() = default;
  void OnMouseButton(int button, int action);
  void OnCursor();
  void OnKey(int key, int action);
  void OnIconify(bool iconified);
  Vec2 CursorScreen() const;

  std::unique_ptr<module::NativeWindow> native_;
  std::shared_ptr<gl::GlBackend> backend_;
  World* world_ = nullptr;  // not owned
  bool pressed_ = false;
};

struct LoopOptions {
  /// Longest frame fed to the world (a stall does not make the game jump ahead).
  float maxFrameDt = 0.1f;
  /// Called after every frame; return false to stop.
  std::function<bool(World&)> onFrame;
};

/// Steps `world` in real time, drawing into the window, until the window is closed (the world
/// then quits) or the world quits. Honours time().targetFrameRate. Returns the frames run.
long RunWindowLoop(World& world, Window& window, const LoopOptions& options = {});

}  // namespace engine::glfw
