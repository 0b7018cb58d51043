/*
 * Converts dependency statuses to and from their names through one shared table, and turns
 * analytics values into text.
 */
#include "engine/services/AnalyticsTypes.h"

#include <fmt/format.h>

#include <array>

namespace engine {
namespace {

// Both lookups scan this table, so a new status needs a row here and a larger array size; without
// a row it would be named "UnavailableOther".
constexpr std::array<std::pair<DependencyStatus, const char*>, 8> kNames{{
    {DependencyStatus::Available, "Available"},
    {DependencyStatus::UnavailableDisabled, "UnavailableDisabled"},
    {DependencyStatus::UnavailableInvalid, "UnavailableInvalid"},
    {DependencyStatus::UnavailableMissing, "UnavailableMissing"},
    {DependencyStatus::UnavailablePermission, "UnavailablePermission"},
    {DependencyStatus::UnavailableUpdateRequired, "UnavailableUpdateRequired"},
    {DependencyStatus::UnavailableUpdating, "UnavailableUpdating"},
    {DependencyStatus::UnavailableOther, "UnavailableOther"},
}};

}  // namespace

const char* DependencyStatusName(DependencyStatus status) {
  for (const auto& [s, name] : kNames)
    if (s == status) return name;
  return "UnavailableOther";
}

// The match is exact, including case: "available" is not "Available" and gives UnavailableOther.
DependencyStatus DependencyStatusFromName(const std::string& name) {
  for (const auto& [s, n] : kNames)
    if (name == n) return s;
  return DependencyStatus::UnavailableOther;
}

// Text is returned unchanged and without quotes, so the string "5" and the integer 5 both give
// "5". Once the first two types are ruled out, only double remains for std::get.
std::string AnalyticsValueText(const AnalyticsValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  if (const auto* whole = std::get_if<std::int64_t>(&value)) return fmt::format("{}", *whole);
  return fmt::format("{}", std::get<double>(value));
}

}  // namespace engine
