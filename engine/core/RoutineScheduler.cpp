/*
 * Drives coroutines from a flat list of entries: Start appends one and runs its first stretch at
 * once, and ResumeAll later resumes those whose wait is over. Both resume through ResumeEntry, and
 * outside Clear a routine ends through Finish, which destroys the frame and then stops the child
 * it was waiting on. Ids come from a rising counter, so an old handle matches nothing instead of a
 * newer routine. A body may itself start or stop routines, so running flags, depth_ and the saved
 * owner keep nested calls apart.
 */
#include "engine/core/RoutineScheduler.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>

// Routines are kept in start order. A resume pass walks the entries that existed when it began;
// routines started during the pass already ran to their first wait inside Start. A routine stopped
// while its body runs is flagged and its frame destroyed once the body suspends. Dead entries
// (null coroutine) are compacted only when no pass is running.

namespace engine {

RoutineScheduler::~RoutineScheduler() { Clear(); }

void RoutineScheduler::Clear() {
  for (auto& e : entries_)
    if (e.coroutine && !e.running) e.coroutine.destroy();
  entries_.clear();
}

RoutineHandle RoutineScheduler::Start(ObjectId owner, Routine::Handle coroutine) {
  entries_.push_back({nextId_++, owner, coroutine});
  entries_.back().ownedByComponent = dynamic_cast<Component*>(Object::Resolve(owner)) != nullptr;
  // Copied before the body runs: the routine may already have finished when the handle is
  // returned, and IsRunning then answers false.
  std::uint64_t id = entries_.back().id;
  ResumeEntry(entries_.size() - 1);
  return {id};
}

RoutineScheduler::Entry* RoutineScheduler::Find(std::uint64_t id) {
  for (auto& e : entries_)
    if (e.id == id && e.coroutine) return &e;
  return nullptr;
}
const RoutineScheduler::Entry* RoutineScheduler::Find(std::uint64_t id) const {
  for (const auto& e : entries_)
    if (e.id == id && e.coroutine) return &e;
  return nullptr;
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  const Entry* e = Find(handle.id);
  return e && !e->stopped;
}

std::size_t RoutineScheduler::Count() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.coroutine && !e.stopped; }));
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].id != handle.id || !entries_[i].coroutine) continue;
    if (entries_[i].running) {
      entries_[i].stopped = true;
    } else {
      Finish(i);
    }
    return;
  }
}

// One owner can have several routines, so the scan goes on after a match. Finish only empties
// entries and never moves them, which keeps the index valid.
void RoutineScheduler::StopAll(ObjectId owner) {
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (!(entries_[i].owner == owner) || !entries_[i].coroutine) continue;
    if (entries_[i].running) {
      entries_[i].stopped = true;
    } else {
      Finish(i);
    }
  }
}

void RoutineScheduler::Finish(std::size_t index) {
  Routine::Handle h = entries_[index].coroutine;
  // Emptied before the destroy, so a destructor in the frame that calls Stop with this id no
  // longer matches the entry and cannot destroy the frame twice.
  entries_[index].coroutine = {};
  if (!h) return;
  // The promise lives inside the frame, so the child id must be read before destroy. Ids start at
  // 1, which leaves 0 free to mean no child.
  std::uint64_t child = h.promise().wait.kind == RoutineWait::Kind::Child ? h.promise().wait.child : 0;
  h.destroy();
  // This chains: if A waits on B and B waits on C, stopping A ends all three.
  if (child) Stop({child});
}

bool RoutineScheduler::Ready(const Entry& e) const {
  const RoutineWait& w = e.coroutine.promise().wait;
  // A wait stamped with frame 10 is ready at frame 11 at the earliest, even if its condition
  // already holds.
  if (Time::FrameCount() <= w.frame) return false;
  switch (w.kind) {
    case RoutineWait::Kind::NextFrame: return true;
    // The small tolerance keeps rounding in the summed clock from costing an extra frame.
    case RoutineWait::Kind::ScaledSeconds: return Time::TimeAsDouble() + 1e-9 >= w.until;
    case RoutineWait::Kind::RealSeconds: return Time::RealtimeAsDouble() + 1e-9 >= w.until;
    case RoutineWait::Kind::Predicate: return !w.predicate || w.predicate();
    case RoutineWait::Kind::Operation: return !w.operation || w.operation->IsDone();
    case RoutineWait::Kind::Child: return !IsRunning({w.child});
  }
  return true;
}

bool RoutineScheduler::ResumeEntry(std::size_t index) {
  ObjectId savedOwner = currentOwner_;
  currentOwner_ = entries_[index].owner;
  entries_[index].running = true;
  // Copied out because the body may start routines and reallocate entries_; for the same reason
  // the Entry reference is taken only after the body suspends.
  Routine::Handle h = entries_[index].coroutine;
  ++depth_;
  h.resume();
  --depth_;
  currentOwner_ = savedOwner;
  // Index still valid: entries are only appended while a pass or a body runs.
  Entry& e = entries_[index];
  e.running = false;
  // An exception ends only the routine that threw it: it is logged here and does not reach the
  // caller of the pass.
  if (h.promise().error) {
    try {
      std::rethrow_exception(h.promise().error);
    } catch (const std::exception& ex) {
      Log::Errorf("Routine failed: {}", ex.what());
    } catch (...) {
      Log::Error("Routine failed with an unknown exception");
    }
    Finish(index);
    return false;
  }
  if (h.done() || e.stopped) {
    Finish(index);
    return false;
  }
  return true;
}

void RoutineScheduler::ResumeAll() {
  std::size_t n = entries_.size();
  for (std::size_t i = 0; i < n && i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    if (!e.coroutine || e.stopped || e.running) continue;
    Object* resolved = e.ownedByComponent ? Object::Resolve(e.owner) : nullptr;
    auto* owner = static_cast<Component*>(resolved);
    // Deactivating the owner ends its routines rather than pausing them, so activating it again
    // does not bring them back.
    if (!owner || !owner->gameObject() || !owner->gameObject()->ActiveInHierarchy()) {
      Finish(i);
      continue;
    }
    if (!Ready(e)) continue;
    ResumeEntry(i);
  }
  // A body can call ResumeAll itself; compacting then would shift the indices that the outer
  // ResumeEntry and pass still use.
  if (depth_ == 0)
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& x) { return !x.coroutine; }),
                   entries_.end());
}

}  // namespace engine
