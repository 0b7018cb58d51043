/*
 * Ties queued work to one shared token: each entry holds it weakly and is dropped if the token has
 * expired by its turn.
 */
#include "engine/services/DeferredCalls.h"

#include "engine/core/MainThreadQueue.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Re-queues itself once per frame until its frame count and real-time deadline have both passed.
void Wait(std::weak_ptr<int> alive, int framesLeft, double due, std::function<void()> work) {
  MainThreadQueue::Post([alive = std::move(alive), framesLeft, due, work = std::move(work)]() mutable {
    if (!alive.lock()) return;
    // Frames(3) runs on its third turn; Seconds(0.5) starts at 0 frames, so the clock alone holds
    // it back.
    if (framesLeft > 1 || Time::RealtimeAsDouble() < due) {
      Wait(std::move(alive), framesLeft - 1, due, std::move(work));
      return;
    }
    work();
  });
}

}  // namespace

DeferredCalls::DeferredCalls() : alive_(std::make_shared<int>(0)) {}

DeferredCalls::~DeferredCalls() = default;

void DeferredCalls::Post(std::function<void()> work) { PostAfter(Latency::NextFrame(), std::move(work)); }

void DeferredCalls::PostAfter(Latency latency, std::function<void()> work) {
  if (latency.IsNever() || !work) return;
  Wait(alive_, latency.FrameCount(), Time::RealtimeAsDouble() + latency.SecondCount(), std::move(work));
}

// A new token expires the old one, so earlier work is dropped while later posts still run.
void DeferredCalls::CancelAll() { alive_ = std::make_shared<int>(0); }

}  // namespace engine
