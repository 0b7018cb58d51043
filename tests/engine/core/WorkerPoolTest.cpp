#include "engine/core/WorkerPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <iterator>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace engine;

namespace {

// Holds the pool's threads busy until opened, so a test can leave tasks queued behind them.
class Gate {
 public:
  void Block(WorkerPool& pool, unsigned threads) {
    for (unsigned i = 0; i < threads; ++i)
      pool.Async([this, opened = opened_] {
        ++blocked_;
        opened.wait();  // by value: the gate may be gone when this returns
      });
    while (blocked_ < static_cast<int>(threads)) std::this_thread::yield();
  }
  void Open() {
    if (!isOpen_.exchange(true)) open_.set_value();
  }
  ~Gate() { Open(); }

 private:
  std::promise<void> open_;
  std::shared_future<void> opened_ = open_.get_future().share();
  std::atomic<int> blocked_{0};
  std::atomic<bool> isOpen_{false};
};

TEST(WorkerPoolTest, IsSizedToTheMachineUnlessToldOtherwise) {
  EXPECT_EQ(WorkerPool().Threads(), std::max(1u, std::thread::hardware_concurrency()));
  EXPECT_EQ(WorkerPool(3).Threads(), 3u);
  EXPECT_EQ(WorkerPool::Startup().Threads(), std::max(1u, std::thread::hardware_concurrency()));
}

TEST(WorkerPoolTest, ParallelForRunsEveryIndexOnceOnNoMoreThreadsThanThePoolAndTheCaller) {
  struct Case {
    unsigned threads;
    std::size_t count;
  };
  for (const Case c : {Case{1, 0}, Case{1, 1}, Case{1, 50}, Case{2, 3}, Case{3, 1000}, Case{8, 5000}}) {
    SCOPED_TRACE(testing::Message() << c.threads << " threads, " << c.count << " indices");
    WorkerPool pool(c.threads);
    std::vector<std::atomic<int>> runs(c.count);
    std::mutex idsMutex;
    std::set<std::thread::id> ids;
    pool.ParallelFor(c.count, [&](std::size_t i) {
      ++runs[i];
      std::lock_guard lock(idsMutex);
      ids.insert(std::this_thread::get_id());
    });
    for (std::size_t i = 0; i < c.count; ++i) ASSERT_EQ(runs[i].load(), 1) << "index " << i;
    EXPECT_LE(ids.size(), c.threads + 1u);
  }
}

// The deadlock a pool invites: every thread busy in a task that waits for tasks queued behind it.
// Waiting runs a task nobody has started, so this finishes even on one thread.
TEST(WorkerPoolTest, TasksThatWaitForTasksOfTheirOwnFinishOnAPoolOfOneThread) {
  WorkerPool pool(1);
  std::atomic<int> leaves{0};
  std::atomic<bool> started{false};
  WorkerPool::Task outer = pool.Submit([&] {
    started = true;
    std::vector<WorkerPool::Task> inner;
    for (int i = 0; i < 4; ++i) inner.push_back(pool.Submit([&] { ++leaves; }));
    for (auto& t : inner) t.Wait();
    pool.ParallelFor(4, [&](std::size_t) { pool.ParallelFor(3, [&](std::size_t) { ++leaves; }); });
  });
  while (!started) std::this_thread::yield();  // on the pool's one thread, not run by Wait below
  outer.Wait();
  EXPECT_EQ(leaves.load(), 4 + 4 * 3);
  EXPECT_TRUE(outer.Done());
}

TEST(WorkerPoolTest, AWaiterRunsATaskTheBusyPoolHasNotStarted) {
  WorkerPool pool(1);
  Gate gate;
  gate.Block(pool, 1);
  std::thread::id ranOn;
  WorkerPool::Task task = pool.Submit([&] { ranOn = std::this_thread::get_id(); });
  task.Wait();
  EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST(WorkerPoolTest, ExceptionsReachTheWaiter) {
  WorkerPool pool(2);
  WorkerPool::Task task = pool.Submit([] { throw std::runtime_error("task"); });
  EXPECT_THROW(task.Wait(), std::runtime_error);

  std::future<int> result = pool.Async([]() -> int { throw std::out_of_range("async"); });
  EXPECT_THROW(result.get(), std::out_of_range);
  EXPECT_EQ(pool.Async([] { return 7; }).get(), 7);

  // Every index still runs; the lowest failing one is reported, whichever thread failed first.
  for (int attempt = 0; attempt < 20; ++attempt) {
    std::atomic<int> ran{0};
    try {
      pool.ParallelFor(64, [&](std::size_t i) {
        ++ran;
        if (i % 10 == 3) throw std::runtime_error(std::to_string(i));
      });
      FAIL() << "nothing was thrown";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "3");
    }
    EXPECT_EQ(ran.load(), 64);
  }
}

TEST(WorkerPoolTest, ATaskNeverRunsPastItsHandle) {
  WorkerPool pool(1);
  std::atomic<bool> queuedRan{false};
  {
    Gate gate;
    gate.Block(pool, 1);
    WorkerPool::Task queued = pool.Submit([&] { queuedRan = true; });
    queued.Cancel();
  }
  std::atomic<bool> runningDone{false};
  std::atomic<bool> started{false};
  {
    WorkerPool::Task running = pool.Submit([&] {
      started = true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      runningDone = true;
    });
    while (!started) std::this_thread::yield();
  }  // the handle waits for the work in hand
  EXPECT_TRUE(runningDone);
  pool.Async([] {}).get();  // the pool's thread has passed the dropped task
  EXPECT_FALSE(queuedRan);
}

TEST(WorkerPoolTest, ShuttingDownJoinsTheRunningTasksAndDropsTheQueuedOnes) {
  std::atomic<bool> runningDone{false};
  std::future<void> dropped;
  std::atomic<int> submittedRuns{0};
  WorkerPool::Task submitted;
  {
    WorkerPool pool(1);
    std::atomic<bool> started{false};
    pool.Async([&] {
      started = true;
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      runningDone = true;
    });
    while (!started) std::this_thread::yield();
    dropped = pool.Async([] {});
    submitted = pool.Submit([&] { ++submittedRuns; });
  }
  EXPECT_TRUE(runningDone);
  EXPECT_THROW(dropped.get(), std::future_error);
  EXPECT_EQ(submittedRuns.load(), 0);
  submitted.Wait();  // its owner still wants it: it runs here
  EXPECT_EQ(submittedRuns.load(), 1);
}

// A process that forks must have no other thread left, or its child inherits their locks.
TEST(WorkerPoolTest, WaitIdleReturnsWithEveryTaskRunAndEveryThreadGone) {
  const auto threadsOfThisProcess = [] {
    return std::distance(std::filesystem::directory_iterator("/proc/self/task"), std::filesystem::directory_iterator{});
  };
  const auto before = threadsOfThisProcess();
  WorkerPool pool(4);
  std::atomic<int> runs{0};
  for (int i = 0; i < 12; ++i)
    pool.Async([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      ++runs;
    });
  pool.WaitIdle();
  EXPECT_EQ(runs.load(), 12);
  EXPECT_EQ(threadsOfThisProcess(), before);
  pool.Async([&] { ++runs; }).get();  // still takes work afterwards
  EXPECT_EQ(runs.load(), 13);
}

}  // namespace
