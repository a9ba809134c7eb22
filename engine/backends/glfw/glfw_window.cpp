/*
 * Opens a GLFW window with an OpenGL ES context, turns its events into a world's input and shows
 * the frames that world draws. GLFW calls the static handlers while events are processed; each
 * finds its Window through the user pointer and ignores the event while no world is attached.
 * RunWindowLoop fixes the order of a turn: events, screen size, one world step, buffer swap. The
 * window count and the last error text are shared by all windows of the process.
 */
#include "engine/backends/glfw/glfw_window.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/core/world.h"
#include "engine/render/render_system.h"

namespace engine::glfw {

namespace {

int g_windows = 0;  // open windows; GLFW is terminated with the last one
// Written by the error callback and read by Open to explain a failure.
std::string g_lastError;

void OnGlfwError(int code, const char* text) {
  g_lastError = "GLFW error " + std::to_string(code) + ": " + (text ? text : "");
}

}  // namespace

// With a 540x960 window over a 1080x1920 framebuffer both scales are 2, so the cursor at (100,
// 200) becomes (200, 1920 - 400 = 1520). A window size of zero uses scale 1 instead of dividing by
// it.
Vec2 Window::ToScreen(double x, double y, int windowW, int windowH, int fbW, int fbH) {
  // The framebuffer can be larger than the window (high-DPI screens); scale, then flip y.
  double sx = windowW > 0 ? static_cast<double>(fbW) / windowW : 1.0;
  double sy = windowH > 0 ? static_cast<double>(fbH) / windowH : 1.0;
  return {static_cast<float>(x * sx), static_cast<float>(fbH - y * sy)};
}

// Letters and digits are mapped by their offset, which needs Key::A onwards and Key::Num0 onwards
// to run in the same unbroken order as GLFW's codes. GLFW_KEY_C is 2 past GLFW_KEY_A and gives the
// Key 2 past Key::A.
Key Window::MapKey(int k) {
  if (k >= GLFW_KEY_A && k <= GLFW_KEY_Z)
    return static_cast<Key>(static_cast<int>(Key::A) + (k - GLFW_KEY_A));
  if (k >= GLFW_KEY_0 && k <= GLFW_KEY_9)
    return static_cast<Key>(static_cast<int>(Key::Num0) + (k - GLFW_KEY_0));
  switch (k) {
    case GLFW_KEY_SPACE:
      return Key::Space;
    case GLFW_KEY_ENTER:
      return Key::Enter;
    case GLFW_KEY_KP_ENTER:
      return Key::Enter;
    case GLFW_KEY_ESCAPE:
      return Key::Escape;
    case GLFW_KEY_BACKSPACE:
      return Key::Backspace;
    case GLFW_KEY_TAB:
      return Key::Tab;
    case GLFW_KEY_LEFT:
      return Key::Left;
    case GLFW_KEY_RIGHT:
      return Key::Right;
    case GLFW_KEY_UP:
      return Key::Up;
    case GLFW_KEY_DOWN:
      return Key::Down;
    case GLFW_KEY_LEFT_SHIFT:
      return Key::LeftShift;
    case GLFW_KEY_RIGHT_SHIFT:
      return Key::RightShift;
    default:
      return Key::None;
  }
}

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
  // GLFW allows this before glfwInit, so a failed start can be explained too.
  glfwSetErrorCallback(OnGlfwError);
  g_lastError.clear();
  if (g_windows == 0 && !glfwInit()) {
    error = "cannot start GLFW (no display?)" + (g_lastError.empty() ? "" : ": " + g_lastError);
    return nullptr;
  }
  std::unique_ptr<Window> w(new Window());
  ++g_windows;  // from here the destructor balances glfwInit
  // Window hints persist between calls, so each attempt resets them before setting its own.
  auto tryOpen = [&](int creationApi) {
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_CREATION_API, creationApi);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_RESIZABLE, options.resizable ? GLFW_TRUE : GLFW_FALSE);
    glfwWindowHint(GLFW_SAMPLES, std::max(options.samples, 0));
    // GLFW rejects sizes that are not positive, hence the lower bound of 1.
    return glfwCreateWindow(std::max(options.width, 1), std::max(options.height, 1),
                            options.title.c_str(), nullptr, nullptr);
  };
  // EGL gives OpenGL ES on every Mesa desktop; the native API is the fallback.
  w->window_ = tryOpen(GLFW_EGL_CONTEXT_API);
  if (!w->window_) w->window_ = tryOpen(GLFW_NATIVE_CONTEXT_API);
  if (!w->window_) {
    error = "cannot open a window with OpenGL ES 3.0" +
            (g_lastError.empty() ? std::string() : ": " + g_lastError);
    // Returning destroys w, whose destructor takes the count back down and ends GLFW if this was
    // the only window.
    return nullptr;
  }
  // The pointer stays valid when the unique_ptr is returned, because the Window itself does not
  // move on the heap.
  glfwSetWindowUserPointer(w->window_, w.get());
  // The swap interval and the backend's shaders both belong to the current context, so this has to
  // come first.
  glfwMakeContextCurrent(w->window_);
  glfwSwapInterval(options.vsync ? 1 : 0);
  // Multisampling was already asked of the window's own framebuffer through GLFW_SAMPLES.
  std::unique_ptr<gl::GlBackend> backend =
      gl::GlBackend::Create({.offscreen = false, .samples = 1}, error);
  if (!backend) return nullptr;
  w->backend_ = std::move(backend);
  glfwSetMouseButtonCallback(w->window_, OnMouseButton);
  glfwSetCursorPosCallback(w->window_, OnCursor);
  glfwSetKeyCallback(w->window_, OnKey);
  glfwSetWindowIconifyCallback(w->window_, OnIconify);
  return w;
}

// Also runs for a window that failed to open, where only the count is balanced. Otherwise the GL
// objects must go before glfwDestroyWindow, which takes the context with it.
Window::~Window() {
  if (window_) {
    glfwMakeContextCurrent(window_);
    if (backend_) backend_->Release();
    glfwDestroyWindow(window_);
  }
  if (--g_windows == 0) glfwTerminate();
}

void Window::Attach(World& world) {
  world_ = &world;
  world.Service<RenderSystem>().SetBackend(backend_);
  // Gives the world the real framebuffer size before its first step.
  SyncScreen();
}

void Window::Detach() {
  if (!world_) return;
  if (auto* rs = world_->FindService<RenderSystem>(); rs && rs->backend() == backend_.get())
    rs->SetBackend(nullptr);
  world_ = nullptr;
}

void Window::PollEvents() {
  glfwPollEvents();
}
void Window::WaitEvents(double seconds) {
  glfwWaitEventsTimeout(seconds);
}
void Window::Present() {
  glfwSwapBuffers(window_);
}
bool Window::shouldClose() const {
  return glfwWindowShouldClose(window_) != 0;
}
bool Window::minimised() const {
  return glfwGetWindowAttrib(window_, GLFW_ICONIFIED) != 0;
}

int Window::framebufferWidth() const {
  int w = 0, h = 0;
  glfwGetFramebufferSize(window_, &w, &h);
  return w;
}
int Window::framebufferHeight() const {
  int w = 0, h = 0;
  glfwGetFramebufferSize(window_, &w, &h);
  return h;
}

void Window::SyncScreen() {
  if (!world_) return;
  int w = 0, h = 0;
  glfwGetFramebufferSize(window_, &w, &h);
  // A minimised window can report a framebuffer of 0 by 0; the world then keeps its last size.
  if (w > 0 && h > 0) {
    world_->screen().width = w;
    world_->screen().height = h;
  }
}

Vec2 Window::CursorScreen() const {
  double x = 0, y = 0;
  glfwGetCursorPos(window_, &x, &y);
  // Both sizes are read anew for each event, so a resize cannot leave an old scale in use.
  int ww = 0, wh = 0, fw = 0, fh = 0;
  glfwGetWindowSize(window_, &ww, &wh);
  glfwGetFramebufferSize(window_, &fw, &fh);
  return ToScreen(x, y, ww, wh, fw, fh);
}

void Window::OnMouseButton(GLFWwindow* gw, int button, int action, int) {
  auto* self = static_cast<Window*>(glfwGetWindowUserPointer(gw));
  if (!self || !self->world_ || button != GLFW_MOUSE_BUTTON_LEFT) return;
  Input& input = self->world_->Service<Input>();
  // pressed_ makes Down and Up alternate: a release whose press was never posted, for example
  // because no world was attached yet, is dropped.
  if (action == GLFW_PRESS && !self->pressed_) {
    self->pressed_ = true;
    input.PostPointer(PointerEvent::Type::Down, self->CursorScreen());
  } else if (action == GLFW_RELEASE && self->pressed_) {
    self->pressed_ = false;
    input.PostPointer(PointerEvent::Type::Up, self->CursorScreen());
  }
}

void Window::OnCursor(GLFWwindow* gw, double, double) {
  auto* self = static_cast<Window*>(glfwGetWindowUserPointer(gw));
  // A touch only moves while it is down.
  if (!self || !self->world_ || !self->pressed_) return;
  self->world_->Service<Input>().PostPointer(PointerEvent::Type::Move, self->CursorScreen());
}

void Window::OnKey(GLFWwindow* gw, int key, int, int action, int) {
  auto* self = static_cast<Window*>(glfwGetWindowUserPointer(gw));
  if (!self || !self->world_ || action == GLFW_REPEAT) return;
  Key k = MapKey(key);
  // Auto-repeat is neither a press nor a release.
  if (k != Key::None && action != GLFW_REPEAT)
    self->world_->Service<Input>().PostKey(k, action == GLFW_PRESS);
}

void Window::OnIconify(GLFWwindow* gw, int iconified) {
  auto* self = static_cast<Window*>(glfwGetWindowUserPointer(gw));
  if (self && self->world_) self->world_->SetApplicationPaused(iconified != 0);
}

long RunWindowLoop(World& world, Window& window, const LoopOptions& options) {
  using Clock = std::chrono::steady_clock;
  window.Attach(world);
  long frames = 0;
  auto last = Clock::now();
  while (!world.quitRequested()) {
    window.PollEvents();
    if (window.shouldClose()) {
      world.Quit();
      break;
    }
    if (window.minimised()) {
      world.StepSuspended();
      // The wait keeps a minimised window from spinning the loop while the world is still stepped
      // about ten times a second; an event ends it sooner.
      window.WaitEvents(0.1);
      // Restarting the clock keeps the minimised time out of the next frame's dt.
      last = Clock::now();
      continue;
    }
    auto now = Clock::now();
    float dt = std::chrono::duration<float>(now - last).count();
    last = now;
    window.SyncScreen();
    // After a stall of 2 s the world moves on by maxFrameDt, 0.1 s by default; the rest is
    // dropped, not caught up.
    world.Step(std::clamp(dt, 0.0f, options.maxFrameDt));
    window.Present();
    ++frames;
    // Stopping this way leaves the loop without asking the world to quit.
    if (options.onFrame && !options.onFrame(world)) break;
    int fps = world.time().targetFrameRate;
    // Counted from the start of the frame, so work and swap are included: at 30 fps a frame that
    // took 10 ms sleeps about 23 ms more, and one that took 40 ms does not sleep.
    if (fps > 0) std::this_thread::sleep_until(now + std::chrono::duration<double>(1.0 / fps));
  }
  return frames;
}

}  // namespace engine::glfw
