#pragma once
#include "engine/services/AdTypes.h"
#include "engine/services/DeferredCalls.h"
#include "engine/services/Latency.h"

#include <functional>
#include <string>

#include <vector>

namespace engine {

// What a fake full-screen ad does after a show request: steps in order, each after its latency
// from the step before (the first from the request). Focus steps call the engine's focus and
// pause broadcasts as a phone would.
struct FakeShowScript {
  enum class Step {
    Displayed,
    DisplayFailed,
    RevenuePaid,
    Impression,
    Clicked,
    RewardReceived,
    Hidden,
    FocusLost,
    FocusRegained
  };
  struct Entry {
    Step step;
    Latency after;
  };

  std::vector<Entry> steps;
  AdError error{-1, "display failed"};  // for DisplayFailed
  std::string networkName = "FakeNetwork";
  double revenue = 0.01;
  std::string placement;  // overrides the request's placement when not empty

  FakeShowScript& Then(Step step, Latency after = Latency::NextFrame()) {
    steps.push_back({step, after});
    return *this;
  }
  FakeShowScript& WithRevenue(std::string network, double value) {
    networkName = std::move(network);
    revenue = value;
    return *this;
  }

  // Runs the steps on `deferred`, each through `perform`; focus steps also broadcast (a lost focus
  // before `perform`, a regained one after it).
  void Play(DeferredCalls& deferred, std::function<void(Step)> perform) const;

  // Focus leaves, displayed, revenue, (reward), hidden after `watch` seconds, focus returns.
  static FakeShowScript Watched(double watchSeconds = 1.0);
  // Displayed, then hidden without a reward.
  static FakeShowScript LeftEarly(double watchSeconds = 0.5);
  // Watched, but the reward arrives after the hidden event.
  static FakeShowScript RewardAfterHidden(double watchSeconds = 1.0);
  // Displayed and then nothing: no hidden event ever.
  static FakeShowScript NoClosingEvent();
  static FakeShowScript Failed(AdError error = {-1, "display failed"});
  // Focus comes back `returnDelay` seconds before the hidden event.
  static FakeShowScript FocusBeforeHidden(double watchSeconds, double returnDelay);
};

}  // namespace engine
