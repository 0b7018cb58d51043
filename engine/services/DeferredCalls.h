#pragma once
#include "engine/services/Latency.h"

#include <functional>
#include <memory>
#include <utility>

namespace engine {

// Work a service hands back to the main thread, tied to the service's life: whatever is still
// queued when the owner is destroyed (or calls CancelAll) is dropped without running. Nothing
// runs inside the call that queues it.
class DeferredCalls {
 public:
  DeferredCalls();
  ~DeferredCalls();
  DeferredCalls(const DeferredCalls&) = delete;
  DeferredCalls& operator=(const DeferredCalls&) = delete;

  // Next frame.
  void Post(std::function<void()> work);
  // After the latency (real time, so a stopped game clock does not hold answers back).
  void PostAfter(Latency latency, std::function<void()> work);
  void PostAfterSeconds(double seconds, std::function<void()> work) {
    PostAfter(Latency::Seconds(seconds), std::move(work));
  }

  // Wraps a callback so that it does nothing once the owner is gone: Guard<const T&>(lambda).
  template <typename... Args, typename F>
  std::function<void(Args...)> Guard(F fn) const {
    return [alive = std::weak_ptr<int>(alive_), fn = std::move(fn)](Args... args) {
      if (alive.lock()) fn(args...);
    };
  }

  void CancelAll();

 private:
  std::shared_ptr<int> alive_;
};

}  // namespace engine
