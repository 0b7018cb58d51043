/*
 * Checks WaitNextFrame against the real clock, from the first frame through a full wait to a 150
 * ms stall cut to 0.1 s.
 */
#include "engine/app/FramePacer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace engine;
using Clock = std::chrono::steady_clock;

TEST(FramePacerTest, FramesAreSpacedAndLongStallsAreCapped) {
  FramePacer pacer;
  EXPECT_FLOAT_EQ(pacer.WaitNextFrame(50), 1.f / 50);
  const auto start = Clock::now();
  const float dt = pacer.WaitNextFrame(50);
  const double waited = std::chrono::duration<double>(Clock::now() - start).count();
  // A frame at 50 per second is 20 ms; start is read after the first call returned, hence the
  // slack.
  EXPECT_GE(waited, 0.018);
  EXPECT_GE(dt, 0.019f);
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  EXPECT_FLOAT_EQ(pacer.WaitNextFrame(50, 0.1f), 0.1f);
}
