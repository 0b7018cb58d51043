/*
 * Supplies the current UTC and local time from one process-wide state that holds an optional
 * replacement source and an optional fixed offset. LocalNow builds on UtcNow, so a replaced source
 * moves both.
 */
#include "engine/core/Clock.h"

#include <chrono>

namespace engine {
namespace {
struct State {
  std::function<std::int64_t()> source;
  std::int64_t localOffset = 0;
  // Tells an explicit offset of 0 from none set, where the system's zone is asked.
  bool offsetSet = false;
};
State& S() {
  static State s;
  return s;
}
std::int64_t SystemUtcSeconds() {
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}
std::int64_t SystemLocalOffset() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  std::tm utc{};
  localtime_r(&now, &local);
  gmtime_r(&now, &utc);
  // timegm reads both field sets as UTC, so the difference is the zone's offset: two hours east
  // gives 7200.
  return static_cast<std::int64_t>(timegm(&local) - timegm(&utc));
}
}  // namespace

DateTime Clock::UtcNow() { return DateTime::FromUnixSeconds(S().source ? S().source() : SystemUtcSeconds()); }

DateTime Clock::LocalNow() {
  std::int64_t offset = S().offsetSet ? S().localOffset : SystemLocalOffset();
  return UtcNow().AddSeconds(static_cast<double>(offset));
}

void Clock::SetSource(std::function<std::int64_t()> utcSeconds) { S().source = std::move(utcSeconds); }

void Clock::SetLocalOffsetSeconds(std::int64_t offset) {
  S().localOffset = offset;
  S().offsetSet = true;
}

}  // namespace engine
