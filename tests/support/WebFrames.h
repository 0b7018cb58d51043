#pragma once
#include <chrono>
#include <functional>
#include <thread>

#include "engine/core/TestHost.h"

namespace testsupport {

// Frames until `done`, giving the web worker real time between them; false after `maxFrames`.
inline bool StepUntil(engine::TestHost& host, const std::function<bool()>& done, int maxFrames = 400) {
  for (int i = 0; i < maxFrames && !done(); ++i) {
    host.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return done();
}

}  // namespace testsupport
