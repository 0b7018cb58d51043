#pragma once
#include "engine/services/ServiceTask.h"

namespace engine {

// The app store's in-app review: request a flow, then launch it. A launch without a successful
// request faults.
class IReviewService {
 public:
  virtual ~IReviewService() = default;
  virtual ServiceTask RequestReviewFlow() = 0;
  // Completes once the flow has been shown; the store never says whether the player rated.
  virtual ServiceTask LaunchReviewFlow() = 0;
};

}  // namespace engine
