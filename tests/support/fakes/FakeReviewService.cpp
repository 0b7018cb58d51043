/*
 * Both review steps go through Answer, which returns a task at once and finishes it when the
 * scripted latency is up.
 */
#include "tests/support/fakes/FakeReviewService.h"

#include <utility>

namespace engine {

void FakeReviewService::ScriptRequest(std::string error, Latency latency) {
  requestError_ = std::move(error);
  requestLatency_ = latency;
}

void FakeReviewService::ScriptLaunch(std::string error, Latency latency) {
  launchError_ = std::move(error);
  launchLatency_ = latency;
}

ServiceTask FakeReviewService::RequestReviewFlow() {
  calls_.Record("RequestReviewFlow");
  return Answer(requestError_, requestLatency_);
}

ServiceTask FakeReviewService::LaunchReviewFlow() {
  calls_.Record("LaunchReviewFlow");
  return Answer(launchError_, launchLatency_);
}

// The step runs when the latency is up; the task's own hand-off adds the usual frame.
ServiceTask FakeReviewService::Answer(const std::string& error, Latency latency) {
  ServiceTask task;
  // Task and error are captured by value: the lambda outlives this call, and a script changed
  // meanwhile must not alter an answer already on its way.
  deferred_.PostAfter(
      latency, [task, error] { task.Finish(error.empty() ? TaskStatus::Completed : TaskStatus::Faulted, error); });
  return task;
}

}  // namespace engine
