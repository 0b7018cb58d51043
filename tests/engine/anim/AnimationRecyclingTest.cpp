// What a cannon does on every shot (restart a one-shot animation and listen for its end, run a
// routine) must not reach the heap once warm. Operator new is counted in this program.
#include "tests/engine/anim/AnimTestData.h"
#include "tests/support/AllocationCounter.h"

#include "engine/anim/AnimationState.h"
#include "engine/core/RecycledBlocks.h"
#include "engine/core/Routine.h"
#include "engine/core/TestHost.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

Routine Shot(int* runs) {
  ++*runs;
  co_return;
}

TEST(AnimationRecycling, RestartingAShotAndItsRoutineAllocatesNothingOnceWarm) {
  if (!recycled_blocks::Recycling()) GTEST_SKIP() << "sanitizer builds take every block from the heap";
  TestHost host;
  AnimationState state{anim_test::PrincessData()};
  int runs = 0;
  auto fire = [&] {
    TrackEntry* shot = state.SetAnimation(0, "Fall", false);
    shot->Complete.Add({&runs, 1}, [&runs](TrackEntry*) { ++runs; });
    state.Update(0.1f);
    Routine routine = Shot(&runs);
  };
  for (int i = 0; i < 3; ++i) fire();
  allocation_counter::Scope counted;
  for (int i = 0; i < 50; ++i) fire();
  EXPECT_EQ(counted.Count(), 0);
}

// An entry taken back starts as a new one: no time, scale or listener of its earlier life.
TEST(AnimationRecycling, AnEntryTakenBackStartsAfresh) {
  TestHost host;
  AnimationState state{anim_test::PrincessData()};
  TrackEntry* first = state.SetAnimation(0, "Idle", true);
  ASSERT_NE(first, nullptr);
  int oldCompletes = 0;
  first->Complete.Add({&oldCompletes, 1}, [&oldCompletes](TrackEntry*) { ++oldCompletes; });
  first->SetTimeScale(2.f);
  state.Update(0.25f);
  state.SetAnimation(0, "Run", false);  // `first` is let go here
  TrackEntry* again = state.SetAnimation(0, "Fall", false);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->AnimationName(), "Fall");
  EXPECT_FALSE(again->Loop());
  EXPECT_EQ(again->TrackTime(), 0.f);
  EXPECT_EQ(again->TimeScale(), 1.f);
  EXPECT_EQ(again->CompletedCycles(), 0);
  for (int i = 0; i < 4; ++i) state.Update(0.25f);
  EXPECT_EQ(again->CompletedCycles(), 1);
  EXPECT_EQ(oldCompletes, 0);
}

}  // namespace
