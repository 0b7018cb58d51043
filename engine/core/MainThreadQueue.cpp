/*
 * Holds callables in one process-wide list behind a mutex: posting appends, draining takes the
 * whole list and runs it in posting order.
 */
#include "engine/core/MainThreadQueue.h"

#include "engine/core/Log.h"

#include <exception>

namespace engine {
namespace {
std::mutex& Mutex() {
  static std::mutex m;
  return m;
}
std::vector<std::function<void()>>& Queue() {
  static std::vector<std::function<void()>> q;
  return q;
}
}  // namespace

void MainThreadQueue::Post(std::function<void()> work) {
  std::lock_guard lock(Mutex());
  Queue().push_back(std::move(work));
}

void MainThreadQueue::Drain() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(Mutex());
    // Swapping under the lock and running outside it lets work call Post without deadlocking; what
    // it posts lands in the emptied queue.
    batch.swap(Queue());
  }
  for (auto& work : batch) {
    // A std::exception from one item is logged and the rest of the batch still runs.
    try {
      work();
    } catch (const std::exception& e) {
      Log::Errorf("main-thread work failed: {}", e.what());
    }
  }
}

std::size_t MainThreadQueue::Pending() {
  std::lock_guard lock(Mutex());
  return Queue().size();
}

void MainThreadQueue::Clear() {
  std::lock_guard lock(Mutex());
  Queue().clear();
}

}  // namespace engine
