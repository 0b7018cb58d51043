#pragma once
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <vector>

namespace engine {

// Owns every running routine. Resumes them in start order once per frame (after Update).
class RoutineScheduler {
 public:
  ~RoutineScheduler();
  RoutineHandle Start(ObjectId owner, Routine::Handle coroutine);
  void Stop(RoutineHandle handle);
  void StopAll(ObjectId owner);
  void ResumeAll();
  bool IsRunning(RoutineHandle handle) const;
  std::size_t Count() const;
  void Clear();

  // The routine whose body is executing right now (awaitables use it for children).
  ObjectId CurrentOwner() const { return currentOwner_; }

 private:
  struct Entry {
    std::uint64_t id;
    ObjectId owner;
    Routine::Handle coroutine;
    bool stopped = false;
    bool running = false;
    // Whether the owner was a component when the routine started: a handle resolves to that same
    // object or to none, so the frame need not cast it again.
    bool ownedByComponent = false;
  };
  bool ResumeEntry(std::size_t index);  // false when it finished or was stopped
  bool Ready(const Entry& e) const;
  void Finish(std::size_t index);
  Entry* Find(std::uint64_t id);
  const Entry* Find(std::uint64_t id) const;

  std::vector<Entry> entries_;
  std::uint64_t nextId_ = 1;
  ObjectId currentOwner_{};
  int depth_ = 0;
};

}  // namespace engine
