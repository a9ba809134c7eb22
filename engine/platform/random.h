#pragma once
// One seedable generator per world (PCG32). The same seed gives the same sequence on every
// platform: ranges are mapped by our own code, not by the standard distributions, whose
// results differ between standard libraries.
#include <cstdint>

#include "engine/core/math.h"

namespace engine {

class Random {
 public:
  explicit Random(std::uint64_t seed = 0x853c49e6748fea9bULL) { Seed(seed); }
  void Seed(std::uint64_t seed);

  std::uint32_t NextU32();
  /// Integer in [min, max); returns min when max <= min.
  int Range(int min, int max);
  /// Real in [min, max], both ends included.
  float Range(float min, float max);
  /// Real in [0, 1], both ends included.
  float Value();
  Vec3 InsideUnitSphere();
  Vec2 InsideUnitCircle();

 private:
  std::uint64_t state_ = 0;
  std::uint64_t inc_ = 0;
};

/// A seed from the device's entropy, different at every call: a real player's game draws its
/// luck from it, while automation passes a fixed seed to repeat a game exactly.
std::uint64_t EntropySeed();

}  // namespace engine
