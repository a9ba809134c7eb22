#pragma once
// The seam between Window and the module that talks to GLFW (engine_window_glfw.so, built
// beside the executables): GLFW and the X11 or Wayland libraries under it are mapped only when
// a window is first opened, never in a headless run. The module holds the GLFW window and
// reports its input with GLFW's own codes; Window turns them into the world's input. Both sides
// are built from this tree at the same time; the version refuses a stale module.
#include <functional>
#include <memory>
#include <string>

#include "engine/backends/glfw/glfw_window.h"

namespace engine::glfw::module {

inline constexpr int kVersion = 1;
/// The module's file name, looked for beside the executable.
inline constexpr const char* kFileName = "engine_window_glfw.so";
/// The name of the module's Entry.
inline constexpr const char* kEntryName = "engine_window_module_entry";

/// What the window reports, with GLFW's codes (GLFW_MOUSE_BUTTON_*, GLFW_KEY_*, GLFW_PRESS...),
/// from inside PollEvents or WaitEvents.
struct Events {
  std::function<void(int button, int action)> mouseButton;
  std::function<void()> cursorMoved;
  std::function<void(int key, int action)> key;
  std::function<void(bool iconified)> iconified;
};

/// One GLFW window with its OpenGL ES context; each operation is GLFW's of the like name.
class NativeWindow {
 public:
  /// Destroys the window (GLFW is terminated with the last one).
  virtual ~NativeWindow() = default;
  virtual void MakeContextCurrent() = 0;
  virtual void PollEvents() = 0;
  virtual void WaitEvents(double seconds) = 0;
  virtual void SwapBuffers() = 0;
  virtual bool shouldClose() const = 0;
  virtual bool iconified() const = 0;
  virtual void framebufferSize(int& width, int& height) const = 0;
  virtual void windowSize(int& width, int& height) const = 0;
  virtual void cursorPos(double& x, double& y) const = 0;
};

/// What the module exports under kEntryName.
struct Entry {
  int version;
  /// Opens the window with its context current on this thread and the swap interval set;
  /// nullptr with `error` set when there is no display or no OpenGL ES 3.0.
  std::unique_ptr<NativeWindow> (*open)(const WindowOptions& options, Events events,
                                        std::string& error);
};

}  // namespace engine::glfw::module
