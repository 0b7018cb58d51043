#pragma once
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <future>
#include <list>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// Threads for start-up work (rasterising sprites, resizing copies ahead, synthesising clips): one
// set for the process, sized to the machine, so those jobs share the cores instead of each starting
// threads of their own. A thread starts when work arrives while fewer than the size run, and leaves
// when it finds none left. A task may wait for tasks of its own without deadlocking the pool: a Task
// not yet started runs on whoever waits for it, and ParallelFor's caller takes indices like any
// worker.
class WorkerPool {
 public:
  class Task;

  // At most `threads` threads; 0: one per hardware thread, at least one.
  explicit WorkerPool(unsigned threads = 0);
  // Joins the threads once the tasks running finish; the queued ones are dropped (a Task then runs
  // on whoever waits for it, Async's future reports a broken promise).
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // The most threads it runs (not how many have started).
  unsigned Threads() const { return size_; }

  // Queues `work`, owned by the returned handle: it may touch what the handle's owner owns.
  Task Submit(std::function<void()> work);
  // body(i) for each i in [0, count), on the pool's threads and this one; returns once all have run.
  // When some throw, the exception of the lowest such index is rethrown here after the rest ran.
  void ParallelFor(std::size_t count, const std::function<void(std::size_t)>& body);
  // Queues work that owns all it touches; its result (or exception) comes through the future. Meant
  // for a reader outside the pool: a task waiting on this future does not make it run sooner.
  template <class F>
  std::future<std::invoke_result_t<F&>> Async(F work);

  // Returns once nothing is queued and every thread has left and been joined. A process about to
  // fork calls it: a child gets only the forking thread, and any lock another thread held then
  // (the allocator's, mid-allocation) stays held in the child for good.
  void WaitIdle();

  // The process's pool for start-up work, made at first use and joined at exit.
  static WorkerPool& Startup();

 private:
  struct State;
  // Queued with no handle: dropped, never run, once the pool stops.
  void Post(std::function<void()> work);
  bool Enqueue(std::shared_ptr<State> state);
  void Work(std::list<std::thread>::iterator self);

  const unsigned size_;
  std::mutex mutex_;
  std::condition_variable allGone_;
  std::deque<std::shared_ptr<State>> queue_;
  bool stopping_ = false;
  std::list<std::thread> threads_;     // running
  std::vector<std::thread> finished_;  // out of work, to be joined
};

// One submitted task. Destroying (or Cancel) drops it when not started and waits while it runs, so
// it never runs past its owner.
class WorkerPool::Task {
 public:
  Task() = default;
  Task(Task&&) noexcept = default;
  Task& operator=(Task&& other) noexcept;
  ~Task() { Cancel(); }

  // Returns once the work has run (here, when no thread had started it); rethrows what it threw.
  void Wait();
  void Cancel();
  bool Done() const;

 private:
  friend class WorkerPool;
  explicit Task(std::shared_ptr<State> state) : state_(std::move(state)) {}
  std::shared_ptr<State> state_;
};

template <class F>
std::future<std::invoke_result_t<F&>> WorkerPool::Async(F work) {
  auto task = std::make_shared<std::packaged_task<std::invoke_result_t<F&>()>>(std::move(work));
  auto future = task->get_future();
  Post([task] { (*task)(); });
  return future;
}

}  // namespace engine
