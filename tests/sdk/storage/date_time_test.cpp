// The store's date-time texts: what the parser accepts and rejects, and the written form.
#include <gtest/gtest.h>

#include "sdk/storage/date_time.h"

using TessalySDKSlim::DateTime;

namespace {

TEST(DateTimeTest, ParserAcceptsTheStoredFormAndItsNearForms) {
  const DateTime expected = *DateTime::FromParts(2024, 3, 10, 7, 5, 9);
  for (const char* text : {"2024-03-10 07:05:09", "2024-03-10T07:05:09", "2024/03/10 07:05:09",
                           "2024-3-10 7:05:09", "  2024-03-10 07:05:09  "}) {
    auto parsed = DateTime::Parse(text);
    ASSERT_TRUE(parsed.has_value()) << text;
    EXPECT_EQ(*parsed, expected) << text;
  }
  EXPECT_EQ(DateTime::Parse("2024-03-10 07:05"), DateTime::FromParts(2024, 3, 10, 7, 5, 0));
  EXPECT_EQ(DateTime::Parse("2024-03-10"), DateTime::FromParts(2024, 3, 10));
  EXPECT_EQ(DateTime::Parse("2024-03-10 07:05:09.25")->Ticks,
            expected.Ticks + DateTime::k_TicksPerSecond / 4);
}

TEST(DateTimeTest, ParserRejectsEverythingElse) {
  for (const char* text : {"UnSet", "", "   ", "2024-02-30 10:00:00", "2023-02-29", "2024-13-01",
                           "2024-03-10 24:00:00", "2024-03-10 12:60:00", "2024-03-10 12:00:61",
                           "2024-03-10 12:00:00 junk", "10/03/2024", "2024-03/10",
                           "2024-03-10 12:00:00.", "0000-01-01 00:00:00", "+2024-03-10"})
    EXPECT_FALSE(DateTime::Parse(text).has_value()) << text;
}

TEST(DateTimeTest, WrittenFormRoundTripsAndDropsTheFraction) {
  EXPECT_EQ(DateTime::MinValue().ToString(), "0001-01-01 00:00:00");
  EXPECT_EQ(DateTime::FromParts(1970, 1, 1)->ToString(), "1970-01-01 00:00:00");
  EXPECT_EQ(DateTime::FromParts(1970, 1, 1)->Ticks, 621355968000000000);  // the usual epoch ticks
  const DateTime t = *DateTime::Parse("2024-12-31 23:59:59.9");
  EXPECT_EQ(t.ToString(), "2024-12-31 23:59:59");
  EXPECT_EQ(t.AddSeconds(0.1).ToString(), "2025-01-01 00:00:00");
  EXPECT_EQ(*DateTime::Parse(DateTime::FromParts(9999, 12, 31, 23, 59, 59)->ToString()),
            *DateTime::FromParts(9999, 12, 31, 23, 59, 59));
}

TEST(DateTimeTest, LocalNowIsAPlausibleDate) {
  const DateTime now = DateTime::LocalNow();
  EXPECT_GT(now, *DateTime::FromParts(2020, 1, 1));
  EXPECT_TRUE(DateTime::Parse(now.ToString()).has_value());
}

}  // namespace
