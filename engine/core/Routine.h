#pragma once
#include "engine/core/AsyncOperation.h"
#include "engine/core/RecycledBlocks.h"

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

namespace engine {

class Component;

// What a suspended routine waits for. Written by the awaitables, read by the scheduler.
struct RoutineWait {
  enum class Kind { NextFrame, ScaledSeconds, RealSeconds, Predicate, Operation, Child };
  Kind kind = Kind::NextFrame;
  double until = 0;                           // scaled or real time at which the wait ends
  std::int64_t frame = 0;                     // frame of suspension: never resume in the same frame
  std::function<bool()> predicate;            // Predicate
  std::shared_ptr<AsyncOperation> operation;  // Operation
  std::uint64_t child = 0;                    // Child: id of the routine awaited
};

// A C++20 coroutine owned by a component. Body: a member function or a free function taking its
// parameters by value (never a capturing lambda: the captures die before the frame does).
class Routine {
 public:
  struct promise_type {
    // A routine starts on every shot and every box move: frames come from recycled blocks.
    static void* operator new(std::size_t bytes) { return recycled_blocks::Take(bytes); }
    static void operator delete(void* frame, std::size_t bytes) noexcept { recycled_blocks::Give(frame, bytes); }

    RoutineWait wait;
    std::exception_ptr error;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  // Awaiting a routine inside another runs it as a child of the same owner.
  bool await_ready() const noexcept { return false; }
  bool await_suspend(Handle parent);
  void await_resume() const noexcept {}

  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

 private:
  Handle handle_;
};

// Names a running routine; stale once it finished or was stopped.
struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

// co_await NextFrame{}: resumes on the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// co_await WaitForSeconds{s}: scaled time; holds while the time scale is 0. A zero wait still
// yields a frame.
struct WaitForSeconds {
  float seconds = 0;
  explicit WaitForSeconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// co_await WaitForSecondsRealtime{s}: unscaled real time.
struct WaitForSecondsRealtime {
  float seconds = 0;
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// co_await WaitUntil{pred}: checked once per frame from the next frame on.
// GCC 12 destroys a lambda temporary twice when it is written inside the co_await expression and
// captures anything with a destructor (a shared_ptr, a string): name the lambda first, then
// `co_await WaitUntil(pred);`. Captures of `this` or plain values are fine inline.
struct WaitUntil {
  std::function<bool()> predicate;
  explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

// co_await WaitFor{op}: until the operation reports done.
struct WaitFor {
  std::shared_ptr<AsyncOperation> operation;
  explicit WaitFor(std::shared_ptr<AsyncOperation> op) : operation(std::move(op)) {}
  bool await_ready() const noexcept { return !operation || operation->IsDone(); }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

}  // namespace engine
