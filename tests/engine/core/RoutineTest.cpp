/*
 * Drives coroutine routines frame by frame through a TestHost and reads their progress from the
 * marks they leave. StartRoutine runs a body up to its first wait, and host.Step or host.Advance
 * then resumes it, so the marks before and after a step show which frame ran which part. The tests
 * cover waits, nesting, failure, and the ways a routine ends early through its handle, its owner
 * or itself.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/TestHost.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

class Runner : public Component {
 public:
  std::vector<int> marks;

  // One mark before the wait and one after it, so a marks size of 1 means still waiting and 2
  // means finished.
  Routine Waits(float seconds, bool realtime) {
    marks.push_back(0);
    if (realtime) {
      co_await WaitForSecondsRealtime(seconds);
    } else {
      co_await WaitForSeconds(seconds);
    }
    marks.push_back(1);
  }

  // A wait follows the last mark too: Frames(3) leaves 0 at the start, 1 and 2 on the next two
  // frames, and ends on the third.
  Routine Frames(int n) {
    for (int i = 0; i < n; ++i) {
      marks.push_back(i);
      co_await NextFrame{};
    }
  }

  Routine StopsItself() {
    marks.push_back(1);
    co_await NextFrame{};
    StopAllRoutines();
    marks.push_back(2);  // the body carries on to its next wait, then dies
    co_await NextFrame{};
    marks.push_back(3);
  }

  Routine Child() {
    marks.push_back(10);
    co_await NextFrame{};
    marks.push_back(11);
  }
  Routine Parent() {
    marks.push_back(1);
    co_await Child();
    marks.push_back(2);
  }

  // The wait comes first so that the exception leaves the body during a host step, not inside
  // StartRoutine.
  Routine Throws() {
    co_await NextFrame{};
    throw std::runtime_error("boom");
  }
};

// Starts a frame-stamping routine from its first Update, i.e. in the middle of a frame.
class StartsInUpdate : public Component {
 public:
  std::vector<int> frames;
  void Update() override {
    // Update runs every frame, so without this guard a second Stamp would add its own entries to
    // frames.
    if (started_) return;
    started_ = true;
    StartRoutine(Stamp());
  }

 private:
  Routine Stamp() {
    frames.push_back(Time::FrameCount());
    co_await NextFrame{};
    frames.push_back(Time::FrameCount());
  }
  bool started_ = false;
};

// Members are initialised in the order they are declared, so host must stay above runner, whose
// initialiser already creates a GameObject.
struct RoutineTest : ::testing::Test {
  TestHost host;
  Runner* runner = GameObject::Create("r")->AddComponent<Runner>();
};

TEST_F(RoutineTest, BodyRunsSynchronouslyToItsFirstWait) {
  runner->StartRoutine(runner->Frames(3));
  EXPECT_EQ(runner->marks, (std::vector<int>{0}));
  host.Step();
  EXPECT_EQ(runner->marks, (std::vector<int>{0, 1}));
}

TEST_F(RoutineTest, NextFrameWaitStartedDuringUpdateResumesOnExactlyTheNextFrame) {
  auto* starter = GameObject::Create("s")->AddComponent<StartsInUpdate>();
  host.Step();
  ASSERT_EQ(starter->frames.size(), 1u);  // the routine phase of the same frame must not resume it
  host.Step();
  ASSERT_EQ(starter->frames.size(), 2u);
  EXPECT_EQ(starter->frames[1], starter->frames[0] + 1);
}

TEST_F(RoutineTest, ZeroWaitStillYieldsAFrame) {
  runner->StartRoutine(runner->Waits(0.f, false));
  EXPECT_EQ(runner->marks, (std::vector<int>{0}));
  host.Step();
  EXPECT_EQ(runner->marks, (std::vector<int>{0, 1}));
}

// Both waits ask for 0.5 s. One second at scale zero ends the realtime one only; the later 0.55 s
// at scale one then covers the scaled one with a little to spare.
TEST_F(RoutineTest, ScaledWaitHoldsAtTimeScaleZeroRealtimeDoesNot) {
  auto* other = GameObject::Create("o")->AddComponent<Runner>();
  runner->StartRoutine(runner->Waits(0.5f, false));
  other->StartRoutine(other->Waits(0.5f, true));
  Time::SetTimeScale(0);
  host.Advance(1.f);
  EXPECT_EQ(runner->marks.size(), 1u);
  EXPECT_EQ(other->marks.size(), 2u);
  Time::SetTimeScale(1);
  host.Advance(0.55f);
  EXPECT_EQ(runner->marks.size(), 2u);
}

// The checks fall at 0.45 s and 0.55 s, on either side of the 0.5 s wait, so they don't depend on
// the exact frame it ends on.
TEST_F(RoutineTest, ScaledWaitEndsAfterItsDuration) {
  runner->StartRoutine(runner->Waits(0.5f, false));
  host.Advance(0.45f);
  EXPECT_EQ(runner->marks.size(), 1u);
  host.Advance(0.1f);
  EXPECT_EQ(runner->marks.size(), 2u);
}

// The owner is active again before the first step, so the routine must have been stopped by the
// deactivation itself, and activating must not bring it back.
TEST_F(RoutineTest, DeactivatingTheOwnerStopsItsRoutines) {
  runner->StartRoutine(runner->Frames(10));
  runner->gameObject()->SetActive(false);
  runner->gameObject()->SetActive(true);
  host.Step(3);
  EXPECT_EQ(runner->marks, (std::vector<int>{0}));
  EXPECT_EQ(host.World().Routines().Count(), 0u);
}

TEST_F(RoutineTest, DestroyingTheOwnerStopsItsRoutines) {
  runner->StartRoutine(runner->Frames(10));
  Object::Destroy(runner->gameObject());
  host.Step(3);
  EXPECT_EQ(host.World().Routines().Count(), 0u);
}

// Mark 1 comes at the start and mark 2 on the first step, after the stop. The two steps left would
// reach mark 3 if the routine were still scheduled.
TEST_F(RoutineTest, StopAllFromInsideARunningRoutine) {
  runner->StartRoutine(runner->StopsItself());
  host.Step(3);
  EXPECT_EQ(runner->marks, (std::vector<int>{1, 2}));
}

TEST_F(RoutineTest, StopByHandleLeavesOthersRunning) {
  auto h = runner->StartRoutine(runner->Frames(5));
  runner->StartRoutine(runner->Frames(5));
  runner->StopRoutine(h);
  host.Step();
  // Both bodies left their 0 when started, before the stop; the 1 comes from the second routine
  // alone.
  EXPECT_EQ(runner->marks, (std::vector<int>{0, 0, 1}));
}

TEST_F(RoutineTest, AwaitingAChildResumesTheParentWhenItEnds) {
  runner->StartRoutine(runner->Parent());
  EXPECT_EQ(runner->marks, (std::vector<int>{1, 10}));
  host.Step(3);
  EXPECT_EQ(runner->marks, (std::vector<int>{1, 10, 11, 2}));
}

TEST_F(RoutineTest, ExceptionIsLoggedAndFailsOnlyThatRoutine) {
  runner->StartRoutine(runner->Throws());
  runner->StartRoutine(runner->Frames(3));
  host.Step(3);
  EXPECT_TRUE(host.HasLog("Routine failed: boom"));
  EXPECT_EQ(runner->marks, (std::vector<int>{0, 1, 2}));
}

TEST_F(RoutineTest, InactiveOwnerCannotStartARoutine) {
  runner->gameObject()->SetActive(false);
  // Calling Frames only creates the coroutine. The empty marks show that a refused start doesn't
  // run the body even to its first wait.
  EXPECT_FALSE(runner->StartRoutine(runner->Frames(2)));
  EXPECT_TRUE(runner->marks.empty());
}

TEST_F(RoutineTest, WaitUntilAndOperation) {
  struct Local : Component {
    bool flag = false;
    int done = 0;
    std::shared_ptr<AsyncOperation> op = std::make_shared<AsyncOperation>();
    Routine Body() {
      co_await WaitUntil([this] { return flag; });
      ++done;
      co_await WaitFor(op);
      ++done;
    }
  };
  auto* l = GameObject::Create("l")->AddComponent<Local>();
  l->StartRoutine(l->Body());
  host.Step(2);
  EXPECT_EQ(l->done, 0);
  l->flag = true;
  host.Step();
  EXPECT_EQ(l->done, 1);
  l->op->Complete();
  host.Step();
  EXPECT_EQ(l->done, 2);
}

}  // namespace

namespace {

class Holder : public Component {
 public:
  int done = 0;
  // The pointer is taken by value because the coroutine outlives the call that made it: the
  // parameter and the lambda's capture live in its frame and hold the int across the wait.
  Routine Body(std::shared_ptr<int> value) {
    auto ready = [value] { return *value > 0; };  // named: see the note on WaitUntil
    co_await WaitUntil(ready);
    ++done;
  }
};

TEST(RoutineCaptureTest, NamedPredicateWithOwningCaptureSurvivesTheWait) {
  TestHost host;
  auto* h = GameObject::Create("h")->AddComponent<Holder>();
  auto value = std::make_shared<int>(0);
  h->StartRoutine(h->Body(value));
  host.Step(2);
  EXPECT_EQ(h->done, 0);
  *value = 1;
  host.Step();
  EXPECT_EQ(h->done, 1);
  EXPECT_EQ(value.use_count(), 1);  // the routine's copies are gone, none destroyed twice
}

}  // namespace
