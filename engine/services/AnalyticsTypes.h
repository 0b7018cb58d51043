#pragma once
#include "engine/core/DateTime.h"

#include <cstdint>
#include <string>
#include <utility>
#include <variant>

namespace engine {

// An analytics parameter value keeps its type all the way to the service: text, 64-bit integer
// or double.
using AnalyticsValue = std::variant<std::string, std::int64_t, double>;

struct AnalyticsParameter {
  AnalyticsParameter(std::string name_, std::string value_) : name(std::move(name_)), value(std::move(value_)) {}
  AnalyticsParameter(std::string name_, const char* value_) : name(std::move(name_)), value(std::string(value_)) {}
  AnalyticsParameter(std::string name_, std::int64_t value_) : name(std::move(name_)), value(value_) {}
  AnalyticsParameter(std::string name_, int value_) : name(std::move(name_)), value(std::int64_t{value_}) {}
  AnalyticsParameter(std::string name_, double value_) : name(std::move(name_)), value(value_) {}

  std::string name;
  AnalyticsValue value;
  bool operator==(const AnalyticsParameter&) const = default;
};

enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdateRequired,
  UnavailableUpdating,
  UnavailableOther,
};
const char* DependencyStatusName(DependencyStatus status);
// Unknown names read as UnavailableOther.
DependencyStatus DependencyStatusFromName(const std::string& name);

enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { None, Invalid, Throttled, Error };

struct RemoteFetchInfo {
  LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;  // nothing has finished yet
  FetchFailureReason lastFetchFailureReason = FetchFailureReason::None;
  DateTime throttledEndTime;
  DateTime fetchTime;  // of the last successful fetch
};

// Text form of a value as a remote-configuration default or an "{}" format argument.
std::string AnalyticsValueText(const AnalyticsValue& value);

}  // namespace engine
