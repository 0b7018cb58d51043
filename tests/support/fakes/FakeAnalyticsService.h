#pragma once
#include "engine/services/DeferredCalls.h"
#include "engine/services/IAnalyticsService.h"
#include "engine/services/Latency.h"
#include "tests/support/fakes/CallLog.h"

#include <deque>
#include <map>
#include <vector>

namespace engine {

// One scripted fetch answer.
struct FakeFetch {
  enum class Kind { Success, Fault, Pending, Throttled, Cancelled };
  Kind kind = Kind::Success;
  Latency latency = Latency::NextFrame();
  std::string error = "fetch failed";
  DateTime throttledUntil;

  static FakeFetch Success(Latency l = Latency::NextFrame()) { return {Kind::Success, l, {}, {}}; }
  static FakeFetch Fault(std::string error = "fetch failed", Latency l = Latency::NextFrame()) {
    return {Kind::Fault, l, std::move(error), {}};
  }
  // Never ends; the fetch status reads Pending meanwhile.
  static FakeFetch Pending() { return {Kind::Pending, Latency::Never(), {}, {}}; }
  static FakeFetch Throttled(DateTime until, Latency l = Latency::NextFrame()) {
    return {Kind::Throttled, l, "throttled", until};
  }
  static FakeFetch Cancelled(Latency l = Latency::NextFrame()) { return {Kind::Cancelled, l, {}, {}}; }
};

// Scriptable analytics and remote configuration for tests. Records every call with its frame.
class FakeAnalyticsService : public IAnalyticsService {
 public:
  struct SentEvent {
    std::string name;
    std::vector<AnalyticsParameter> params;
    std::int64_t frame = 0;
  };

  // Readiness: Available at once by default; a later latency or Never for "later" and "never".
  void ScriptDependency(DependencyStatus status, Latency latency = Latency::NextFrame());
  // Answers for the next fetches, in order; once used up every fetch gets the default.
  void ScriptFetch(FakeFetch outcome) { fetches_.push_back(std::move(outcome)); }
  void SetDefaultFetch(FakeFetch outcome) { defaultFetch_ = std::move(outcome); }
  // The server side: what a successful fetch receives.
  void SetRemoteValues(std::map<std::string, std::string> values) { remote_ = std::move(values); }
  // As if activated on an earlier launch.
  void SetActiveValues(std::map<std::string, std::string> values) { active_ = std::move(values); }
  void SetActivateLatency(Latency latency) { activateLatency_ = latency; }

  const CallLog& Calls() const { return calls_; }
  const std::vector<SentEvent>& Events() const { return events_; }
  std::vector<std::string> EventNames() const;
  const std::map<std::string, std::string>& UserProperties() const { return userProperties_; }

  void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
  void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& params = {}) override;
  void SetUserProperty(const std::string& name, const std::string& value) override;
  void SetSessionTimeout(std::int64_t seconds) override;
  ServiceTask SetDefaults(const std::map<std::string, AnalyticsValue>& defaults) override;
  ServiceTask Fetch(double maxCacheAgeSeconds) override;
  ServiceTask Activate() override;
  std::string GetValue(const std::string& key) const override;
  RemoteFetchInfo Info() const override { return info_; }

 private:
  void Answer(const FakeFetch& outcome, ServiceTask task);

  DependencyStatus dependency_ = DependencyStatus::Available;
  Latency dependencyLatency_ = Latency::NextFrame();
  std::deque<FakeFetch> fetches_;
  FakeFetch defaultFetch_ = FakeFetch::Success();
  Latency activateLatency_ = Latency::NextFrame();
  std::map<std::string, std::string> remote_, fetched_, active_, defaults_, userProperties_;
  bool hasUnactivated_ = false;
  RemoteFetchInfo info_;
  std::vector<SentEvent> events_;
  mutable CallLog calls_;
  DeferredCalls deferred_;
};

}  // namespace engine
