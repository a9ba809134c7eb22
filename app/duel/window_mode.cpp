/*
 * Opens the game's window from the options and then drives the world in it, with one per-frame
 * callback that merges the caller's stop request and the time limit.
 */
#include "window_mode.h"
#include "app/duel_product.h"

#include "game/scenes/sound_cues.h"
#include "engine/audio/audio.h"
#include "engine/backends/glfw/glfw_window.h"
#include "engine/core/world.h"

namespace duel_app {

std::unique_ptr<engine::glfw::Window> OpenGameWindow(const WindowModeOptions& options,
                                                     std::string& error) {
  engine::glfw::WindowOptions w;
  w.width = options.width;
  w.height = options.height;
  w.title = kProductName;
  w.resizable = true;
  return engine::glfw::Window::Open(w, error);
}

long RunInWindow(engine::World& world, engine::glfw::Window& window,
                 const WindowModeOptions& options,
                 const std::function<bool(engine::World&)>& afterFrame) {
  // Sound only where someone can hear it: the device is opened here, never headless.
  if (options.sound) world.Service<engine::Audio>().UseDevice(true);
  content::SoundCues::Install(world);
  engine::glfw::LoopOptions loop;
  const double until = options.maxSeconds;
  // An empty afterFrame is skipped, so only the time limit can then end the run from here.
  loop.onFrame = [&afterFrame, until](engine::World& w) {
    if (afterFrame && !afterFrame(w)) return false;
    // The 1e-9 absorbs rounding in the summed frame times: with a limit of 2, a time of
    // 1.9999999995 already stops. A limit of 0 or less never does.
    return !(until > 0 && w.time().unscaledTime >= until - 1e-9);
  };
  const long frames = engine::glfw::RunWindowLoop(world, window, loop);
  window.Detach();
  return frames;
}

}  // namespace duel_app
