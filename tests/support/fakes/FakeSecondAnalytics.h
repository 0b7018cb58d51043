/*
 * Logs each Initialize call and does nothing else, so a test can check that it was made.
 */
#pragma once
#include "engine/services/ISecondAnalytics.h"
#include "tests/support/fakes/CallLog.h"

namespace engine {

class FakeSecondAnalytics : public ISecondAnalytics {
 public:
  void Initialize() override { calls_.Record("Initialize"); }
  const CallLog& Calls() const { return calls_; }

 private:
  CallLog calls_;
};

}  // namespace engine
