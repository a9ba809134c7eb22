#pragma once
// The wall clock of the service clients (throttling windows, fetch times). Tests inject their
// own to move through hours in a few frames.
#include <chrono>
#include <functional>

namespace engine::services {

using WallTime = std::chrono::system_clock::time_point;
using WallClock = std::function<WallTime()>;

/// The system clock.
inline WallClock SystemWallClock() {
  return [] { return std::chrono::system_clock::now(); };
}

}  // namespace engine::services
