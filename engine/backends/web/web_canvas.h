#pragma once
// The browser's display: the page's <canvas> with a WebGL2 context, the GL backend drawing
// into it, and touch (one finger) or the mouse acting as the pointer on the attached world's
// Input. The world's screen is the canvas's CSS size times the device pixel ratio (capped, so
// that software GL and old phones keep their frame rate), following resizes and orientation
// changes, and its safe-area insets are the page's (web_safe_area.h). The drawing buffer is that
// screen, or smaller while frames are slow (dynamic resolution): the picture is drawn at the
// buffer's size and the page scales it up, so the game's layout and its pointer positions never see
// the change. Screen positions follow the engine's convention: screen pixels with the origin at the
// bottom-left.
#include <functional>
#include <memory>
#include <string>

#include "engine/backends/gl/gl_backend.h"
#include "engine/core/math.h"
#include "engine/render/dynamic_resolution.h"

namespace engine {
class World;
}

namespace engine::web {

struct CanvasOptions {
  std::string selector = "#canvas";
  /// Highest device pixel ratio drawn at; a denser screen is drawn at this and scaled up.
  double maxPixelRatio = 2.0;
  /// Most pixels drawn per frame (the ratio is lowered further to stay under it).
  double maxPixels = 1.6e6;
  /// Draws fewer pixels while frames are slow (and all again once they are fast).
  bool dynamicResolution = true;
  DynamicResolutionOptions resolution;
};

class Canvas {
 public:
  /// Creates the WebGL2 context on the page's canvas (current from then on); nullptr with
  /// `error` set when the browser has no WebGL2.
  static std::unique_ptr<Canvas> Open(const CanvasOptions& options, std::string& error);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  /// Sends this canvas's input, size and frames to `world` (which must outlive the canvas or
  /// be detached first).
  void Attach(World& world);
  void Detach();
  /// Sets the world's screen to the canvas's CSS size times the capped pixel ratio and the
  /// drawing buffer to that times the dynamic scale.
  void SyncScreen();
  /// Takes the real time between two shown frames (the dynamic resolution's measure).
  void FrameShown(double intervalMs);
  /// The world's screen size.
  int width() const { return width_; }
  int height() const { return height_; }
  /// The drawing buffer's size (the screen's, or smaller while frames are slow).
  int bufferWidth() const { return bufferW_; }
  int bufferHeight() const { return bufferH_; }
  float resolutionScale() const { return resolution_.scale(); }
  gl::GlBackend& backend() { return *backend_; }
  /// Draws the world's frames from now on (true) or skips drawing (a catch-up step).
  void SetDrawing(bool on);

  /// The drawing-buffer size for a CSS size and pixel ratio under the options' caps.
  static void DrawingSize(const CanvasOptions& options, double cssW, double cssH, double ratio,
                          int& width, int& height);
  /// The drawing buffer for a screen size at a dynamic scale (at least 1 x 1).
  static void BufferSize(int width, int height, float scale, int& bufferW, int& bufferH);
  /// A position in CSS pixels from the canvas's top-left to engine screen pixels.
  static Vec2 ToScreen(double cssX, double cssY, double cssW, double cssH, int width, int height);

 private:
  Canvas() = default;
  struct Events;
  friend struct Events;

  CanvasOptions options_;
  std::shared_ptr<gl::GlBackend> backend_;
  long context_ = 0;        // EMSCRIPTEN_WEBGL_CONTEXT_HANDLE
  World* world_ = nullptr;  // not owned
  int width_ = 0, height_ = 0;
  int bufferW_ = 0, bufferH_ = 0;
  double cssW_ = 0, cssH_ = 0;
  DynamicResolution resolution_;
  // The finger that is the pointer (-1: none; -2: the mouse's button is down).
  long touchId_ = -1;
};

struct LoopOptions {
  /// Longest frame fed to the world (a stall does not make the game jump ahead).
  float maxFrameDt = 0.1f;
  /// Steps of exactly this length (0: the real time between animation frames).
  float fixedDt = 0;
  /// With fixedDt: steps run per animation frame until this much real time is spent (0: one
  /// step per animation frame); only the last one is drawn.
  double catchUpMs = 0;
  /// Called before each step; false skips the step this time (the page still shows).
  std::function<bool(World&)> beforeStep;
  /// Called after every step; false stops the loop.
  std::function<bool(World&)> onFrame;
  /// Called once when the loop stops (the world quit or onFrame said stop).
  std::function<void(World&)> onStop;
};

/// Steps `world` on the browser's animation frames, drawing into the canvas, until the world
/// quits or onFrame says stop. Never returns: the thread goes back to the browser without
/// unwinding, so the caller's objects (`world`, `canvas`) stay alive for the loop.
void RunBrowserLoop(World& world, Canvas& canvas, LoopOptions options);

}  // namespace engine::web
