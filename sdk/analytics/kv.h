#pragma once
// The typed analytics parameter and the service switches.
#include <cstdint>
#include <string>
#include <string_view>

namespace TessalySDKSlim {

/// One event parameter: a key with at most one of a text, a 64-bit integer or a 64-bit real.
/// A record with no value set is skipped by every service.
struct kv {
  std::string key;
  bool IsString = false;
  std::string valueString;
  bool IsLong = false;
  std::int64_t valueLong = 0;
  bool IsDouble = false;
  double valueDouble = 0;

  /// No value: all flags false, empty text, both numbers 0; the key stays.
  void ClearValues();
  /// Clears, then holds the text.
  void SetValueString(std::string_view i_String);
  /// Clears, then holds the integer.
  void SetValueLong(std::int64_t i_Long);
  /// Clears, then holds the real.
  void SetValueDouble(double i_Double);
};

/// The analytics services' switches, bit flags in a 32-bit integer (bits 1 and 2 unused).
/// AppsFlyer has no bit: it is on exactly when an AppsFlyer id is configured.
enum class eAnalyticsServices : std::int32_t {
  None = 0,
  GoogleAnalytics = 4,
  Firebase = 8,
  GameAnalytics = 16,
  Facebook = 32,
  Tenjin = 64,
  ALL = 124,
};

constexpr eAnalyticsServices operator|(eAnalyticsServices a, eAnalyticsServices b) {
  return static_cast<eAnalyticsServices>(static_cast<std::int32_t>(a) |
                                         static_cast<std::int32_t>(b));
}
constexpr eAnalyticsServices operator&(eAnalyticsServices a, eAnalyticsServices b) {
  return static_cast<eAnalyticsServices>(static_cast<std::int32_t>(a) &
                                         static_cast<std::int32_t>(b));
}
constexpr eAnalyticsServices operator~(eAnalyticsServices a) {
  return static_cast<eAnalyticsServices>(~static_cast<std::int32_t>(a));
}
/// True when every bit of `flag` is set in `set`.
constexpr bool HasFlag(eAnalyticsServices set, eAnalyticsServices flag) {
  return (set & flag) == flag;
}

}  // namespace TessalySDKSlim
