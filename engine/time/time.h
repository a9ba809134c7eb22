#pragma once
// The world's clocks. Scaled time drives gameplay; unscaled time keeps running at time
// scale 0. Clocks are doubles so that long runs stay exact; the per-frame deltas are floats.
#include <cstdint>

namespace engine {

struct Time {
  double time = 0;           // scaled seconds since the world began
  double unscaledTime = 0;   // real seconds since the world began
  double fixedTime = 0;      // scaled time of the last fixed step
  float deltaTime = 0;       // scaled length of this frame (the fixed step inside fixed update)
  float unscaledDeltaTime = 0;
  float fixedDeltaTime = 0.02f;
  float timeScale = 1.0f;
  float maximumDeltaTime = 1.0f / 3.0f;  // caps the scaled time a single frame may add
  std::int64_t frameCount = 0;
  int targetFrameRate = -1;  // -1: as fast as the platform allows
  bool inFixedStep = false;
};

}  // namespace engine
