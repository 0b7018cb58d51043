#pragma once
#include <cstdint>
#include <vector>

namespace engine {

// The device vibrator. Every call answers at once whether it worked; none throws.
class IVibrator {
 public:
  virtual ~IVibrator() = default;
  virtual bool HasVibrator() const = 0;
  virtual bool Vibrate(std::int64_t milliseconds) = 0;
  // Alternating off/on durations in milliseconds; `repeat` is the index to loop from, -1 for once.
  virtual bool Vibrate(const std::vector<std::int64_t>& pattern, int repeat) = 0;
  virtual bool Vibrate() = 0;
  virtual bool Cancel() = 0;
};

}  // namespace engine
