#include "engine/backends/web/web_canvas.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "engine/backends/web/web_safe_area.h"
#include "engine/core/input.h"
#include "engine/core/world.h"
#include "engine/render/render_system.h"

namespace engine::web {

namespace {

// Browsers keep audio suspended until the page's first user activation, and some resume a
// context only from inside one: the end of a touch (touchend, a finger's pointerup), a click,
// a mouse button's press or a key. A touch's start is not one (the finger may yet scroll or
// zoom), so a resume from there leaves the sound off. Listening on the window in the capture
// phase sees every such event, wherever it lands and whatever a handler below does with it;
// every OpenAL context emscripten made that is not running is resumed then (a context made
// later, or suspended again by the system, waits for the next one). The body is JavaScript.
// clang-format off
EM_JS(void, StartAudioOnUserActivation, (), {
  if (Module.gameAudioStart) return;
  Module.gameAudioStart = function(e) {
    if (e.type == "pointerdown" && e.pointerType != "mouse") return;
    if (e.type == "pointerup" && e.pointerType == "mouse") return;
    // Only a real activation may resume; a synthetic event would only earn a warning.
    if (navigator.userActivation && !navigator.userActivation.isActive) return;
    Module.gameAudioResumed = true;
    if (typeof AL == "undefined" || !AL.contexts) return;
    for (const id in AL.contexts) {
      const c = AL.contexts[id];
      if (c && c.audioCtx && c.audioCtx.state != "running" && c.audioCtx.state != "closed") {
        const p = c.audioCtx.resume();
        if (p && p.catch) p.catch(function() {});
      }
    }
  };
  for (const type of ["touchend", "pointerup", "pointerdown", "mousedown", "click", "keydown"])
    window.addEventListener(type, Module.gameAudioStart, {capture: true, passive: true});
});
// clang-format on

// The drawing buffer's figures for scripts that look at the page (tests, benchmarks); kept
// out of the game's own log and trace, which must stay the same as the native game's. The body
// is JavaScript.
// clang-format off
EM_JS(void, PublishResolution, (double scale, int bufferW, int bufferH, int screenW, int screenH,
                                int changes, double minScale), {
  Module.gameResolution = {scale: scale, width: bufferW, height: bufferH, screenWidth: screenW,
                           screenHeight: screenH, changes: changes, minScale: minScale};
});
// clang-format on

constexpr long kMouse = -2;
// Both constants are values of touchId_, which otherwise holds the identifier of the finger that
// is down: kMouse while the left button is held, kNone when nothing presses. Sharing one field
// keeps finger and mouse from pressing together.
constexpr long kNone = -1;

}  // namespace

// The page's event callbacks: each finds the canvas through its user data.
struct Canvas::Events {
  static Canvas& Of(void* user) { return *static_cast<Canvas*>(user); }

  // Scales with the sizes of the last SyncScreen. It uses the screen size, not the buffer size, so
  // a change of drawing resolution does not shift the pointer.
  static void Post(Canvas& c, PointerEvent::Type type, double x, double y) {
    if (!c.world_) return;
    c.world_->Service<Input>().PostPointer(type,
                                           ToScreen(x, y, c.cssW_, c.cssH_, c.width_, c.height_));
  }

  static EM_BOOL Touch(int type, const EmscriptenTouchEvent* e, void* user) {
    Canvas& c = Of(user);
    for (int i = 0; i < e->numTouches; ++i) {
      const EmscriptenTouchPoint& t = e->touches[i];
      if (!t.isChanged) continue;
      const double x = static_cast<double>(t.targetX), y = static_cast<double>(t.targetY);
      switch (type) {
        case EMSCRIPTEN_EVENT_TOUCHSTART:
          // One finger is the pointer; a second one while it is down is ignored.
          if (c.touchId_ == kNone) {
            c.touchId_ = t.identifier;
            Post(c, PointerEvent::Type::Down, x, y);
          }
          break;
        case EMSCRIPTEN_EVENT_TOUCHMOVE:
          if (t.identifier == c.touchId_) Post(c, PointerEvent::Type::Move, x, y);
          break;
        default:  // end or cancel
          if (t.identifier == c.touchId_) {
            c.touchId_ = kNone;
            Post(c, PointerEvent::Type::Up, x, y);
          }
          break;
      }
    }
    return EM_TRUE;  // no scrolling, zooming or emulated mouse events
  }

  static EM_BOOL Mouse(int type, const EmscriptenMouseEvent* e, void* user) {
    Canvas& c = Of(user);
    if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    const double x = static_cast<double>(e->targetX), y = static_cast<double>(e->targetY);
    switch (type) {
      case EMSCRIPTEN_EVENT_MOUSEDOWN:
        if (c.touchId_ != kNone) return EM_TRUE;
        c.touchId_ = kMouse;
        Post(c, PointerEvent::Type::Down, x, y);
        return EM_TRUE;
      case EMSCRIPTEN_EVENT_MOUSEMOVE:
        if (c.touchId_ == kMouse) Post(c, PointerEvent::Type::Move, x, y);
        return EM_FALSE;
      default:  // up
        if (c.touchId_ != kMouse) return EM_FALSE;
        c.touchId_ = kNone;
        Post(c, PointerEvent::Type::Up, x, y);
        return EM_TRUE;
    }
  }

  static EM_BOOL Visibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
    Canvas& c = Of(user);
    // Browsers also stop animation frames for a hidden page, so Frame does not run until it is
    // shown again.
    if (c.world_) c.world_->SetApplicationPaused(e->hidden != 0);
    return EM_FALSE;
  }

  static EM_BOOL ContextLost(int, const void*, void* user) {
    Canvas& c = Of(user);
    if (c.world_) c.world_->log().Warning("The page lost its WebGL context; reload it.");
    return EM_TRUE;
  }
};

// Example: 400 by 800 CSS pixels, ratio 3, maxPixelRatio 2, maxPixels 320000. The ratio is capped
// to 2, which gives 1280000 pixels, four times the limit; it is multiplied by sqrt(1/4) to 1, and
// the result is 400 by 800.
void Canvas::DrawingSize(const CanvasOptions& o, double cssW, double cssH, double ratio, int& width,
                         int& height) {
  // Written as a negation so that NaN also falls back to 1.
  if (!(ratio > 0)) ratio = 1;
  ratio = std::min(ratio, o.maxPixelRatio);
  const double pixels = cssW * cssH * ratio * ratio;
  // The square root is there because the ratio applies to both axes. A maxPixels of 0 or less sets
  // no limit.
  if (o.maxPixels > 0 && pixels > o.maxPixels) ratio *= std::sqrt(o.maxPixels / pixels);
  width = std::max(1, static_cast<int>(std::lround(cssW * ratio)));
  height = std::max(1, static_cast<int>(std::lround(cssH * ratio)));
}

// A screen of 800 by 1600 at scale 0.75 gets a buffer of 600 by 1200. A scale that is NaN, not
// positive or above 1 counts as 1, so this only shrinks.
void Canvas::BufferSize(int width, int height, float scale, int& bufferW, int& bufferH) {
  if (!(scale > 0) || scale > 1) scale = 1;
  bufferW = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * scale)));
  bufferH = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * scale)));
}

// For 400 by 800 CSS pixels shown as a screen of 800 by 1600, the point (100, 200) from the
// top-left becomes (200, 1600 - 400 = 1200) from the bottom-left.
Vec2 Canvas::ToScreen(double cssX, double cssY, double cssW, double cssH, int width, int height) {
  const double sx = cssW > 0 ? width / cssW : 1.0;
  const double sy = cssH > 0 ? height / cssH : 1.0;
  return {static_cast<float>(cssX * sx), static_cast<float>(height - cssY * sy)};
}

std::unique_ptr<Canvas> Canvas::Open(const CanvasOptions& options, std::string& error) {
  std::unique_ptr<Canvas> c(new Canvas());
  c->options_ = options;
  c->resolution_ = DynamicResolution(options.resolution);
  const char* target = c->options_.selector.c_str();
  // The page may have made the context already (to have it ready while the game downloads),
  // with these same attributes (web/page/game_page.js); it is then taken over as it is.
  EmscriptenWebGLContextAttributes attrs;
  emscripten_webgl_init_context_attributes(&attrs);
  attrs.majorVersion = 2;
  attrs.minorVersion = 0;
  attrs.alpha = EM_FALSE;
  attrs.depth = EM_TRUE;
  attrs.stencil = EM_FALSE;
  attrs.antialias = EM_TRUE;
  attrs.premultipliedAlpha = EM_FALSE;
  attrs.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE ctx = emscripten_webgl_create_context(target, &attrs);
  if (ctx <= 0) {
    error = "this browser has no WebGL2";
    return nullptr;
  }
  c->context_ = static_cast<long>(ctx);
  emscripten_webgl_make_context_current(ctx);
  std::unique_ptr<gl::GlBackend> backend =
      gl::GlBackend::Create({.offscreen = false, .samples = 1}, error);
  if (!backend) return nullptr;
  c->backend_ = std::move(backend);

  void* self = c.get();
  emscripten_set_touchstart_callback(target, self, EM_TRUE, Events::Touch);
  emscripten_set_touchmove_callback(target, self, EM_TRUE, Events::Touch);
  emscripten_set_touchend_callback(target, self, EM_TRUE, Events::Touch);
  emscripten_set_touchcancel_callback(target, self, EM_TRUE, Events::Touch);
  emscripten_set_mousedown_callback(target, self, EM_TRUE, Events::Mouse);
  // Moves and releases outside the canvas still belong to a press that began on it.
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE, Events::Mouse);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_TRUE, Events::Mouse);
  emscripten_set_visibilitychange_callback(self, EM_FALSE, Events::Visibility);
  emscripten_set_webglcontextlost_callback(
      target, self, EM_FALSE, reinterpret_cast<em_webgl_context_callback>(Events::ContextLost));
  WatchSafeArea();
  StartAudioOnUserActivation();
  c->SyncScreen();
  return c;
}

// The callbacks are removed first so that no event reaches a Canvas being torn down. The GL
// objects follow while their context still exists, and the context goes last.
Canvas::~Canvas() {
  const char* target = options_.selector.c_str();
  emscripten_set_touchstart_callback(target, nullptr, EM_TRUE, nullptr);
  emscripten_set_touchmove_callback(target, nullptr, EM_TRUE, nullptr);
  emscripten_set_touchend_callback(target, nullptr, EM_TRUE, nullptr);
  emscripten_set_touchcancel_callback(target, nullptr, EM_TRUE, nullptr);
  emscripten_set_mousedown_callback(target, nullptr, EM_TRUE, nullptr);
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
  if (backend_) backend_->Release();
  if (context_ > 0)
    emscripten_webgl_destroy_context(static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(context_));
}

void Canvas::Attach(World& world) {
  world_ = &world;
  world.Service<RenderSystem>().SetBackend(backend_);
  SyncScreen();
}

void Canvas::Detach() {
  if (!world_) return;
  if (auto* rs = world_->FindService<RenderSystem>(); rs && rs->backend() == backend_.get())
    rs->SetBackend(nullptr);
  world_ = nullptr;
}

// Frame takes the backend away for steps that are not to be drawn and puts it back afterwards.
void Canvas::SetDrawing(bool on) {
  if (!world_) return;
  world_->Service<RenderSystem>().SetBackend(on ? backend_ : nullptr);
}

void Canvas::SyncScreen() {
  double cssW = 0, cssH = 0;
  const char* target = options_.selector.c_str();
  emscripten_get_element_css_size(target, &cssW, &cssH);
  if (cssW <= 0 || cssH <= 0) return;
  int w = 0, h = 0;
  DrawingSize(options_, cssW, cssH, emscripten_get_device_pixel_ratio(), w, h);
  cssW_ = cssW;
  cssH_ = cssH;
  width_ = w;
  height_ = h;
  int bw = 0, bh = 0;
  BufferSize(w, h, resolution_.scale(), bw, bh);
  if (bw != bufferW_ || bh != bufferH_) {
    bufferW_ = bw;
    bufferH_ = bh;
    emscripten_set_canvas_element_size(target, bw, bh);
    PublishResolution(resolution_.scale(), bw, bh, w, h, resolution_.changes(),
                      resolution_.options().minScale);
  }
  if (world_) {
    world_->screen().width = width_;
    world_->screen().height = height_;
    world_->screen().safeInsets = SafeAreaInsets(w / cssW, h / cssH);
    const bool scaled = bw != w || bh != h;
    world_->Service<RenderSystem>().SetTargetSize(scaled ? bw : 0, scaled ? bh : 0);
  }
}

void Canvas::FrameShown(double intervalMs) {
  if (options_.dynamicResolution && resolution_.AddFrame(intervalMs)) SyncScreen();
}

namespace {

// last is the start of the previous Frame in milliseconds, with 0 meaning there was none; that
// first frame gets a real dt of 0.
struct LoopState {
  World* world;
  Canvas* canvas;
  LoopOptions options;
  double last = 0;
  bool stopped = false;
};

void Frame(void* user) {
  LoopState& s = *static_cast<LoopState*>(user);
  if (s.stopped) return;
  World& world = *s.world;
  const double now = emscripten_get_now();
  const float realDt = s.last > 0 ? static_cast<float>((now - s.last) / 1000.0) : 0.0f;
  // The interval is passed on unclamped, unlike the dt for the world, so long frames count in full
  // for the resolution control.
  if (s.last > 0) s.canvas->FrameShown(now - s.last);
  s.last = now;
  s.canvas->SyncScreen();
  const bool fixed = s.options.fixedDt > 0;
  bool more = true;
  // With fixedDt and catchUpMs set, steps repeat until the time is used up, and only the last is
  // drawn. If catchUpMs is 8 and a step takes 3 ms, the steps begun at 0, 3 and 6 ms go undrawn
  // and the one begun at 9 ms is drawn. In other cases one step runs per animation frame.
  do {
    // A false from beforeStep only ends the stepping of this animation frame; the loop goes on
    // with the next one.
    if (world.quitRequested() || (s.options.beforeStep && !s.options.beforeStep(world))) break;
    const bool last =
        !fixed || s.options.catchUpMs <= 0 || emscripten_get_now() - now >= s.options.catchUpMs;
    s.canvas->SetDrawing(last);
    world.Step(fixed ? s.options.fixedDt : std::clamp(realDt, 0.0f, s.options.maxFrameDt));
    if (s.options.onFrame && !s.options.onFrame(world)) {
      more = false;
      break;
    }
    if (last) break;
  } while (true);
  // A break after an undrawn step leaves the backend detached, so it is put back here.
  s.canvas->SetDrawing(true);
  if (!more || world.quitRequested()) {
    // Set before cancelling, so that a further call of Frame would return at once.
    s.stopped = true;
    emscripten_cancel_main_loop();
    if (s.options.onStop) s.options.onStop(world);
  }
}

}  // namespace

// This call does not return: to simulate the endless loop emscripten throws a JavaScript
// exception, so code after it in the caller is not reached. Work for the end of the run belongs in
// onStop.
void RunBrowserLoop(World& world, Canvas& canvas, LoopOptions options) {
  canvas.Attach(world);
  // The state lives as long as the page: the loop may call it on any later animation frame.
  static std::unique_ptr<LoopState> state;
  state = std::make_unique<LoopState>(LoopState{&world, &canvas, std::move(options)});
  // 0: the browser's own animation rate. Simulating an infinite loop leaves this call's
  // caller (and the objects on its stack) alive for the loop.
  emscripten_set_main_loop_arg(Frame, state.get(), 0, EM_TRUE);
}

}  // namespace engine::web
