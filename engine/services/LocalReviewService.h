#pragma once
#include "engine/services/DeferredCalls.h"
#include "engine/services/IReviewService.h"

namespace engine {

// Review stand-in: the launch shows a small dialog with five stars to tap and "Not now" / "Rate",
// and completes when it closes.
class LocalReviewService : public IReviewService {
 public:
  ServiceTask RequestReviewFlow() override;
  ServiceTask LaunchReviewFlow() override;

 private:
  bool requested_ = false;
  DeferredCalls deferred_;
};

}  // namespace engine
