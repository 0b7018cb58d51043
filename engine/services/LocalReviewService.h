#pragma once
#include "engine/services/DeferredCalls.h"
#include "engine/services/IReviewService.h"

namespace engine {

// Review stand-in: the launch shows a small "Rate" / "Not now" dialog and completes when it closes.
class LocalReviewService : public IReviewService {
 public:
  ServiceTask RequestReviewFlow() override;
  ServiceTask LaunchReviewFlow() override;

 private:
  bool requested_ = false;
  DeferredCalls deferred_;
};

}  // namespace engine
