/*
 * Stands in for analytics and remote config, logging calls and answering the slow ones through
 * deferred_. Config values move in two stages: a successful Fetch copies remote_ to fetched_, and
 * Activate copies fetched_ to active_. GetValue reads active_ first and then defaults_, so fetched
 * values stay unseen until they are activated.
 */
#include "tests/support/fakes/FakeAnalyticsService.h"

#include "engine/core/Clock.h"
#include "engine/core/Time.h"

#include <fmt/format.h>

#include <utility>

namespace engine {

// Has to be called before the check it is meant for, since CheckAndFixDependencies takes both
// values when it is called.
void FakeAnalyticsService::ScriptDependency(DependencyStatus status, Latency latency) {
  dependency_ = status;
  dependencyLatency_ = latency;
}

std::vector<std::string> FakeAnalyticsService::EventNames() const {
  std::vector<std::string> names;
  for (const auto& e : events_) names.push_back(e.name);
  return names;
}

void FakeAnalyticsService::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
  calls_.Record("CheckAndFixDependencies");
  deferred_.PostAfter(dependencyLatency_, [status = dependency_, done = std::move(done)] {
    if (done) done(status);
  });
}

// Stored twice: as "name=value" text after the event name in the call log, and with typed
// parameters in events_.
void FakeAnalyticsService::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& params) {
  std::vector<std::string> args{name};
  for (const auto& p : params) args.push_back(p.name + "=" + AnalyticsValueText(p.value));
  calls_.Record("LogEvent", std::move(args));
  events_.push_back({name, params, Time::FrameCount()});
}

void FakeAnalyticsService::SetUserProperty(const std::string& name, const std::string& value) {
  calls_.Record("SetUserProperty", {name, value});
  userProperties_[name] = value;
}

void FakeAnalyticsService::SetSessionTimeout(std::int64_t seconds) {
  calls_.Record("SetSessionTimeout", {fmt::format("{}", seconds)});
}

// Merges into the defaults already set: keys not named here keep their value. The task returned is
// already complete, so no frame has to pass.
ServiceTask FakeAnalyticsService::SetDefaults(const std::map<std::string, AnalyticsValue>& defaults) {
  std::vector<std::string> args;
  for (const auto& [key, value] : defaults) {
    args.push_back(key + "=" + AnalyticsValueText(value));
    defaults_[key] = AnalyticsValueText(value);
  }
  calls_.Record("SetDefaults", std::move(args));
  return ServiceTask::Completed();
}

ServiceTask FakeAnalyticsService::Fetch(double maxCacheAgeSeconds) {
  calls_.Record("Fetch", {fmt::format("{}", maxCacheAgeSeconds)});
  // The cache age is only logged; it never spares a fetch, so each call uses up one queued outcome
  // if there is one.
  FakeFetch outcome = defaultFetch_;
  if (!fetches_.empty()) {
    outcome = std::move(fetches_.front());
    fetches_.pop_front();
  }
  ServiceTask task;
  info_.lastFetchStatus = LastFetchStatus::Pending;
  info_.lastFetchFailureReason = FetchFailureReason::None;
  // The callback finishes its own copy of the task, so that copy and the one returned must stand
  // for the same operation.
  deferred_.PostAfter(outcome.latency, [this, outcome, task] { Answer(outcome, task); });
  return task;
}

void FakeAnalyticsService::Answer(const FakeFetch& outcome, ServiceTask task) {
  switch (outcome.kind) {
    case FakeFetch::Kind::Success:
      // Copied when the answer arrives, so changes made to remote_ while the fetch was pending are
      // included.
      fetched_ = remote_;
      hasUnactivated_ = true;
      // Keeps the earlier throttle end and is filled in before Finish, so code reacting to the
      // task sees the final status.
      info_ = {LastFetchStatus::Success, FetchFailureReason::None, info_.throttledEndTime, Clock::UtcNow()};
      task.Finish(TaskStatus::Completed);
      return;
    case FakeFetch::Kind::Fault:
      info_.lastFetchStatus = LastFetchStatus::Failure;
      info_.lastFetchFailureReason = FetchFailureReason::Error;
      task.Finish(TaskStatus::Faulted, outcome.error);
      return;
    case FakeFetch::Kind::Throttled:
      info_.lastFetchStatus = LastFetchStatus::Failure;
      info_.lastFetchFailureReason = FetchFailureReason::Throttled;
      info_.throttledEndTime = outcome.throttledUntil;
      task.Finish(TaskStatus::Faulted, outcome.error);
      return;
    // Neither this case nor the next touches info_, so after a lone fetch the status still reads
    // Pending; only this one finishes the task.
    case FakeFetch::Kind::Cancelled: task.Finish(TaskStatus::Cancelled); return;
    case FakeFetch::Kind::Pending: return;
  }
}

ServiceTask FakeAnalyticsService::Activate() {
  calls_.Record("Activate");
  ServiceTask task;
  deferred_.PostAfter(activateLatency_, [this, task] {
    // Replaces the whole active set, so a key gone from the latest fetch falls back to its
    // default. With nothing new fetched, active_ stays as it is and the task still completes.
    if (hasUnactivated_) active_ = fetched_;
    hasUnactivated_ = false;
    task.Finish(TaskStatus::Completed);
  });
  return task;
}

std::string FakeAnalyticsService::GetValue(const std::string& key) const {
  calls_.Record("GetValue", {key});
  if (auto it = active_.find(key); it != active_.end()) return it->second;
  if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
  // An unknown key reads as empty text, the same as a key whose value is empty.
  return {};
}

}  // namespace engine
