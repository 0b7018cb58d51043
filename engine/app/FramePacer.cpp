/*
 * Paces the main loop's frames against a steady clock that wall-time changes do not move.
 */
#include "engine/app/FramePacer.h"

#include <algorithm>
#include <thread>

namespace engine {

float FramePacer::WaitNextFrame(int fps, float maxDelta) {
  const auto period = std::chrono::duration<double>(1.0 / (fps > 0 ? fps : 60));
  // The first call has no earlier frame to measure, so it returns one nominal period without
  // sleeping.
  if (!last_) {
    last_ = Clock::now();
    return static_cast<float>(period.count());
  }
  const auto due = *last_ + std::chrono::duration_cast<Clock::duration>(period);
  if (Clock::now() < due) std::this_thread::sleep_until(due);
  const auto now = Clock::now();
  const double elapsed = std::chrono::duration<double>(now - *last_).count();
  last_ = now;
  return std::clamp(static_cast<float>(elapsed), 0.f, maxDelta);
}

}  // namespace engine
