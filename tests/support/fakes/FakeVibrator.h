#pragma once
#include "engine/services/IVibrator.h"
#include "tests/support/fakes/CallLog.h"

namespace engine {

// A vibrator for tests: works unless told otherwise; records every call.
class FakeVibrator : public IVibrator {
 public:
  void SetWorks(bool works) { works_ = works; }
  const CallLog& Calls() const { return calls_; }

  bool HasVibrator() const override;
  bool Vibrate(std::int64_t milliseconds) override;
  bool Vibrate(const std::vector<std::int64_t>& pattern, int repeat) override;
  bool Vibrate() override;
  bool Cancel() override;

 private:
  bool works_ = true;
  mutable CallLog calls_;
};

}  // namespace engine
