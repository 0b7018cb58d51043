/*
 * Carries the end of an operation from its producer to whoever waits for it. Copies share one
 * State. Finish posts the end to the main thread queue, where the status is set, the
 * AsyncOperation completes and the waiting continuations run in the order they were added.
 */
#include "engine/services/ServiceTask.h"

#include "engine/core/MainThreadQueue.h"
#include "engine/core/Object.h"

#include <utility>
#include <vector>

namespace engine {

// Deriving from AsyncOperation lets Operation() hand out this same object for routines to wait on.
struct ServiceTask::State : AsyncOperation {
  TaskStatus status = TaskStatus::Pending;
  // Set at the first Finish, while status is still Pending, so a second Finish before the queue
  // runs is ignored too.
  bool finishing = false;
  std::string error;
  std::vector<Continuation> continuations;
};

ServiceTask::ServiceTask() : state_(std::make_shared<State>()) {}

TaskStatus ServiceTask::Status() const { return state_->status; }

bool ServiceTask::IsDone() const { return state_->status != TaskStatus::Pending; }

const std::string& ServiceTask::Error() const { return state_->error; }

void ServiceTask::Then(Continuation continuation) const {
  if (!continuation) return;
  if (!IsDone()) {
    state_->continuations.push_back(std::move(continuation));
    return;
  }
  MainThreadQueue::Post([task = *this, continuation = std::move(continuation)] { continuation(task); });
}

void ServiceTask::Then(const Object* owner, Continuation continuation) const {
  if (!continuation) return;
  // Only the id is kept, so the owner may be destroyed while the task is pending; the lookup then
  // fails and the continuation is skipped.
  const ObjectId id = owner ? owner->Id() : ObjectId{};
  Then([id, continuation = std::move(continuation)](const ServiceTask& task) {
    if (Object::Resolve(id)) continuation(task);
  });
}

std::shared_ptr<AsyncOperation> ServiceTask::Operation() const { return state_; }

void ServiceTask::Finish(TaskStatus status, std::string error) const {
  if (status == TaskStatus::Pending || state_->finishing) return;
  state_->finishing = true;
  MainThreadQueue::Post([task = *this, status, error = std::move(error)]() mutable {
    State& s = *task.state_;
    s.status = status;
    // Error text given with any other status is dropped.
    s.error = status == TaskStatus::Faulted ? std::move(error) : std::string();
    s.AsyncOperation::Complete();
    std::vector<Continuation> continuations;
    // Taken out of the state before running: continuations may hold copies of this task, and
    // leaving them in the state would keep both alive in a cycle.
    continuations.swap(s.continuations);
    for (auto& c : continuations) c(task);
  });
}

ServiceTask ServiceTask::Finished(TaskStatus status, std::string error) {
  ServiceTask task;
  task.Finish(status, std::move(error));
  return task;
}

const char* TaskStatusName(TaskStatus status) {
  switch (status) {
    case TaskStatus::Pending: return "Pending";
    case TaskStatus::Completed: return "Completed";
    case TaskStatus::Faulted: return "Faulted";
    case TaskStatus::Cancelled: return "Cancelled";
  }
  // Reached only by a value outside the enum.
  return "Pending";
}

}  // namespace engine
