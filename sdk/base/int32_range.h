#pragma once
// Money and the stored counters are kept as 32-bit integers. Sums of them are taken in 64 bits
// and clamped to that range, so a large balance or a long-lived counter stops at the edge
// instead of wrapping round to a negative number (and signed overflow is undefined behaviour).
#include <algorithm>
#include <cstdint>
#include <limits>

namespace TessalySDKSlim {

/// `value` clamped to the range of a 32-bit signed integer.
constexpr int ClampToInt32(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                   std::numeric_limits<std::int32_t>::max()));
}

}  // namespace TessalySDKSlim
