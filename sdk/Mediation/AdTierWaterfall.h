#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace VelmoraSDK {

// The load order both full-screen formats share: tiers in order, a pass over all of them
// without a fill counts as a retry; the first three passes retry at once, later ones wait
// 2^(min(retry, 8) - 3) seconds before every load.
class AdTierWaterfall {
 public:
  void SetTiers(std::vector<std::string> tiers) { tiers_ = std::move(tiers); }
  const std::vector<std::string>& Tiers() const { return tiers_; }
  bool Empty() const { return tiers_.empty(); }

  int CurrentTier() const { return current_; }
  int RetryAttempt() const { return retry_; }
  const std::string& CurrentUnit() const { return tiers_.at(static_cast<std::size_t>(current_)); }

  void BackToFirstTier() { current_ = 0; }
  void OnLoaded() { retry_ = 0; }
  // Moves on to the next tier; returns the seconds to wait before loading it, 0 for at once.
  float OnLoadFailed();
  // OnLoadFailed, then `load` at once or after the wait (scaled time, dies with `owner`), with the
  // format's `tag` ("INTER", "REWARD") in the log line.
  void RetryAfterFailure(engine::Component* owner, std::string_view tag, std::function<void()> load);

 private:
  std::vector<std::string> tiers_;
  int current_ = 0;
  int retry_ = 0;
};

// The requester of a show: answered at most once, then forgotten.
class PendingAdCallback {
 public:
  bool Pending() const { return static_cast<bool>(callBack_); }
  void Set(std::function<void(bool)> callBack) { callBack_ = std::move(callBack); }
  void Answer(bool value) {
    auto callBack = std::move(callBack_);
    callBack_ = nullptr;
    if (callBack) callBack(value);
  }

 private:
  std::function<void(bool)> callBack_;
};

}  // namespace VelmoraSDK
