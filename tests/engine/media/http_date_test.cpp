// Reading HTTP dates and Retry-After values, as a client must when a server asks it to come
// back later.
#include <gtest/gtest.h>

#include "engine/media/http_date.h"

namespace {

// 1994-11-06 08:49:37 UTC, the date HTTP documents write in each of the three forms.
constexpr std::int64_t kExample = 784111777;
// 2026-12-26 00:00:00 UTC, "now" for the two-digit years.
constexpr std::int64_t kNow = 1798243200;

TEST(HttpDate, ReadsAllThreeFormsAndRefusesTheRest) {
  struct Case {
    const char* text;
    std::optional<std::int64_t> unix;
  } cases[] = {
      {"Sun, 06 Nov 1994 08:49:37 GMT", kExample},
      {"Sunday, 06-Nov-94 08:49:37 GMT", kExample},
      {"Sun Nov  6 08:49:37 1994", kExample},
      {"Sun Nov 16 08:49:37 1994", kExample + 10 * 86400},
      {"  Sun, 06 Nov 1994 08:49:37 GMT\t", kExample},  // surrounding whitespace
      {"Thu, 01 Jan 1970 00:00:00 GMT", 0},
      {"Thu, 29 Feb 2024 23:59:59 GMT", 1709251199},
      {"Wed, 31 Dec 2036 23:59:60 GMT", 2114380800},  // a leap second
      // A two-digit year is the latest one not more than 50 years ahead of now (2026).
      {"Wednesday, 01-Jan-76 00:00:00 GMT", 3345062400},  // 2076
      {"Saturday, 01-Jan-77 00:00:00 GMT", 220924800},    // 1977
      // The weekday is only spelled, not checked against the date.
      {"Mon, 06 Nov 1994 08:49:37 GMT", kExample},
      {"Sun, 06 Nov 1994 08:49:37 UTC", std::nullopt},
      {"Sun, 6 Nov 1994 08:49:37 GMT", std::nullopt},
      {"Sun, 06 nov 1994 08:49:37 GMT", std::nullopt},
      {"Sun, 06 Nov 94 08:49:37 GMT", std::nullopt},
      {"Sun, 30 Feb 1994 08:49:37 GMT", std::nullopt},
      {"Sun, 29 Feb 2023 08:49:37 GMT", std::nullopt},
      {"Sun, 06 Nov 1994 24:00:00 GMT", std::nullopt},
      {"Sun, 06 Nov 1994 08:60:00 GMT", std::nullopt},
      {"Sun, 06 Nov 1994 08:49:37 GMT x", std::nullopt},
      {"Sun, 06-Nov-94 08:49:37 GMT", std::nullopt},  // short day name in the RFC 850 form
      {"Sun Nov 6 08:49:37 1994", std::nullopt},      // asctime pads with a space
      {"1994-11-06T08:49:37Z", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::ParseHttpDate(c.text, kNow), c.unix) << c.text;
}

TEST(RetryAfter, SecondsOrTheTimeLeftUntilADate) {
  struct Case {
    const char* value;
    std::optional<double> seconds;
  } cases[] = {
      {"120", 120.0},
      {"0", 0.0},
      {" 30 ", 30.0},
      {"1.5", 1.5},
      {"Sat, 26 Dec 2026 00:01:00 GMT", 60.0},
      {"Saturday, 26-Dec-26 00:00:30 GMT", 30.0},
      {"Sat Dec 26 00:02:00 2026", 120.0},
      {"Fri, 25 Dec 2026 23:00:00 GMT", 0.0},  // already past: at once
      {"Sat, 26 Dec 2026 00:00:00 GMT", 0.0},  // now
      {"-5", std::nullopt},
      {"5s", std::nullopt},
      {"soon", std::nullopt},
      {"Sat, 26 Dec 2026 00:01:00", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(engine::RetryAfterSeconds(c.value, kNow), c.seconds) << c.value;
}

}  // namespace
