#pragma once
// Local date-times without a time zone, as the player state store keeps them: 100 ns ticks
// from 0001-01-01 00:00:00, the text form "yyyy-MM-dd HH:mm:ss", and a parser for that form.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace TessalySDKSlim {

struct DateTime {
  static constexpr std::int64_t k_TicksPerSecond = 10'000'000;
  static constexpr std::int64_t k_TicksPerDay = 86'400 * k_TicksPerSecond;

  /// Ticks since 0001-01-01 00:00:00.
  std::int64_t Ticks = 0;

  /// 0001-01-01 00:00:00.
  static constexpr DateTime MinValue() { return DateTime{}; }
  /// The date-time of these calendar fields, or nothing when they name none in years 1..9999.
  static std::optional<DateTime> FromParts(int year, int month, int day, int hour = 0,
                                           int minute = 0, int second = 0);
  /// The system's local time now.
  static DateTime LocalNow();
  /// Reads "yyyy-MM-dd HH:mm:ss", also with 'T' or '/' separators, without seconds, with a
  /// fraction of a second or as a date alone; surrounding spaces are ignored. Anything else
  /// (such as "UnSet") gives nothing.
  static std::optional<DateTime> Parse(std::string_view text);

  /// "yyyy-MM-dd HH:mm:ss" (24-hour clock; the fraction of a second is dropped).
  std::string ToString() const;
  /// This date-time moved by `seconds` (rounded to whole ticks).
  DateTime AddSeconds(double seconds) const;

  auto operator<=>(const DateTime&) const = default;
};

}  // namespace TessalySDKSlim
