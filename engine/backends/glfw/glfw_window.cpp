/*
 * Turns a native window's raw input into pointer, key and pause events for the attached world, and
 * drives that world frame by frame. Open loads the window module, opens the native window and
 * builds the GL backend on its context. Attach hands that backend to the world's RenderSystem.
 * PollEvents then runs the native callbacks, which post into the world's Input before
 * RunWindowLoop steps the world and presents the frame. With no world attached, the input handlers
 * do nothing.
 */
#include "engine/backends/glfw/glfw_window.h"

// GLFW's key, button and action codes only: the library is the window module's.
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/backends/glfw/glfw_module.h"
#include "engine/core/world.h"
#include "engine/media/module_loader.h"
#include "engine/render/render_system.h"

namespace engine::glfw {

// With a 540 x 960 window and a 1080 x 1920 framebuffer both scales are 2, so (100, 200) becomes
// (200, 1920 - 400) = (200, 1520). A window side of 0 uses scale 1 to avoid dividing by zero.
Vec2 Window::ToScreen(double x, double y, int windowW, int windowH, int fbW, int fbH) {
  // The framebuffer can be larger than the window (high-DPI screens); scale, then flip y.
  double sx = windowW > 0 ? static_cast<double>(fbW) / windowW : 1.0;
  double sy = windowH > 0 ? static_cast<double>(fbH) / windowH : 1.0;
  return {static_cast<float>(x * sx), static_cast<float>(fbH - y * sy)};
}

// Letters and digits are mapped by offset, so Key must keep A to Z and Num0 to Num9 consecutive:
// GLFW_KEY_C is 2 past GLFW_KEY_A and gives Key::A + 2.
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
  std::string unavailable;
  const auto* glfw = static_cast<const module::Entry*>(
      LoadModuleEntry(module::kFileName, module::kEntryName, module::kVersion, unavailable));
  if (!glfw) {
    error = "cannot start GLFW: the window module is unavailable: " + unavailable;
    return nullptr;
  }
  std::unique_ptr<Window> w(new Window());
  // The window outlives its native window, which alone calls these.
  Window* self = w.get();
  module::Events events;
  events.mouseButton = [self](int button, int action) { self->OnMouseButton(button, action); };
  events.cursorMoved = [self] { self->OnCursor(); };
  events.key = [self](int key, int action) { self->OnKey(key, action); };
  events.iconified = [self](bool iconified) { self->OnIconify(iconified); };
  w->native_ = glfw->open(options, std::move(events), error);
  if (!w->native_) return nullptr;
  // The backend needs a current context, which the module's open has just left on this thread. If
  // creation fails, w's destructor closes the native window.
  std::unique_ptr<gl::GlBackend> backend =
      gl::GlBackend::Create({.offscreen = false, .samples = 1}, error);
  if (!backend) return nullptr;
  w->backend_ = std::move(backend);
  return w;
}

// The backend is shared with the RenderSystem and may outlive this object, so its GL resources are
// released explicitly, while their context still exists and is current.
Window::~Window() {
  if (native_) {
    native_->MakeContextCurrent();
    if (backend_) backend_->Release();
    native_.reset();
  }
}

void Window::Attach(World& world) {
  world_ = &world;
  world.Service<RenderSystem>().SetBackend(backend_);
  SyncScreen();
}

// Clears the world's backend only if it is still this window's, so a backend set by someone else
// since Attach stays in place.
void Window::Detach() {
  if (!world_) return;
  if (auto* rs = world_->FindService<RenderSystem>(); rs && rs->backend() == backend_.get())
    rs->SetBackend(nullptr);
  world_ = nullptr;
}

void Window::PollEvents() {
  native_->PollEvents();
}
void Window::WaitEvents(double seconds) {
  native_->WaitEvents(seconds);
}
void Window::Present() {
  native_->SwapBuffers();
}
bool Window::shouldClose() const {
  return native_->shouldClose();
}
bool Window::minimised() const {
  return native_->iconified();
}

int Window::framebufferWidth() const {
  int w = 0, h = 0;
  native_->framebufferSize(w, h);
  return w;
}
int Window::framebufferHeight() const {
  int w = 0, h = 0;
  native_->framebufferSize(w, h);
  return h;
}

void Window::SyncScreen() {
  if (!world_) return;
  int w = 0, h = 0;
  native_->framebufferSize(w, h);
  // A zero size, as a minimised window can report, is skipped and the world keeps its last usable
  // screen size.
  if (w > 0 && h > 0) {
    world_->screen().width = w;
    world_->screen().height = h;
  }
}

Vec2 Window::CursorScreen() const {
  double x = 0, y = 0;
  native_->cursorPos(x, y);
  int ww = 0, wh = 0, fw = 0, fh = 0;
  native_->windowSize(ww, wh);
  native_->framebufferSize(fw, fh);
  return ToScreen(x, y, ww, wh, fw, fh);
}

// pressed_ keeps Down and Up in pairs: a second press before a release is dropped, and so is a
// release whose press was not posted.
void Window::OnMouseButton(int button, int action) {
  if (!world_ || button != GLFW_MOUSE_BUTTON_LEFT) return;
  Input& input = world_->Service<Input>();
  if (action == GLFW_PRESS && !pressed_) {
    pressed_ = true;
    input.PostPointer(PointerEvent::Type::Down, CursorScreen());
  } else if (action == GLFW_RELEASE && pressed_) {
    pressed_ = false;
    input.PostPointer(PointerEvent::Type::Up, CursorScreen());
  }
}

void Window::OnCursor() {
  // A touch only moves while it is down.
  if (!world_ || !pressed_) return;
  world_->Service<Input>().PostPointer(PointerEvent::Type::Move, CursorScreen());
}

void Window::OnKey(int key, int action) {
  // Auto-repeat is neither a press nor a release.
  if (!world_ || action == GLFW_REPEAT) return;
  Key k = MapKey(key);
  if (k != Key::None) world_->Service<Input>().PostKey(k, action == GLFW_PRESS);
}

void Window::OnIconify(bool iconified) {
  if (world_) world_->SetApplicationPaused(iconified);
}

// Each pass polls input, copies the framebuffer size, steps the world and presents, so a step sees
// the newest input and size. Suspended passes are not counted in the result.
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
      // Sleeps up to 0.1 s between suspended steps instead of spinning, yet wakes early for an
      // event such as the window being restored.
      window.WaitEvents(0.1);
      // Restarting the clock keeps the minimised time out of the first dt after the window
      // returns.
      last = Clock::now();
      continue;
    }
    auto now = Clock::now();
    float dt = std::chrono::duration<float>(now - last).count();
    last = now;
    window.SyncScreen();
    // With the default maxFrameDt of 0.1, a 0.5 s stall advances the world by 0.1 s.
    world.Step(std::clamp(dt, 0.0f, options.maxFrameDt));
    window.Present();
    ++frames;
    if (options.onFrame && !options.onFrame(world)) break;
    int fps = world.time().targetFrameRate;
    // The deadline counts from the frame's start, so work is included: at 50 fps a frame that took
    // 12 ms sleeps about 8 ms, and one over 20 ms does not sleep.
    if (fps > 0) std::this_thread::sleep_until(now + std::chrono::duration<double>(1.0 / fps));
  }
  return frames;
}

}  // namespace engine::glfw
