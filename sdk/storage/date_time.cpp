/*
 * Converts between calendar fields, text and a count of 100 ns ticks. FromParts is where fields
 * are checked and turned into ticks; Parse and LocalNow gather fields, pass them through it and
 * add the fraction of a second afterwards. ToString goes the other way and drops that fraction, so
 * a value written and read back can come out up to a second earlier.
 */
#include "sdk/storage/date_time.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace TessalySDKSlim {

namespace {

// Days from 0001-01-01 to 1970-01-01.
constexpr std::int64_t kDaysToUnixEpoch = 719'162;

// Reads 1..maxDigits decimal digits at `pos`.
bool ReadNumber(std::string_view s, std::size_t& pos, int minDigits, int maxDigits, int& out) {
  // On failure out is left alone, but pos may already have moved, so a caller has to give up
  // rather than try another reading from there.
  int digits = 0;
  int value = 0;
  while (pos < s.size() && digits < maxDigits && s[pos] >= '0' && s[pos] <= '9') {
    value = value * 10 + (s[pos] - '0');
    ++pos;
    ++digits;
  }
  if (digits < minDigits) return false;
  out = value;
  return true;
}

bool Take(std::string_view s, std::size_t& pos, char c) {
  if (pos < s.size() && s[pos] == c) {
    ++pos;
    return true;
  }
  return false;
}

}  // namespace

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute,
                                            int second) {
  using namespace std::chrono;
  if (year < 1 || year > 9999 || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 ||
      second > 59)
    return std::nullopt;
  if (month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
  year_month_day ymd{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                     std::chrono::day{static_cast<unsigned>(day)}};
  // Day 31 passes the range test above in any month; ok() knows month lengths and leap years, so
  // 2023-02-29 is turned down here while 2024-02-29 passes.
  if (!ymd.ok()) return std::nullopt;
  std::int64_t days = sys_days{ymd}.time_since_epoch().count() + kDaysToUnixEpoch;
  // For 1970-01-01 00:00:01 this gives 719,162 * 86,400 + 1 = 62,135,596,801 seconds.
  std::int64_t seconds = days * 86'400 + hour * 3'600 + minute * 60 + second;
  return DateTime{seconds * k_TicksPerSecond};
}

DateTime DateTime::LocalNow() {
  using namespace std::chrono;
  auto now = system_clock::now();
  std::time_t t = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  auto sub = duration_cast<microseconds>(now.time_since_epoch()) % seconds(1);
  // The remainder takes the sign of the time, so it is negative before 1970; adding a second
  // brings it into 0 to 999,999 microseconds.
  if (sub.count() < 0) sub += seconds(1);
  // A leap second (tm_sec 60) counts as the last second of its minute.
  auto whole = FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                         local.tm_min, local.tm_sec > 59 ? 59 : local.tm_sec);
  // One microsecond is 10 ticks.
  return DateTime{whole->Ticks + sub.count() * 10};
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  std::size_t pos = 0;
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (!ReadNumber(text, pos, 4, 4, year)) return std::nullopt;
  char sep = pos < text.size() ? text[pos] : '\0';
  if (sep != '-' && sep != '/') return std::nullopt;
  ++pos;
  // The separator found after the year must also stand between month and day, so "2024-01/05" is
  // rejected.
  if (!ReadNumber(text, pos, 1, 2, month) || !Take(text, pos, sep) ||
      !ReadNumber(text, pos, 1, 2, day))
    return std::nullopt;
  std::int64_t fractionTicks = 0;
  if (pos < text.size()) {
    if (!Take(text, pos, ' ') && !Take(text, pos, 'T')) return std::nullopt;
    if (!ReadNumber(text, pos, 1, 2, hour) || !Take(text, pos, ':') ||
        !ReadNumber(text, pos, 2, 2, minute))
      return std::nullopt;
    if (Take(text, pos, ':')) {
      if (!ReadNumber(text, pos, 2, 2, second)) return std::nullopt;
      if (Take(text, pos, '.')) {
        int digits = 0;
        std::int64_t scale = k_TicksPerSecond;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && digits < 7) {
          scale /= 10;
          // Each digit is worth a tenth of the one before: ".25" adds 2 * 1,000,000 and 5 *
          // 100,000, or 2,500,000 ticks. The seventh digit is worth one tick; an eighth stays
          // unread and fails the end-of-text test below.
          fractionTicks += (text[pos] - '0') * scale;
          ++pos;
          ++digits;
        }
        if (digits == 0) return std::nullopt;
      }
    }
    if (pos != text.size()) return std::nullopt;
  }
  auto whole = FromParts(year, month, day, hour, minute, second);
  if (!whole) return std::nullopt;
  return DateTime{whole->Ticks + fractionTicks};
}

std::string DateTime::ToString() const {
  using namespace std::chrono;
  std::int64_t days = Ticks / k_TicksPerDay;
  std::int64_t secondsOfDay = (Ticks % k_TicksPerDay) / k_TicksPerSecond;
  year_month_day ymd{sys_days{std::chrono::days{days - kDaysToUnixEpoch}}};
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                static_cast<int>(secondsOfDay / 3'600), static_cast<int>(secondsOfDay / 60 % 60),
                static_cast<int>(secondsOfDay % 60));
  return buf;
}

DateTime DateTime::AddSeconds(double seconds) const {
  return DateTime{Ticks + std::llround(seconds * static_cast<double>(k_TicksPerSecond))};
}

}  // namespace TessalySDKSlim
