#pragma once
// `duel` in a window: a resizable portrait window (540x960 by default) in which the mouse acts
// as the touch on the HUD and the in-game input area, the keyboard reaches the debug keys, and
// the game's sounds play through the sound device.
#include <functional>
#include <memory>
#include <string>

namespace engine {
class World;
namespace glfw {
class Window;
}
}  // namespace engine

namespace duel_app {

struct WindowModeOptions {
  int width = 540;  // window size in screen coordinates
  int height = 960;
  /// Simulated seconds after which the window closes by itself; 0: until closed.
  double maxSeconds = 0;
  /// Play sounds through the sound device (silent output otherwise).
  bool sound = true;
};

/// Opens the game's window; nullptr with `error` set when there is no display (or no OpenGL
/// ES 3.0 for it).
std::unique_ptr<engine::glfw::Window> OpenGameWindow(const WindowModeOptions& options,
                                                     std::string& error);

/// Plays `world` in `window` in real time: sound device on, the game's sound cues installed,
/// `afterFrame` called after every frame (false stops). Ends when the window is closed, the
/// game quits or maxSeconds have passed; returns the frames run.
long RunInWindow(engine::World& world, engine::glfw::Window& window,
                 const WindowModeOptions& options,
                 const std::function<bool(engine::World&)>& afterFrame);

}  // namespace duel_app
