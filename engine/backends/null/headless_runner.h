#pragma once
// The null backend: no window, no GPU, no sound device. Steps a world with frames of a fixed
// length, either paced to real time at a chosen speed or as fast as it can.
#include <functional>

#include "engine/core/world.h"

namespace engine {

struct HeadlessOptions {
  float frameDt = 1.0f / 60.0f;  // simulated seconds per frame
  double speed = 0;              // simulated seconds per real second; 0 = as fast as possible
  double maxSeconds = 0;         // simulated seconds before stopping; 0 = until quit
};

class HeadlessRunner {
 public:
  HeadlessRunner(World& world, HeadlessOptions options) : world_(world), options_(options) {}
  /// Called after every frame; return false to stop.
  void SetFrameCallback(std::function<bool(World&)> fn) { onFrame_ = std::move(fn); }
  /// Runs until the world quits, the callback says stop, or maxSeconds have passed. Returns
  /// the number of frames run.
  long Run();

 private:
  World& world_;
  HeadlessOptions options_;
  std::function<bool(World&)> onFrame_;
};

}  // namespace engine
