#pragma once

namespace engine {

// The second analytics service: the game only starts it.
class ISecondAnalytics {
 public:
  virtual ~ISecondAnalytics() = default;
  virtual void Initialize() = 0;
};

}  // namespace engine
