#include "engine/core/WorkerPool.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <limits>

namespace engine {

// A task is taken once, by whoever moves it from queued to running first: a pool thread, or a
// waiter that finds it not yet started. A waiter therefore only ever blocks on work that is running,
// which is what keeps nested waits from deadlocking.
struct WorkerPool::State {
  enum Stage : int { kQueued, kRunning, kDone, kCancelled };
  std::function<void()> work;
  std::atomic<int> stage{kQueued};
  std::exception_ptr error;

  bool TryRun() {
    int expected = kQueued;
    if (!stage.compare_exchange_strong(expected, kRunning, std::memory_order_acquire)) return false;
    try {
      work();
    } catch (...) {
      error = std::current_exception();
    }
    work = nullptr;  // its captures go now, not with the last handle
    stage.store(kDone, std::memory_order_release);
    stage.notify_all();
    return true;
  }
};

WorkerPool::WorkerPool(unsigned threads)
    : size_(threads > 0 ? threads : std::max(1u, std::thread::hardware_concurrency())) {}

WorkerPool::~WorkerPool() {
  std::deque<std::shared_ptr<State>> dropped;
  std::vector<std::thread> finished;
  {
    std::unique_lock lock(mutex_);
    stopping_ = true;
    dropped.swap(queue_);
    allGone_.wait(lock, [this] { return threads_.empty(); });
    finished.swap(finished_);
  }
  for (auto& t : finished) t.join();
}

void WorkerPool::WaitIdle() {
  std::vector<std::thread> finished;
  {
    std::unique_lock lock(mutex_);
    allGone_.wait(lock, [this] { return threads_.empty(); });
    finished.swap(finished_);
  }
  for (auto& t : finished) t.join();
}

WorkerPool& WorkerPool::Startup() {
  static WorkerPool pool;
  return pool;
}

// Start-up work comes in bursts, so threads are not kept waiting between them: on a busy machine a
// thread started for the music's synthesis was measured to finish it sooner than a parked one woken.
bool WorkerPool::Enqueue(std::shared_ptr<State> state) {
  std::vector<std::thread> finished;
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return false;
    queue_.push_back(std::move(state));
    if (threads_.size() < size_) {
      const auto self = threads_.emplace(threads_.end());
      *self = std::thread([this, self] { Work(self); });  // it waits for the lock held here
    }
    finished.swap(finished_);
  }
  for (auto& t : finished) t.join();
  return true;
}

void WorkerPool::Work(std::list<std::thread>::iterator self) {
  for (;;) {
    std::shared_ptr<State> state;
    {
      std::lock_guard lock(mutex_);
      if (queue_.empty()) {
        finished_.push_back(std::move(*self));
        threads_.erase(self);
        if (threads_.empty()) allGone_.notify_all();
        return;
      }
      state = std::move(queue_.front());
      queue_.pop_front();
    }
    state->TryRun();
  }
}

WorkerPool::Task WorkerPool::Submit(std::function<void()> work) {
  auto state = std::make_shared<State>();
  state->work = std::move(work);
  Enqueue(state);  // a stopping pool leaves it to the waiter
  return Task(std::move(state));
}

void WorkerPool::Post(std::function<void()> work) {
  auto state = std::make_shared<State>();
  state->work = std::move(work);
  Enqueue(std::move(state));
}

void WorkerPool::ParallelFor(std::size_t count, const std::function<void(std::size_t)>& body) {
  if (count == 0) return;
  std::atomic<std::size_t> next{0};
  std::mutex errorMutex;
  std::exception_ptr error;
  std::size_t errorIndex = std::numeric_limits<std::size_t>::max();
  auto run = [&] {
    for (std::size_t i = next++; i < count; i = next++) {
      try {
        body(i);
      } catch (...) {
        std::lock_guard lock(errorMutex);
        if (i < errorIndex) {
          errorIndex = i;
          error = std::current_exception();
        }
      }
    }
  };
  std::vector<Task> helpers;
  const std::size_t helperCount = std::min<std::size_t>(Threads(), count - 1);
  helpers.reserve(helperCount);
  for (std::size_t h = 0; h < helperCount; ++h) helpers.push_back(Submit(run));
  run();
  // Helpers not started by now would find nothing left: dropped; the running ones are waited for.
  helpers.clear();
  if (error) std::rethrow_exception(error);
}

WorkerPool::Task& WorkerPool::Task::operator=(Task&& other) noexcept {
  if (this != &other) {
    Cancel();
    state_ = std::move(other.state_);
  }
  return *this;
}

void WorkerPool::Task::Wait() {
  if (!state_) return;
  state_->TryRun();
  for (int s = state_->stage.load(std::memory_order_acquire); s == State::kRunning;
       s = state_->stage.load(std::memory_order_acquire))
    state_->stage.wait(s, std::memory_order_acquire);
  if (state_->error) std::rethrow_exception(state_->error);
}

void WorkerPool::Task::Cancel() {
  if (!state_) return;
  int expected = State::kQueued;
  if (state_->stage.compare_exchange_strong(expected, State::kCancelled, std::memory_order_acquire)) {
    state_->work = nullptr;
  } else {
    for (int s = expected; s == State::kRunning; s = state_->stage.load(std::memory_order_acquire))
      state_->stage.wait(s, std::memory_order_acquire);
  }
  state_.reset();
}

bool WorkerPool::Task::Done() const { return state_ && state_->stage.load(std::memory_order_acquire) == State::kDone; }

}  // namespace engine
