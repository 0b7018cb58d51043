/*
 * Checks that service results reach callers through the frame loop and not inside the call that
 * produced them. The tests build a task or a call queue, register lambdas that set local
 * variables, then step the host and look at those variables. Stepping is what delivers a result,
 * so a check made before the next step sees nothing yet.
 */
#include "tests/engine/services/ServicesFixture.h"

#include "engine/core/Object.h"
#include "engine/services/DeferredCalls.h"
#include "engine/services/ServiceTask.h"

using namespace engine;
using services_test::ServicesTest;

namespace {

using ServiceTaskTest = ServicesTest;

TEST_F(ServiceTaskTest, EndsAndContinuesOnALaterFrameNeverInsideTheCall) {
  ServiceTask task = ServiceTask::Faulted("boom");
  EXPECT_FALSE(task.IsDone());
  std::int64_t ranOn = -1;
  task.Then([&](const ServiceTask& t) {
    EXPECT_TRUE(t.IsFaulted());
    EXPECT_EQ(t.Error(), "boom");
    ranOn = Time::FrameCount();
  });
  const auto calledOn = Time::FrameCount();
  host.Step();
  EXPECT_TRUE(task.IsDone());
  EXPECT_GT(ranOn, calledOn);

  // A continuation added after the end still waits for a later frame.
  bool late = false;
  task.Then([&](const ServiceTask&) { late = true; });
  EXPECT_FALSE(late);
  host.Step();
  EXPECT_TRUE(late);
}

TEST_F(ServiceTaskTest, FirstFinishWinsAndTheOperationCompletes) {
  ServiceTask task;
  auto op = task.Operation();
  task.Finish(TaskStatus::Cancelled);
  task.Finish(TaskStatus::Completed);
  // The error text is dropped along with the losing status, so Error() stays empty.
  task.Finish(TaskStatus::Faulted, "late");
  host.Step(3);
  EXPECT_TRUE(task.IsCancelled());
  EXPECT_TRUE(task.Error().empty());
  EXPECT_TRUE(op->IsDone());
}

TEST_F(ServiceTaskTest, ContinuationOfADestroyedOwnerIsSkipped) {
  auto* owner = GameObject::Create("owner");
  ServiceTask task = ServiceTask::Completed();
  bool ran = false;
  task.Then(owner, [&](const ServiceTask&) { ran = true; });
  // The owner has to go before the first step, since that step would run the continuation.
  Object::DestroyImmediate(owner);
  host.Step(2);
  EXPECT_TRUE(task.Succeeded());
  EXPECT_FALSE(ran);
}

TEST_F(ServiceTaskTest, DeferredCallsWaitTheirLatencyAndDieWithTheirOwner) {
  std::vector<std::string> ran;
  auto calls = std::make_unique<DeferredCalls>();
  // Two steps leave this one frame short, so the third step runs it.
  calls->PostAfter(Latency::Frames(3), [&] { ran.push_back("frames"); });
  calls->PostAfterSeconds(0.5, [&] { ran.push_back("seconds"); });
  calls->PostAfter(Latency::Never(), [&] { ran.push_back("never"); });
  host.Step(2);
  EXPECT_TRUE(ran.empty());
  host.Step();
  EXPECT_EQ(ran, std::vector<std::string>{"frames"});
  host.Advance(0.6f);
  EXPECT_EQ(ran, (std::vector<std::string>{"frames", "seconds"}));

  calls->Post([&] { ran.push_back("dropped"); });
  // Destroying the queue drops the call posted just above. The size staying at 2 also shows that
  // the never entry did not run.
  calls.reset();
  host.Step(2);
  EXPECT_EQ(ran.size(), 2u);
}

}  // namespace
