/*
 * Steps a world by a constant frameDt and paces it by the total simulated time, so a slow frame is
 * made up for by shorter sleeps afterwards.
 */
#include "engine/backends/null/headless_runner.h"

#include <chrono>
#include <thread>

namespace engine {

long HeadlessRunner::Run() {
  using Clock = std::chrono::steady_clock;
  auto start = Clock::now();
  double simulated = 0;
  long frames = 0;
  while (!world_.quitRequested()) {
    // The tolerance lets a sum that rounding left a hair short of maxSeconds count as reached.
    if (options_.maxSeconds > 0 && simulated >= options_.maxSeconds - 1e-9) break;
    world_.Step(options_.frameDt);
    simulated += options_.frameDt;
    ++frames;
    if (onFrame_ && !onFrame_(world_)) break;
    if (options_.speed > 0) {
      auto due = start + std::chrono::duration<double>(simulated / options_.speed);
      std::this_thread::sleep_until(due);
    }
  }
  return frames;
}

}  // namespace engine
