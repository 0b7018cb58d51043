#pragma once
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A UTC instant in whole seconds since the Unix epoch, kept within the years 0001..9999.
// The stored text form is "MM/dd/yyyy HH:mm:ss" (24-hour, zero-padded); "" means not set.
class DateTime {
 public:
  constexpr DateTime() = default;

  static DateTime FromUnixSeconds(int64_t seconds);
  // Validated calendar fields (month 1..12, day within the month, 24-hour clock).
  static std::optional<DateTime> FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
  static DateTime Min();
  static DateTime Max();

  // Strict stored form only; anything else, "" included, gives nullopt.
  static std::optional<DateTime> Parse(std::string_view text);
  // "" gives the fallback silently; unparsable text gives it with one warning per key per run.
  static DateTime ParseStoredOr(std::string_view text, DateTime fallback, std::string_view keyForLog);
  // "" gives none silently; unparsable text gives none with one warning per key per run that
  // ends with `outcome`, what the caller does instead ("read as not set").
  static std::optional<DateTime> ParseStored(std::string_view text, std::string_view keyForLog,
                                             std::string_view outcome);
  // An HTTP "date" header: IMF-fixdate, RFC 850 or asctime form.
  static std::optional<DateTime> ParseHttpDate(std::string_view text);

  std::string Format() const;
  std::string ToIso8601() const;

  int64_t UnixSeconds() const { return seconds_; }
  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;
  // 0 = Sunday.
  int DayOfWeek() const;

  // Midnight at the start of this UTC day.
  DateTime Date() const;

  // Rounded to the nearest second and clamped to Min()..Max(); a non-finite amount changes nothing.
  DateTime AddSeconds(double seconds) const;
  DateTime AddMinutes(double minutes) const;
  DateTime AddHours(double hours) const;
  DateTime AddDays(double days) const;

  // Seconds from `other` to this.
  double operator-(const DateTime& other) const {
    return static_cast<double>(seconds_) - static_cast<double>(other.seconds_);
  }
  auto operator<=>(const DateTime&) const = default;

 private:
  constexpr explicit DateTime(int64_t seconds) : seconds_(seconds) {}

  int64_t seconds_ = 0;
};

}  // namespace engine
