// The window module (glfw_module.h): the GLFW window and its OpenGL ES context, built into
// engine_window_glfw.so.
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <algorithm>

#include "engine/backends/glfw/glfw_module.h"
#include "engine/media/module_loader.h"

namespace engine::glfw {
namespace {

// Counts GlfwWindow objects, so one whose Open failed is included until it is destroyed.
int g_windows = 0;  // open windows; GLFW is terminated with the last one
std::string g_lastError;

// Keeps GLFW's message for Open to append to its own error. A newer error replaces the older one,
// and a null text is stored as an empty one.
void OnGlfwError(int code, const char* text) {
  g_lastError = "GLFW error " + std::to_string(code) + ": " + (text ? text : "");
}

class GlfwWindow final : public module::NativeWindow {
 public:
  // The count rises in the constructor, not in Open, so that the destructor's decrement matches it
  // even when no window was created.
  explicit GlfwWindow(module::Events events) : events_(std::move(events)) { ++g_windows; }
  ~GlfwWindow() override {
    if (window_) glfwDestroyWindow(window_);
    if (--g_windows == 0) glfwTerminate();
  }
  GlfwWindow(const GlfwWindow&) = delete;
  GlfwWindow& operator=(const GlfwWindow&) = delete;

  // Tries two context APIs in turn and installs the callbacks only once a window exists. On
  // failure window_ stays null, so the destructor has no window to destroy but still lowers the
  // count.
  bool Open(const WindowOptions& options, std::string& error) {
    auto tryOpen = [&](int creationApi) {
      // Hints persist between glfwCreateWindow calls, so each attempt starts again from the
      // defaults.
      glfwDefaultWindowHints();
      glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
      glfwWindowHint(GLFW_CONTEXT_CREATION_API, creationApi);
      glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
      glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
      glfwWindowHint(GLFW_RESIZABLE, options.resizable ? GLFW_TRUE : GLFW_FALSE);
      // A negative sample count becomes 0, which means no multisampling; passed on unchanged, -1
      // would mean "don't care" to GLFW.
      glfwWindowHint(GLFW_SAMPLES, std::max(options.samples, 0));
      return glfwCreateWindow(std::max(options.width, 1), std::max(options.height, 1),
                              options.title.c_str(), nullptr, nullptr);
    };
    // EGL gives OpenGL ES on every Mesa desktop; the native API is the fallback.
    window_ = tryOpen(GLFW_EGL_CONTEXT_API);
    if (!window_) window_ = tryOpen(GLFW_NATIVE_CONTEXT_API);
    if (!window_) {
      error = "cannot open a window with OpenGL ES 3.0" +
              (g_lastError.empty() ? std::string() : ": " + g_lastError);
      return false;
    }
    // GLFW's callbacks are plain function pointers and the lambdas below can capture nothing, so
    // they find this object through the user pointer.
    glfwSetWindowUserPointer(window_, this);
    glfwMakeContextCurrent(window_);
    // The swap interval applies to the current context, so this has to follow
    // glfwMakeContextCurrent.
    glfwSwapInterval(options.vsync ? 1 : 0);
    glfwSetMouseButtonCallback(window_, [](GLFWwindow* w, int button, int action, int) {
      if (auto* self = Self(w); self && self->events_.mouseButton)
        self->events_.mouseButton(button, action);
    });
    glfwSetCursorPosCallback(window_, [](GLFWwindow* w, double, double) {
      if (auto* self = Self(w); self && self->events_.cursorMoved) self->events_.cursorMoved();
    });
    glfwSetKeyCallback(window_, [](GLFWwindow* w, int key, int, int action, int) {
      if (auto* self = Self(w); self && self->events_.key) self->events_.key(key, action);
    });
    glfwSetWindowIconifyCallback(window_, [](GLFWwindow* w, int iconified) {
      if (auto* self = Self(w); self && self->events_.iconified)
        self->events_.iconified(iconified != 0);
    });
    return true;
  }

  void MakeContextCurrent() override { glfwMakeContextCurrent(window_); }
  // GLFW handles events for the whole process, so callbacks of other open windows run from here
  // too.
  void PollEvents() override { glfwPollEvents(); }
  void WaitEvents(double seconds) override { glfwWaitEventsTimeout(seconds); }
  void SwapBuffers() override { glfwSwapBuffers(window_); }
  bool shouldClose() const override { return glfwWindowShouldClose(window_) != 0; }
  bool iconified() const override { return glfwGetWindowAttrib(window_, GLFW_ICONIFIED) != 0; }
  void framebufferSize(int& width, int& height) const override {
    glfwGetFramebufferSize(window_, &width, &height);
  }
  void windowSize(int& width, int& height) const override {
    glfwGetWindowSize(window_, &width, &height);
  }
  void cursorPos(double& x, double& y) const override { glfwGetCursorPos(window_, &x, &y); }

 private:
  static GlfwWindow* Self(GLFWwindow* w) {
    return static_cast<GlfwWindow*>(glfwGetWindowUserPointer(w));
  }

  module::Events events_;
  GLFWwindow* window_ = nullptr;  // owned: destroyed with glfwDestroyWindow
};

std::unique_ptr<module::NativeWindow> Open(const WindowOptions& options, module::Events events,
                                           std::string& error) {
  // Installed before glfwInit, so that a failed start also leaves a message; the text is cleared
  // next so that an error from an earlier call is not reported again.
  glfwSetErrorCallback(OnGlfwError);
  g_lastError.clear();
  if (g_windows == 0 && !glfwInit()) {
    error = "cannot start GLFW (no display?)" + (g_lastError.empty() ? "" : ": " + g_lastError);
    return nullptr;
  }
  // From here the window's destructor balances glfwInit.
  auto w = std::make_unique<GlfwWindow>(std::move(events));
  // Returning here destroys w, which lowers g_windows and terminates GLFW if no other window is
  // left; the next Open then initialises it again.
  if (!w->Open(options, error)) return nullptr;
  return w;
}

}  // namespace
}  // namespace engine::glfw

/// The module's one export, found by name when the module is loaded.
ENGINE_MODULE_ENTRY const engine::glfw::module::Entry engine_window_module_entry = {
    engine::glfw::module::kVersion, &engine::glfw::Open};
