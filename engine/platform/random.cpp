/*
 * Steps a 64-bit state and scrambles it into 32-bit draws. The integer and real ranges and the
 * points in a disc or ball are all built on those draws, so an added, dropped or reordered call
 * shifts every later result for the same seed. Some calls redraw, so the number of draws used
 * varies.
 */
#include "engine/platform/random.h"

#include <chrono>
#include <exception>
#include <random>

namespace engine {

std::uint64_t EntropySeed() {
  // The operating system's generator (crypto.getRandomValues in a browser). Should a device
  // have none, the clock still keeps two players' games apart.
  std::uint64_t seed = static_cast<std::uint64_t>(
      std::chrono::high_resolution_clock::now().time_since_epoch().count());
  try {
    std::random_device device;
    seed ^= (static_cast<std::uint64_t>(device()) << 32u) | device();
  } catch (const std::exception&) {
  }
  return seed;
}

void Random::Seed(std::uint64_t seed) {
  state_ = 0;
  // The increment must be odd for the state to run through all 2^64 values.
  inc_ = (seed << 1u) | 1u;
  NextU32();
  state_ += seed ^ 0xda3e39cb94b95bdbULL;
  NextU32();
}

std::uint32_t Random::NextU32() {
  std::uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + inc_;
  auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  auto rot = static_cast<std::uint32_t>(old >> 59u);
  // The mask turns a left shift by 32, undefined when rot is 0, into a shift by 0.
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // Widened first, since max - min can overflow an int.
  auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  // Lemire's unbiased bounded integer.
  std::uint64_t m = static_cast<std::uint64_t>(NextU32()) * span;
  auto low = static_cast<std::uint32_t>(m);
  if (low < span) {
    // This is 2^32 mod span: for span 6 it is 4, so a low half of 0 to 3 is redrawn.
    auto threshold = static_cast<std::uint32_t>((0x100000000ULL - span) % span);
    while (low < threshold) {
      m = static_cast<std::uint64_t>(NextU32()) * span;
      low = static_cast<std::uint32_t>(m);
    }
  }
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(m >> 32));
}

float Random::Value() {
  return static_cast<float>(static_cast<double>(NextU32()) / 4294967295.0);
}

float Random::Range(float min, float max) {
  return min + (max - min) * Value();
}

Vec3 Random::InsideUnitSphere() {
  for (;;) {
    // Braces fix the draw order as x, y, z; points outside the ball are redrawn, which keeps the
    // density even.
    Vec3 v{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (v.SqrLength() <= 1.0f) return v;
  }
}

Vec2 Random::InsideUnitCircle() {
  for (;;) {
    Vec2 v{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (v.x * v.x + v.y * v.y <= 1.0f) return v;
  }
}

}  // namespace engine
