/*
 * Logs each call as text and, for events and ad revenue, also keeps the data itself, so that a
 * test can check order and contents separately. Nothing is sent or answered.
 */
#include "tests/support/fakes/FakeAttributionService.h"

#include "engine/core/Time.h"

#include <fmt/format.h>

namespace engine {

std::vector<std::string> FakeAttributionService::EventNames() const {
  std::vector<std::string> names;
  for (const auto& e : events_) names.push_back(e.name);
  return names;
}

void FakeAttributionService::SetHost(const std::string& prefix, const std::string& hostName) {
  calls_.Record("SetHost", {prefix, hostName});
}

void FakeAttributionService::SendEvent(const std::string& name, const std::map<std::string, std::string>& values) {
  std::vector<std::string> args{name};
  // The map yields its keys sorted, so the log does not depend on insertion order: b=2 added
  // before a=1 is logged as name, a=1, b=2.
  for (const auto& [key, value] : values) args.push_back(key + "=" + value);
  calls_.Record("SendEvent", std::move(args));
  events_.push_back({name, values, Time::FrameCount()});
}

void FakeAttributionService::StartAdRevenue() { calls_.Record("StartAdRevenue"); }

void FakeAttributionService::LogAdRevenue(const AdRevenueRecord& record) {
  calls_.Record("LogAdRevenue", {record.monetizationNetwork, MediationNetworkKindName(record.mediationNetwork),
                                 fmt::format("{}", record.revenue), record.currency});
  revenues_.push_back(record);
}

}  // namespace engine
