#pragma once
#include "engine/core/AsyncOperation.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

class Object;

enum class TaskStatus { Pending, Completed, Faulted, Cancelled };

// The answer of a service operation that ends later (fetch, activate, review steps). Copies share
// one task. The end takes effect on the main thread on a later frame than the producer's Finish,
// so a task is never done inside the call that returned it; continuations run there too.
//
//   Services::Analytics().Fetch(0).Then(this, [](const ServiceTask& t) { if (t.IsFaulted()) ...; });
//   co_await WaitFor(task.Operation());
class ServiceTask {
 public:
  using Continuation = std::function<void(const ServiceTask&)>;

  // A pending task.
  ServiceTask();

  TaskStatus Status() const;
  // Ended in any way.
  bool IsDone() const;
  bool Succeeded() const { return Status() == TaskStatus::Completed; }
  bool IsFaulted() const { return Status() == TaskStatus::Faulted; }
  bool IsCancelled() const { return Status() == TaskStatus::Cancelled; }
  // Why it faulted; empty otherwise.
  const std::string& Error() const;

  // Runs once the task has ended, on a later frame than this call, even when it has already ended.
  void Then(Continuation continuation) const;
  // Same, but skipped when `owner` has been destroyed by then (a null owner counts as destroyed).
  void Then(const Object* owner, Continuation continuation) const;
  // Done when the task has ended, for routines: co_await WaitFor(task.Operation()).
  std::shared_ptr<AsyncOperation> Operation() const;

  // Producer side. The first Finish wins; later ones are ignored.
  void Finish(TaskStatus status, std::string error = {}) const;

  static ServiceTask Completed() { return Finished(TaskStatus::Completed); }
  static ServiceTask Faulted(std::string error) { return Finished(TaskStatus::Faulted, std::move(error)); }
  static ServiceTask Finished(TaskStatus status, std::string error = {});

 private:
  struct State;
  std::shared_ptr<State> state_;
};

const char* TaskStatusName(TaskStatus status);

}  // namespace engine
