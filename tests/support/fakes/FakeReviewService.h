/*
 * Lets a test decide how the two review steps end and when. Request and launch are scripted apart,
 * and launching does not check that a request came first.
 */
#pragma once
#include "engine/services/DeferredCalls.h"
#include "engine/services/IReviewService.h"
#include "engine/services/Latency.h"
#include "tests/support/fakes/CallLog.h"

#include <string>

namespace engine {

// Scriptable review flow: each step succeeds (empty error) or faults with the scripted error.
class FakeReviewService : public IReviewService {
 public:
  void ScriptRequest(std::string error, Latency latency = Latency::NextFrame());
  void ScriptLaunch(std::string error, Latency latency = Latency::NextFrame());
  const CallLog& Calls() const { return calls_; }

  ServiceTask RequestReviewFlow() override;
  ServiceTask LaunchReviewFlow() override;

 private:
  ServiceTask Answer(const std::string& error, Latency latency);

  // Empty means success. A script is not used up: it holds for every later call of its step until
  // replaced.
  std::string requestError_, launchError_;
  Latency requestLatency_ = Latency::NextFrame();
  Latency launchLatency_ = Latency::NextFrame();
  CallLog calls_;
  DeferredCalls deferred_;
};

}  // namespace engine
