#pragma once
// `duel --frames DIR`: PNG screenshots of a session, rendered offscreen (EGL surfaceless, no
// display needed). A frame is written at the end of the first frame; of the first frame of every
// further scene; of every frame in which a screen the trace watches (the HUD's canvases and
// prompts, the start-up screens, the monetisation windows) was shown or hidden; of every frame in
// which a participant pulled the trigger, and once more a quarter of a second later (when the
// muzzle flash and the blood are out); and every `every` simulated seconds. Files are numbered
// in the order written:
//   00042_f001234_screen-BetCanvas.png   (sequence, world frame, why)
// The session plays on a screen of the frames' shape: as high as the world's screen (960 pixels)
// and as wide as the frames' aspect asks, so that 443x960 frames show a 443x960 phone (its HUD
// and its camera laid out for it) rather than a stretched 540x960 one; each frame is that
// screen's picture scaled to the frame size. Rendering happens between frames and only for the
// frames written, so the game's simulation is the same with and without frames.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/ref.h"

namespace engine {
class SceneObject;
class World;
struct Screen;
namespace gl {
class OffscreenRenderer;
}
}  // namespace engine

class PlayerController;

namespace duel_app {

struct FrameOptions {
  std::filesystem::path folder;
  int width = 270;  // pixels of each PNG
  int height = 480;
  double every = 0;  // simulated seconds between periodic frames; 0: none
  /// When the frames cannot be rendered or their folder made, the session says so and plays on
  /// without them (instead of refusing to start).
  bool optional = false;
};

/// `screen` reshaped to the aspect of `width` x `height`: the same height, the width that aspect
/// gives (at least 1 pixel). Unchanged when a size is not positive.
engine::Screen ScreenFor(const engine::Screen& screen, int width, int height);

/// Parses "WxH" (both 1..8192); false with `error` set otherwise.
bool ParseFrameSize(std::string_view text, int& width, int& height, std::string& error);

class FrameWriter {
 public:
  /// Makes the folder (removing the frames an earlier run left in it: files named like these,
  /// nothing else) and the offscreen renderer; nullptr with `error` set when the folder cannot
  /// be made or this machine cannot render offscreen.
  static std::unique_ptr<FrameWriter> Create(engine::World& world, const FrameOptions& options,
                                             std::string& error);
  ~FrameWriter();
  FrameWriter(const FrameWriter&) = delete;
  FrameWriter& operator=(const FrameWriter&) = delete;

  /// Call once after every frame: writes the frame when it is due. False (with an error line
  /// logged once) when a file could not be written; later frames are still attempted.
  bool AfterFrame();

  /// Files written so far.
  int written() const { return written_; }
  const std::filesystem::path& folder() const { return options_.folder; }
  /// How the frames are rendered ("EGL 1.5 surfaceless, OpenGL ES 3.2 Mesa ...").
  const std::string& renderer() const;

 private:
  FrameWriter(engine::World& world, FrameOptions options);
  void ActiveChanged(engine::SceneObject& object, bool shown);
  void PollShots();
  bool Write(const std::string& reason);

  engine::World& world_;
  FrameOptions options_;
  std::unique_ptr<engine::gl::OffscreenRenderer> renderer_;
  std::vector<std::string> reasons_;  // why the current frame is due, in the order seen
  struct Seat {
    engine::Ref<PlayerController> player;
    bool hasShot = false;
  };
  std::vector<Seat> seats_;
  std::vector<std::pair<double, std::string>> followUps_;  // due time, reason
  std::string scene_;                                      // the scene of the last frame seen
  double nextPeriodic_ = 0;
  long frames_ = 0;
  int written_ = 0;
  bool failed_ = false;
};

}  // namespace duel_app
