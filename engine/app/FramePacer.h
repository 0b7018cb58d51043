#pragma once
#include <chrono>
#include <optional>

namespace engine {

// Keeps frames at least 1/fps apart by sleeping, and measures the real frame time.
class FramePacer {
 public:
  // Sleeps until the next frame is due, then returns the seconds since the previous call, capped
  // at `maxDelta` (a long stall does not become one huge step). fps <= 0 means 60.
  float WaitNextFrame(int fps, float maxDelta = 0.1f);

 private:
  using Clock = std::chrono::steady_clock;
  std::optional<Clock::time_point> last_;
};

}  // namespace engine
