/*
 * Moves to the next ad tier after a failed load and loads again, at once or by a delayed call.
 */
#include "sdk/Mediation/AdTierWaterfall.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

namespace VelmoraSDK {

float AdTierWaterfall::OnLoadFailed() {
  ++current_;
  if (current_ >= static_cast<int>(tiers_.size())) {
    current_ = 0;
    ++retry_;
  }
  if (retry_ <= 2) return 0.f;
  // The third full pass waits 1 second, the fourth 2, and from the eighth on 32. With three tiers,
  // the ninth failure in a row is the first to wait.
  return std::exp2(static_cast<float>(std::min(retry_, 8) - 3));
}

void AdTierWaterfall::RetryAfterFailure(engine::Component* owner, std::string_view tag, std::function<void()> load) {
  const float delay = OnLoadFailed();
  if (delay <= 0.f) {
    engine::Log::Infof("Mediation_testing: {} Brute Force Tier {} Attempt {}", tag, current_, retry_);
    load();
    return;
  }
  engine::Log::Infof("Mediation_testing: {} Retry Attempt {}, retry delay {} ", tag, retry_, delay);
  engine::Tweens::DelayedCall(engine::Ref<engine::Object>(owner), delay, std::move(load));
}

}  // namespace VelmoraSDK
