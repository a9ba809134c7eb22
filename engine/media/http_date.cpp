/*
 * Turns the text of an HTTP date or a Retry-After value into seconds. ParseHttpDate tries three
 * layouts in turn, each with a fresh Reader over the trimmed text, because a failed attempt leaves
 * its cursor part way through. The first layout that fits hands its fields to ToUnix, which checks
 * their ranges and counts the days, and that answer is final even when it is nullopt.
 * RetryAfterSeconds reads a value that starts with a digit as a plain wait and passes anything
 * else to ParseHttpDate.
 */
#include "engine/media/http_date.h"

#include <array>
#include <cctype>

namespace engine {
namespace {

constexpr std::array<std::string_view, 7> kDays = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
constexpr std::array<std::string_view, 7> kLongDays = {
    "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
constexpr std::array<std::string_view, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Days since 1970-01-01 of a proleptic Gregorian date (month 1..12).
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
  // January and February count as the end of the year before, which puts the leap day last in the
  // year.
  y -= m <= 2;
  // Division truncates toward zero, so negative years are shifted by 399 to round down: year -1
  // belongs to era -1, not 0.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  // Months run from March as 0, and (153 * month + 2) / 5 gives the days before each: April is 1,
  // and 155 / 5 = 31.
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // For 1 January 1970, y is 1969, era 4, yoe 369, doy 306 and doe 135080; 4 * 146097 + 135080 -
  // 719468 = 0.
  return era * 146097 + doe - 719468;
}

std::int64_t YearOf(std::int64_t unixSeconds) {
  // The inverse of DaysFromCivil, kept to the year. Times before 1970 round down too: second -1
  // falls on day -1, which is in 1969.
  std::int64_t z = (unixSeconds >= 0 ? unixSeconds : unixSeconds - 86399) / 86400 + 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  // mp counts from March, so 10 and 11 are January and February, which belong to the next calendar
  // year.
  return yoe + era * 400 + (mp >= 10 ? 1 : 0);
}

bool LeapYear(std::int64_t y) {
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(std::int64_t y, int m) {
  static constexpr int kDaysIn[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // m must be 1 to 12; ToUnix tests the month before it calls this.
  return m == 2 && LeapYear(y) ? 29 : kDaysIn[m - 1];
}

// A cursor over the text; every read either consumes what it matched or fails.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}
  bool done() const { return text_.empty(); }
  bool Literal(std::string_view s) {
    if (text_.substr(0, s.size()) != s) return false;
    text_.remove_prefix(s.size());
    return true;
  }
  template <std::size_t N>
  bool OneOf(const std::array<std::string_view, N>& names, int* index = nullptr) {
    for (std::size_t i = 0; i < N; ++i)
      if (Literal(names[i])) {
        if (index) *index = static_cast<int>(i);
        return true;
      }
    return false;
  }
  // Exactly `n` digits.
  bool Digits(int n, int& value) {
    if (text_.size() < static_cast<std::size_t>(n)) return false;
    // On failure the text is left as it was, though value may have changed. The asctime form
    // relies on this when it tries two digits and then a space and one digit.
    value = 0;
    for (int i = 0; i < n; ++i) {
      const char c = text_[static_cast<std::size_t>(i)];
      if (c < '0' || c > '9') return false;
      value = value * 10 + (c - '0');
    }
    text_.remove_prefix(static_cast<std::size_t>(n));
    return true;
  }
  // "HH:MM:SS"
  bool Time(int& h, int& m, int& s) {
    // Checks the shape only, so "99:99:99" passes and ToUnix refuses it. A mismatch part way
    // leaves the earlier parts consumed.
    return Digits(2, h) && Literal(":") && Digits(2, m) && Literal(":") && Digits(2, s);
  }

 private:
  std::string_view text_;
};

std::optional<std::int64_t> ToUnix(std::int64_t year, int month, int day, int h, int m, int s) {
  // 60 is a leap second; the hour and minute must still be real ones.
  if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || h > 23 || m > 59 ||
      s > 60)
    return std::nullopt;
  // A leap second runs into the next minute: 23:59:60 adds 86400, the same as midnight of the
  // following day.
  return DaysFromCivil(year, month, day) * 86400 + h * 3600 + m * 60 + s;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

}  // namespace

std::optional<std::int64_t> ParseHttpDate(std::string_view text, std::int64_t nowUnixSeconds) {
  text = Trim(text);
  // Shared by the three attempts; a failed one may leave values behind, but a later match
  // overwrites every field it uses.
  int day = 0, month = 0, year = 0, h = 0, m = 0, s = 0;
  {  // IMF-fixdate: "Sun, 06 Nov 1994 08:49:37 GMT"
    Reader r(text);
    if (r.OneOf(kDays) && r.Literal(", ") && r.Digits(2, day) && r.Literal(" ") &&
        r.OneOf(kMonths, &month) && r.Literal(" ") && r.Digits(4, year) && r.Literal(" ") &&
        r.Time(h, m, s) && r.Literal(" GMT") && r.done())
      return ToUnix(year, month + 1, day, h, m, s);
  }
  {  // RFC 850: "Sunday, 06-Nov-94 08:49:37 GMT"
    Reader r(text);
    if (r.OneOf(kLongDays) && r.Literal(", ") && r.Digits(2, day) && r.Literal("-") &&
        r.OneOf(kMonths, &month) && r.Literal("-") && r.Digits(2, year) && r.Literal(" ") &&
        r.Time(h, m, s) && r.Literal(" GMT") && r.done()) {
      // The two digits name the latest such year not more than 50 years ahead.
      const std::int64_t nowYear = YearOf(nowUnixSeconds);
      std::int64_t full = nowYear - (nowYear % 100 + 100) % 100 + year;
      if (full > nowYear + 50) full -= 100;
      return ToUnix(full, month + 1, day, h, m, s);
    }
  }
  {  // asctime: "Sun Nov  6 08:49:37 1994" (a one-digit day is padded with a space)
    Reader r(text);
    // In "Nov  6" the first space is the separator; two digits then fail on the second space,
    // which is read as padding before the 6.
    if (r.OneOf(kDays) && r.Literal(" ") && r.OneOf(kMonths, &month) && r.Literal(" ") &&
        (r.Digits(2, day) || (r.Literal(" ") && r.Digits(1, day))) && r.Literal(" ") &&
        r.Time(h, m, s) && r.Literal(" ") && r.Digits(4, year) && r.done())
      return ToUnix(year, month + 1, day, h, m, s);
  }
  return std::nullopt;
}

std::optional<double> RetryAfterSeconds(std::string_view value, std::int64_t nowUnixSeconds) {
  value = Trim(value);
  if (value.empty()) return std::nullopt;
  // The date forms begin with a day name, so a leading digit settles the case. The cast is needed
  // because isdigit is undefined for negative values.
  if (std::isdigit(static_cast<unsigned char>(value.front()))) {
    // delta-seconds; a fraction is read too, as some servers send one.
    double seconds = 0;
    std::size_t i = 0;
    for (; i < value.size() && std::isdigit(static_cast<unsigned char>(value[i])); ++i)
      seconds = seconds * 10 + (value[i] - '0');
    if (i < value.size() && value[i] == '.') {
      double scale = 0.1;
      for (++i; i < value.size() && std::isdigit(static_cast<unsigned char>(value[i])); ++i) {
        // "1.25" becomes 1 + 2 * 0.1 + 5 * 0.01.
        seconds += (value[i] - '0') * scale;
        scale /= 10;
      }
    }
    // Trailing text makes the whole value unreadable: "120s" gives nullopt, not 120.
    if (i != value.size()) return std::nullopt;
    return seconds;
  }
  const std::optional<std::int64_t> at = ParseHttpDate(value, nowUnixSeconds);
  if (!at) return std::nullopt;
  return *at > nowUnixSeconds ? static_cast<double>(*at - nowUnixSeconds) : 0.0;
}

}  // namespace engine
