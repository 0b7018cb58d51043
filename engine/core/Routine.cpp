/*
 * Turns each co_await into a wait record in the suspended coroutine's promise, which the scheduler
 * reads. A Routine owns its coroutine frame until Release gives it up.
 */
#include "engine/core/Routine.h"

#include "engine/core/Engine.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
void SetWait(Routine::Handle h, RoutineWait::Kind kind, double until = 0) {
  RoutineWait& w = h.promise().wait;
  // Clears whatever an earlier wait left; callers must therefore set the predicate, operation or
  // child after SetWait, not before.
  w = RoutineWait{};
  w.kind = kind;
  w.until = until;
  w.frame = Time::FrameCount();
}
}  // namespace

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

// Returning false resumes the parent at once, as happens without an engine or with an empty
// routine. Otherwise the scheduler takes over the child's frame, under the owner current at this
// moment.
bool Routine::await_suspend(Handle parent) {
  if (!Engine::HasCurrent() || !handle_) return false;
  RoutineScheduler& s = Engine::Current().Routines();
  RoutineHandle child = s.Start(s.CurrentOwner(), Release());
  if (!s.IsRunning(child)) return false;  // finished synchronously: carry on at once
  SetWait(parent, RoutineWait::Kind::Child);
  parent.promise().wait.child = child.id;
  return true;
}

void NextFrame::await_suspend(Routine::Handle h) const { SetWait(h, RoutineWait::Kind::NextFrame); }

void WaitForSeconds::await_suspend(Routine::Handle h) const {
  // Stored as an end time: 1.5 seconds awaited at 10.0 ends at 11.5.
  SetWait(h, RoutineWait::Kind::ScaledSeconds, Time::TimeAsDouble() + seconds);
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
  SetWait(h, RoutineWait::Kind::RealSeconds, Time::RealtimeAsDouble() + seconds);
}

void WaitUntil::await_suspend(Routine::Handle h) {
  SetWait(h, RoutineWait::Kind::Predicate);
  h.promise().wait.predicate = std::move(predicate);
}

void WaitFor::await_suspend(Routine::Handle h) {
  SetWait(h, RoutineWait::Kind::Operation);
  h.promise().wait.operation = std::move(operation);
}

}  // namespace engine
