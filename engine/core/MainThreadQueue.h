#pragma once
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Hands work from any thread to the main thread. The frame loop drains it first thing in a frame;
// work posted while draining (or during the frame) runs on the next frame, never inside the call
// that posted it.
class MainThreadQueue {
 public:
  static void Post(std::function<void()> work);
  // Runs everything posted before this call. Main thread only.
  static void Drain();
  static std::size_t Pending();
  // Drops queued work without running it (teardown of a test host).
  static void Clear();
};

}  // namespace engine
