/*
 * Pins down how DateTime converts between stored text, ISO 8601, HTTP dates, civil fields and Unix
 * seconds, and how its arithmetic, ordering and limits behave. Many expectations are written as
 * stored text and go through At and Format, so a fault in parsing or formatting also shows up in
 * the tests of other operations. The calendar walk is the independent check, since it compares
 * against a date counted by hand.
 */
#include "engine/core/DateTime.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

using engine::DateTime;
using engine::LogLevel;

namespace {

// Turns stored text into a time for the other tests. If parsing fails, the failure is reported
// with the text and a default time is returned, so the test runs on without reading an empty
// optional.
DateTime At(std::string_view stored) {
  std::optional<DateTime> t = DateTime::Parse(stored);
  EXPECT_TRUE(t.has_value()) << stored;
  return t.value_or(DateTime());
}

struct KnownTime {
  const char* stored;
  int64_t unixSeconds;
  const char* iso;
};

TEST(DateTime, ParsesAndFormatsKnownInstants) {
  // The rows hold the epoch, a leap day, a time before the epoch and the first and last second of
  // years 1 to 9999. For -1, division by 86400 that cuts toward zero would give day 0; the right
  // answer is day -1 with 86399 seconds left.
  const KnownTime cases[] = {
      {"01/01/1970 00:00:00", 0, "1970-01-01T00:00:00Z"},
      {"12/26/2026 10:15:00", 1798280100, "2026-12-26T10:15:00Z"},
      {"02/29/2024 00:00:00", 1709164800, "2024-02-29T00:00:00Z"},
      {"12/31/1969 23:59:59", -1, "1969-12-31T23:59:59Z"},
      {"01/01/0001 00:00:00", -62135596800, "0001-01-01T00:00:00Z"},
      {"12/31/9999 23:59:59", 253402300799, "9999-12-31T23:59:59Z"},
  };
  for (const KnownTime& c : cases) {
    std::optional<DateTime> t = DateTime::Parse(c.stored);
    // ASSERT, not EXPECT, because the lines below dereference the optional.
    ASSERT_TRUE(t.has_value()) << c.stored;
    EXPECT_EQ(t->UnixSeconds(), c.unixSeconds) << c.stored;
    EXPECT_EQ(t->Format(), c.stored);
    EXPECT_EQ(t->ToIso8601(), c.iso);
    EXPECT_EQ(DateTime::FromUnixSeconds(c.unixSeconds), *t) << c.stored;
  }
}

TEST(DateTime, RejectsAnythingButTheStrictStoredForm) {
  // The rows break calendar limits, field ranges, separators, digit counts or the exact length.
  // Parse must refuse them all, without trimming blanks or carrying 10:60 over into the next hour.
  const char* cases[] = {
      "",
      "02/29/2023 00:00:00",  // not a leap year
      "02/29/1900 00:00:00",  // century, not a leap year
      "02/30/2024 00:00:00",
      "04/31/2026 00:00:00",
      "13/01/2026 00:00:00",
      "00/10/2026 00:00:00",
      "12/00/2026 00:00:00",
      "01/01/0000 00:00:00",
      "12/26/2026 24:00:00",
      "12/26/2026 10:60:00",
      "12/26/2026 10:15:60",
      "12-26-2026 10:15:00",
      "12/26/2026T10:15:00",
      "12/26/2026 10.15.00",
      "1/26/2026 10:15:00",
      "12/6/2026 10:15:00",
      "12/26/2026 1:15:00",
      "12/26/26 10:15:00",
      "12/26/2026 10:15",
      " 12/26/2026 10:15:00",
      "12/26/2026 10:15:00 ",
      "12/26/2026 10:15:00Z",
      "+1/26/2026 10:15:00",
      "12/26/2026 10:15:0x",
      "2026-12-26T10:15:00Z",
      "12/26/2026 10:15:00 PM",
  };
  for (const char* text : cases) EXPECT_FALSE(DateTime::Parse(text).has_value()) << '"' << text << '"';
}

// Walks day by day with a plain calendar rule, checking the closed-form arithmetic agrees.
TEST(DateTime, ConsecutiveDaysFollowTheCalendar) {
  auto leap = [](int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; };
  auto monthLength = [&](int y, int m) {
    return m == 2 ? (leap(y) ? 29 : 28) : (m == 4 || m == 6 || m == 9 || m == 11) ? 30 : 31;
  };
  // The first step crosses a year, and the walk ends on 01/01/2101. It therefore passes 1900 and
  // 2100, which have no leap day, and 2000, which has one.
  int y = 1899, m = 12, d = 31;
  DateTime t = *DateTime::FromCivil(y, m, d, 12, 30, 45);
  while (y < 2101) {
    // Steps the hand-counted date: after 02/28/1900, d becomes 29, exceeds 28 and turns into
    // 03/01. From 12/31, m reaches 13 and wraps to January of the next year.
    if (++d > monthLength(y, m)) {
      d = 1;
      if (++m > 12) m = 1, ++y;
    }
    t = t.AddDays(1);
    ASSERT_EQ(t.Year(), y);
    ASSERT_EQ(t.Month(), m);
    ASSERT_EQ(t.Day(), d);
    // The time of day, 45045 seconds, must survive every added day unchanged.
    ASSERT_EQ(t.Hour() * 3600 + t.Minute() * 60 + t.Second(), 12 * 3600 + 30 * 60 + 45);
    // Comparing an optional with a plain value is false when the optional is empty, so a failed
    // parse fails here too.
    ASSERT_EQ(DateTime::Parse(t.Format()), t) << t.Format();
  }
}

TEST(DateTime, DateIsMidnightOfTheUtcDay) {
  const struct {
    const char* time;
    const char* midnight;
  } cases[] = {
      {"12/26/2026 10:15:00", "12/26/2026 00:00:00"}, {"12/26/2026 00:00:00", "12/26/2026 00:00:00"},
      {"12/26/2026 23:59:59", "12/26/2026 00:00:00"}, {"12/31/1969 23:59:59", "12/31/1969 00:00:00"},
      {"02/29/2024 06:00:00", "02/29/2024 00:00:00"},
  };
  // 12/31/1969 23:59:59 is second -1. Rounding toward zero would move it to 01/01/1970, so the day
  // start has to be found by rounding down.
  for (const auto& c : cases) EXPECT_EQ(At(c.time).Date().Format(), c.midnight) << c.time;
}

TEST(DateTime, ArithmeticCrossesDayMonthAndYearBoundaries) {
  EXPECT_EQ(At("02/28/2024 12:00:00").AddDays(1).Format(), "02/29/2024 12:00:00");
  EXPECT_EQ(At("02/28/2023 12:00:00").AddDays(1).Format(), "03/01/2023 12:00:00");
  EXPECT_EQ(At("01/01/2027 00:00:00").AddSeconds(-1).Format(), "12/31/2026 23:59:59");
  EXPECT_EQ(At("12/26/2026 23:45:00").AddMinutes(30).Format(), "12/27/2026 00:15:00");
  EXPECT_EQ(At("12/26/2026 10:15:00").AddHours(24).AddSeconds(-1).Format(), "12/27/2026 10:14:59");
  // Half a day is 43200 seconds, which takes 10:15 back past midnight to 22:15 of the day before.
  EXPECT_EQ(At("12/26/2026 10:15:00").AddDays(-0.5).Format(), "12/25/2026 22:15:00");
  // The result holds whole seconds: 0.6 moves the time by one, where cutting off the fraction
  // would move it by none.
  EXPECT_EQ(At("12/26/2026 10:15:00").AddSeconds(0.6).Format(), "12/26/2026 10:15:01");
}

TEST(DateTime, DifferenceAndOrdering) {
  const DateTime a = At("12/26/2026 10:15:00");
  const DateTime b = At("12/27/2026 10:15:30");
  // One day and 30 seconds: 86400 + 30.
  EXPECT_DOUBLE_EQ(b - a, 86430.0);
  EXPECT_DOUBLE_EQ(a - b, -86430.0);
  EXPECT_LT(a, b);
  EXPECT_GT(b, a);
  EXPECT_NE(a, b);
  EXPECT_EQ(a.AddSeconds(86430), b);
}

TEST(DateTime, StaysWithinRepresentableYears) {
  // Values beyond either end are clamped to that end; they neither wrap around nor fail.
  EXPECT_EQ(DateTime::FromUnixSeconds(std::numeric_limits<int64_t>::max()), DateTime::Max());
  EXPECT_EQ(DateTime::FromUnixSeconds(std::numeric_limits<int64_t>::min()), DateTime::Min());
  EXPECT_EQ(DateTime::Max().AddSeconds(1), DateTime::Max());
  EXPECT_EQ(DateTime::Min().AddDays(-1e300), DateTime::Min());
  const DateTime t = At("12/26/2026 10:15:00");
  // NaN and infinity leave the time as it was. Infinity does not clamp to Max, unlike a huge
  // finite step such as the -1e300 days above, which lands on Min.
  EXPECT_EQ(t.AddSeconds(std::nan("")), t);
  EXPECT_EQ(t.AddSeconds(std::numeric_limits<double>::infinity()), t);
  EXPECT_EQ(DateTime::Max().Format(), "12/31/9999 23:59:59");
}

TEST(DateTime, FromCivilValidatesFields) {
  EXPECT_EQ(DateTime::FromCivil(2026, 12, 26, 10, 15, 0), At("12/26/2026 10:15:00"));
  // 2026 has no leap day, and hour -1 and year 10000 are out of range. Each yields an empty
  // optional, not a clamped time.
  EXPECT_FALSE(DateTime::FromCivil(2026, 2, 29).has_value());
  EXPECT_FALSE(DateTime::FromCivil(2026, 1, 1, -1).has_value());
  EXPECT_FALSE(DateTime::FromCivil(10000, 1, 1).has_value());
}

TEST(DateTime, DayOfWeek) {
  // Days count from Sunday as 0, so Saturday is 6.
  EXPECT_EQ(At("12/26/2026 10:15:00").DayOfWeek(), 6);  // Saturday
  EXPECT_EQ(At("01/01/1970 00:00:00").DayOfWeek(), 4);  // Thursday
  // Wednesday. A day number rounded toward zero would put this second on the epoch's Thursday and
  // give 4.
  EXPECT_EQ(At("12/31/1969 23:59:59").DayOfWeek(), 3);
}

TEST(DateTime, ParsesHttpDateForms) {
  // Three layouts are accepted: the one with a four-digit year and GMT, the dashed one with a full
  // weekday name, and the one that ends in the year and pads the day with a blank. Two-digit years
  // are given a century, 94 becoming 1994 and 26 becoming 2026. Outer blanks are ignored here,
  // though Parse refuses them.
  const struct {
    const char* header;
    const char* stored;
  } cases[] = {
      {"Sat, 26 Dec 2026 10:15:00 GMT", "12/26/2026 10:15:00"},
      {"Sun, 06 Nov 1994 08:49:37 GMT", "11/06/1994 08:49:37"},
      {"  Sat, 26 Dec 2026 10:15:00 GMT ", "12/26/2026 10:15:00"},
      {"Thu, 29 Feb 2024 23:59:59 GMT", "02/29/2024 23:59:59"},
      {"Sunday, 06-Nov-94 08:49:37 GMT", "11/06/1994 08:49:37"},
      {"Saturday, 26-Dec-26 10:15:00 GMT", "12/26/2026 10:15:00"},
      {"Sun Nov  6 08:49:37 1994", "11/06/1994 08:49:37"},
      {"Sat Dec 26 10:15:00 2026", "12/26/2026 10:15:00"},
  };
  for (const auto& c : cases) {
    std::optional<DateTime> t = DateTime::ParseHttpDate(c.header);
    ASSERT_TRUE(t.has_value()) << c.header;
    EXPECT_EQ(t->Format(), c.stored) << c.header;
  }
}

TEST(DateTime, RejectsMalformedHttpDates) {
  // Layouts may not be mixed: a short weekday with a dashed date is refused, and so is a two-digit
  // year at the end of the form without a zone. UTC does not stand in for GMT.
  const char* cases[] = {
      "",
      "Sat, 26 Dec 2026 10:15:00 UTC",
      "Sat, 26 Dec 2026 10:15:00",
      "Sat, 26 Foo 2026 10:15:00 GMT",
      "Xyz, 26 Dec 2026 10:15:00 GMT",
      "Sat, 31 Feb 2026 10:15:00 GMT",
      "Sat, 26 Dec 2026 25:15:00 GMT",
      "Sat, 6 Dec 2026 10:15:00 GMT",
      "26 Dec 2026 10:15:00 GMT",
      "Sat,26 Dec 2026 10:15:00 GMT",
      "Sat, 26-Dec-26 10:15:00 GMT",
      "Sat Dec 26 10:15:00 26",
      "12/26/2026 10:15:00",
  };
  for (const char* header : cases) EXPECT_FALSE(DateTime::ParseHttpDate(header).has_value()) << header;
}

TEST(DateTime, ParseStoredOrFallsBackAndWarnsOncePerKey) {
  testsupport::LogCapture log;
  const DateTime fallback = At("01/02/2025 03:04:05");

  // Empty text gives the fallback without a warning, as the zero count below shows.
  EXPECT_EQ(DateTime::ParseStoredOr("", fallback, "StoredOrEmpty"), fallback);
  EXPECT_EQ(DateTime::ParseStoredOr("12/26/2026 10:15:00", fallback, "StoredOrGood"), At("12/26/2026 10:15:00"));
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);

  // 26 is no month, so this text is bad and warns. The next call fails under the same key and
  // stays silent, which keeps the count at 1.
  EXPECT_EQ(DateTime::ParseStoredOr("26/12/2026 10:15:00", fallback, "StoredOrBadA"), fallback);
  EXPECT_EQ(DateTime::ParseStoredOr("garbage", fallback, "StoredOrBadA"), fallback);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "StoredOrBadA"));

  // The same bad text under another key warns in its own right, taking the count to 2.
  EXPECT_EQ(DateTime::ParseStoredOr("garbage", fallback, "StoredOrBadB"), fallback);
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

}  // namespace
