/*
 * Converts between a single count of seconds since 1970 and calendar fields, and reads and writes
 * the text forms of a date. The parsers check only shape and digits, then pass the fields to
 * FromCivil, which decides whether such a date exists. The getters go the other way, splitting the
 * count into a day number and a second of the day. Results are held between kMinSeconds and
 * kMaxSeconds, by clamping for counts and sums and by refusal for fields.
 */
#include "engine/core/DateTime.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <mutex>
#include <unordered_set>

// Calendar arithmetic is the proleptic Gregorian days-from-civil / civil-from-days pair on a
// March-based year, so leap days fall at the end of the year and need no special case. Nothing here
// touches the C library's time zone state.

namespace engine {
namespace {

constexpr int64_t kSecondsPerDay = 86400;

struct Civil {
  int64_t year;
  int month;
  int day;
};

// Day number relative to 1970-01-01, which itself gives 0: January moves to March-based year 1969,
// so era is 4, yoe 369, doy 306 and doe 135080, and 4 * 146097 + 135080 - 719468 = 0. The fields
// must already be valid.
constexpr int64_t DaysFromCivil(int64_t y, int m, int d) {
  y -= m <= 2 ? 1 : 0;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // Months count from March = 0, and (153 * month + 2) / 5 is the number of days before each: 0,
  // 31, 61, 92 and so on.
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// Inverse of DaysFromCivil. Day 0 becomes 719468, then era 4, doe 135080, yoe 369, doy 306 and mp
// 10, which is 1970-01-01.
constexpr Civil CivilFromDays(int64_t z) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  // The corrections take out leap days before dividing by 365. The last term matters on the final
  // day of an era, doe 146096, where the year would otherwise come out as 400 instead of 399.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // January and February belong to the March-based year before, hence the added 1.
  return {yoe + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

// Plain division rounds toward zero, which would put times before 1970 on the wrong day. Second -1
// has to be day -1 at second 86399, that is 1969-12-31 23:59:59.
constexpr int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0 && (a < 0) != (b < 0)) ? 1 : 0); }
constexpr int64_t FloorMod(int64_t a, int64_t b) { return a - FloorDiv(a, b) * b; }

constexpr int64_t kMinSeconds = DaysFromCivil(1, 1, 1) * kSecondsPerDay;
// The last second of the last day, 23:59:59, is still in range.
constexpr int64_t kMaxSeconds = DaysFromCivil(9999, 12, 31) * kSecondsPerDay + kSecondsPerDay - 1;

constexpr bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// Indexes a table with the month, so callers must have checked that it is 1..12.
constexpr int DaysInMonth(int y, int m) {
  constexpr std::array<int, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeapYear(y) ? 29 : kDays[static_cast<std::size_t>(m - 1)];
}

constexpr std::array<std::string_view, 12> kMonthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr std::array<std::string_view, 7> kDayNames{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                    "Thursday", "Friday", "Saturday"};

// ASCII only, so the result does not depend on the C locale.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

// Exactly `count` ASCII digits at `pos`.
bool ReadDigits(std::string_view s, std::size_t pos, std::size_t count, int& out) {
  // On failure `out` keeps its old value. Signs and spaces are not digits here, so "+6" and " 6"
  // are refused.
  if (pos + count > s.size()) return false;
  int value = 0;
  for (std::size_t i = pos; i < pos + count; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    value = value * 10 + (s[i] - '0');
  }
  out = value;
  return true;
}

bool At(std::string_view s, std::size_t pos, char c) { return pos < s.size() && s[pos] == c; }

int MonthFromName(std::string_view name) {
  for (std::size_t i = 0; i < kMonthNames.size(); ++i) {
    if (EqualsIgnoreCase(name, kMonthNames[i])) return static_cast<int>(i) + 1;
  }
  // No month has number 0, so an unknown name needs no check in the parsers: FromCivil refuses it.
  return 0;
}

bool IsShortDayName(std::string_view name) {
  for (std::string_view day : kDayNames) {
    if (EqualsIgnoreCase(name, day.substr(0, 3))) return true;
  }
  return false;
}

bool IsLongDayName(std::string_view name) {
  for (std::string_view day : kDayNames) {
    if (EqualsIgnoreCase(name, day)) return true;
  }
  return false;
}

// "HH:mm:ss" at `pos`.
bool ReadClock(std::string_view s, std::size_t pos, int& h, int& m, int& sec) {
  return ReadDigits(s, pos, 2, h) && At(s, pos + 2, ':') && ReadDigits(s, pos + 3, 2, m) && At(s, pos + 5, ':') &&
         ReadDigits(s, pos + 6, 2, sec);
}

std::string_view TrimSpaces(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// "Sun, 06 Nov 1994 08:49:37 GMT"
std::optional<DateTime> ParseImfFixdate(std::string_view s) {
  int day = 0, year = 0, h = 0, m = 0, sec = 0;
  // The exact length is tested first, so the fixed offsets below lie inside the text; substr
  // throws when it starts past the end. The weekday must be a known name but is not compared with
  // the date.
  if (s.size() != 29 || !IsShortDayName(s.substr(0, 3)) || s.substr(3, 2) != ", ") return std::nullopt;
  if (!ReadDigits(s, 5, 2, day) || !At(s, 7, ' ') || !At(s, 11, ' ')) return std::nullopt;
  const int month = MonthFromName(s.substr(8, 3));
  if (!ReadDigits(s, 12, 4, year) || !At(s, 16, ' ') || !ReadClock(s, 17, h, m, sec)) return std::nullopt;
  if (s.substr(25) != " GMT") return std::nullopt;
  return DateTime::FromCivil(year, month, day, h, m, sec);
}

// "Sunday, 06-Nov-94 08:49:37 GMT"; two-digit years below 70 are read as 20xx.
std::optional<DateTime> ParseRfc850(std::string_view s) {
  const std::size_t comma = s.find(", ");
  if (comma == std::string_view::npos || !IsLongDayName(s.substr(0, comma))) return std::nullopt;
  // Day names differ in length, so offsets are counted from after the comma, where the remainder
  // has a fixed 22 characters.
  const std::string_view rest = s.substr(comma + 2);
  int day = 0, yy = 0, h = 0, m = 0, sec = 0;
  if (rest.size() != 22 || !ReadDigits(rest, 0, 2, day) || !At(rest, 2, '-') || !At(rest, 6, '-')) {
    return std::nullopt;
  }
  const int month = MonthFromName(rest.substr(3, 3));
  if (!ReadDigits(rest, 7, 2, yy) || !At(rest, 9, ' ') || !ReadClock(rest, 10, h, m, sec)) return std::nullopt;
  if (rest.substr(18) != " GMT") return std::nullopt;
  // 69 gives 2069, 70 gives 1970 and 94 gives 1994.
  return DateTime::FromCivil(yy < 70 ? 2000 + yy : 1900 + yy, month, day, h, m, sec);
}

// "Sun Nov  6 08:49:37 1994"
std::optional<DateTime> ParseAsctime(std::string_view s) {
  if (s.size() != 24 || !IsShortDayName(s.substr(0, 3)) || !At(s, 3, ' ') || !At(s, 7, ' ')) {
    return std::nullopt;
  }
  const int month = MonthFromName(s.substr(4, 3));
  int day = 0, year = 0, h = 0, m = 0, sec = 0;
  // A one-digit day is padded with a space, which ReadDigits would refuse, so only the digit after
  // it is read.
  const bool dayOk = At(s, 8, ' ') ? ReadDigits(s, 9, 1, day) : ReadDigits(s, 8, 2, day);
  if (!dayOk || !At(s, 10, ' ') || !ReadClock(s, 11, h, m, sec) || !At(s, 19, ' ')) return std::nullopt;
  if (!ReadDigits(s, 20, 4, year)) return std::nullopt;
  return DateTime::FromCivil(year, month, day, h, m, sec);
}

bool FirstWarningFor(std::string_view key) {
  static std::mutex mutex;
  static std::unordered_set<std::string> warned;
  std::lock_guard lock(mutex);
  // emplace reports true just for the first insertion of a key. The set lasts for the whole run,
  // and the lock lets several threads ask.
  return warned.emplace(key).second;
}

}  // namespace

DateTime DateTime::FromUnixSeconds(int64_t seconds) {
  if (seconds < kMinSeconds) return DateTime(kMinSeconds);
  if (seconds > kMaxSeconds) return DateTime(kMaxSeconds);
  return DateTime(seconds);
}

std::optional<DateTime> DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second) {
  if (year < 1 || year > 9999 || month < 1 || month > 12) return std::nullopt;
  // Comes after the month check, which DaysInMonth relies on. 29 February passes for 2000 and 2024
  // but not for 1900 or 2023.
  if (day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
  // Second 60 is refused, so a leap second has no representation.
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
  const int64_t days = DaysFromCivil(year, month, day);
  return DateTime(days * kSecondsPerDay + hour * 3600 + minute * 60 + second);
}

DateTime DateTime::Min() { return DateTime(kMinSeconds); }
DateTime DateTime::Max() { return DateTime(kMaxSeconds); }

std::optional<DateTime> DateTime::Parse(std::string_view text) {
  int month = 0, day = 0, year = 0, h = 0, m = 0, sec = 0;
  if (text.size() != 19) return std::nullopt;
  // "13/01/2024 00:00:00" passes this test of shape and is refused by FromCivil for its month.
  if (!ReadDigits(text, 0, 2, month) || !At(text, 2, '/') || !ReadDigits(text, 3, 2, day) || !At(text, 5, '/') ||
      !ReadDigits(text, 6, 4, year) || !At(text, 10, ' ') || !ReadClock(text, 11, h, m, sec)) {
    return std::nullopt;
  }
  return FromCivil(year, month, day, h, m, sec);
}

DateTime DateTime::ParseStoredOr(std::string_view text, DateTime fallback, std::string_view keyForLog) {
  if (text.empty()) return fallback;
  if (std::optional<DateTime> parsed = Parse(text)) return *parsed;
  // The fallback is formatted only after a failed parse, so good values don't pay for the log
  // text. ParseStored parses again, fails again and issues the warning.
  return ParseStored(text, keyForLog, "using " + fallback.Format()).value_or(fallback);
}

std::optional<DateTime> DateTime::ParseStored(std::string_view text, std::string_view keyForLog,
                                              std::string_view outcome) {
  if (text.empty()) return std::nullopt;
  if (std::optional<DateTime> parsed = Parse(text)) return parsed;
  if (FirstWarningFor(keyForLog)) {
    Log::Warningf("stored time for \"{}\" is not in the form MM/dd/yyyy HH:mm:ss: \"{}\"; {}", keyForLog, text,
                  outcome);
  }
  return std::nullopt;
}

std::optional<DateTime> DateTime::ParseHttpDate(std::string_view text) {
  const std::string_view s = TrimSpaces(text);
  // The three forms differ in layout, so at most one can match; the last one's failure is the
  // failure of the whole.
  if (std::optional<DateTime> t = ParseImfFixdate(s)) return t;
  if (std::optional<DateTime> t = ParseRfc850(s)) return t;
  return ParseAsctime(s);
}

std::string DateTime::Format() const {
  // Padding keeps the text at the 19 characters Parse demands, so a formatted value reads back
  // unchanged.
  return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", Month(), Day(), Year(), Hour(), Minute(), Second());
}

std::string DateTime::ToIso8601() const {
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}Z", Year(), Month(), Day(), Hour(), Minute(), Second());
}

int DateTime::Year() const { return static_cast<int>(CivilFromDays(FloorDiv(seconds_, kSecondsPerDay)).year); }
int DateTime::Month() const { return CivilFromDays(FloorDiv(seconds_, kSecondsPerDay)).month; }
int DateTime::Day() const { return CivilFromDays(FloorDiv(seconds_, kSecondsPerDay)).day; }
int DateTime::Hour() const { return static_cast<int>(FloorMod(seconds_, kSecondsPerDay) / 3600); }
int DateTime::Minute() const { return static_cast<int>(FloorMod(seconds_, 3600) / 60); }
int DateTime::Second() const { return static_cast<int>(FloorMod(seconds_, 60)); }

// Floor arithmetic keeps the result in 0..6 before 1970 too: day -1 gives 3, a Wednesday.
int DateTime::DayOfWeek() const {
  // 1970-01-01 was a Thursday.
  return static_cast<int>(FloorMod(FloorDiv(seconds_, kSecondsPerDay) + 4, 7));
}

// Before 1970 this still steps back to midnight: -1 becomes -86400. Min() falls on a midnight, so
// the result cannot drop below it.
DateTime DateTime::Date() const { return DateTime(seconds_ - FloorMod(seconds_, kSecondsPerDay)); }

DateTime DateTime::AddSeconds(double seconds) const {
  if (!std::isfinite(seconds)) return *this;
  // Halves round away from zero, so 0.5 adds one second and -0.5 takes one off.
  const double target = static_cast<double>(seconds_) + std::round(seconds);
  // Limits are compared as doubles before the cast, because converting a double too large for
  // int64_t is undefined.
  if (target <= static_cast<double>(kMinSeconds)) return Min();
  if (target >= static_cast<double>(kMaxSeconds)) return Max();
  return DateTime(static_cast<int64_t>(target));
}

// Fractions survive until AddSeconds rounds, so half a minute adds 30 seconds.
DateTime DateTime::AddMinutes(double minutes) const { return AddSeconds(minutes * 60.0); }
DateTime DateTime::AddHours(double hours) const { return AddSeconds(hours * 3600.0); }
// A day is a fixed 86400 seconds, so 0.25 adds six hours.
DateTime DateTime::AddDays(double days) const { return AddSeconds(days * 86400.0); }

}  // namespace engine
