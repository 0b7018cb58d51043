/*
 * Checks how AnimationState advances, queues, replaces and completes entries on the princess test
 * data. The fixture listens on the state and appends the name of each completed entry to
 * completes, so a test can compare the exact order of endings. Time moves only when a test calls
 * Run or Update, which lets the expected values be worked out from the animation durations.
 */
#include "tests/engine/anim/AnimTestData.h"

#include "engine/anim/AnimationState.h"
#include "engine/core/TestHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using anim_test::PrincessData;

namespace {

class AnimationStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    state.Complete.Add({this, 1}, [this](TrackEntry* e) { completes.push_back(e->AnimationName()); });
  }
  // Steps in quarters of a second (exact in binary).
  void Run(int quarters) {
    for (int i = 0; i < quarters; ++i) state.Update(0.25f);
  }
  std::string Current() const {
    const TrackEntry* e = state.GetCurrent(0);
    // An empty track reads as "", which is how a test sees that nothing is playing.
    return e ? e->AnimationName() : "";
  }

  // Declared before state, so the host exists first and is destroyed after it.
  TestHost host;
  AnimationState state{PrincessData()};
  std::vector<std::string> completes;
};

using Names = std::vector<std::string>;

TEST_F(AnimationStateTest, LoopingEntryCompletesEveryCycle) {
  TrackEntry* idle = state.SetAnimation(0, "Idle", true);
  ASSERT_NE(idle, nullptr);
  int own = 0;
  idle->Complete.Add({this, 2}, [&](TrackEntry*) { ++own; });
  // Idle lasts 1.0 s: three quarters reach 0.75 and complete nothing, and the fourth lands exactly
  // on the cycle end.
  Run(3);
  EXPECT_EQ(own, 0);
  Run(1);
  EXPECT_EQ(own, 1);
  Run(8);
  EXPECT_EQ(own, 3);
  EXPECT_EQ(completes, (Names{"Idle", "Idle", "Idle"}));
  EXPECT_EQ(state.GetCurrent(0), idle) << "a loop stays current";
  // The step goes from 3.0 to 5.5 s and crosses the ends at 4.0 and 5.0, so own rises from 3 to 5.
  state.Update(2.5f);
  EXPECT_EQ(own, 5) << "one long step completes every cycle it crosses";
}

TEST_F(AnimationStateTest, OneShotCompletesOnceAndHoldsItsEnd) {
  TrackEntry* fall = state.SetAnimation(0, "Fall", false);
  Run(1);
  EXPECT_TRUE(completes.empty());
  Run(1);
  EXPECT_EQ(completes, (Names{"Fall"}));
  // Two more seconds after the end at 0.5: track time runs on to 2.5, while animation time stays
  // at Fall's duration.
  Run(8);
  EXPECT_EQ(completes.size(), 1u);
  EXPECT_EQ(state.GetCurrent(0), fall);
  EXPECT_FLOAT_EQ(fall->AnimationTime(), 0.5f);
  EXPECT_FLOAT_EQ(fall->TrackTime(), 2.5f);
}

TEST_F(AnimationStateTest, AddWithNoDelayStartsAfterTheFirstCycleOfALoop) {
  state.SetAnimation(0, "Idle", true);
  TrackEntry* fall = state.AddAnimation(0, "Fall", false, 0);
  ASSERT_NE(fall, nullptr);
  // The 0 passed in is replaced by a worked-out delay, here Idle's full cycle of 1.0 s.
  EXPECT_FLOAT_EQ(fall->Delay(), 1.f);
  Run(3);
  EXPECT_EQ(Current(), "Idle");
  Run(1);
  EXPECT_EQ(Current(), "Fall");
  EXPECT_EQ(completes, (Names{"Idle"}));
  // The step ended exactly on Fall's start, so no time is left over to carry into it.
  EXPECT_FLOAT_EQ(fall->TrackTime(), 0.f);
  Run(2);
  EXPECT_EQ(completes, (Names{"Idle", "Fall"}));
}

TEST_F(AnimationStateTest, QueueRunsInOrderAndCarriesTheTimePastEachStart) {
  state.SetAnimation(0, "Fall", false);
  state.AddAnimation(0, "Run", false, 0);  // after Fall's 0.5
  state.AddAnimation(0, "Idle", true, 0);  // after Run's 0.25
  // Fall takes 0.5 of the 0.625 s and Run starts with the remaining 0.125.
  state.Update(0.625f);
  EXPECT_EQ(Current(), "Run");
  EXPECT_FLOAT_EQ(state.GetCurrent(0)->TrackTime(), 0.125f);
  // Run reaches 0.375, which is 0.125 past its own end, and Idle starts with that.
  state.Update(0.25f);
  EXPECT_EQ(Current(), "Idle");
  EXPECT_FLOAT_EQ(state.GetCurrent(0)->TrackTime(), 0.125f);
  EXPECT_EQ(completes, (Names{"Fall", "Run"}));

  // One step that crosses several starts hands over through all of them.
  state.SetAnimation(0, "Fall", false);
  state.AddAnimation(0, "Run", false, 0);
  state.AddAnimation(0, "Die", false, 0);
  completes.clear();
  // Fall ends at 0.5 and Run at 0.75, so Die has played only 0.25 of its 1.0 s and is missing from
  // completes.
  state.Update(1.0f);
  EXPECT_EQ(Current(), "Die");
  EXPECT_EQ(completes, (Names{"Fall", "Run"}));
}

TEST_F(AnimationStateTest, PositiveDelayCountsFromThePreviousEntrysStart) {
  state.SetAnimation(0, "Victory", true);
  state.AddAnimation(0, "Idle", true, 1.75f);
  // Six quarters make 1.5 s, short of the 1.75 s delay. The seventh reaches it, although Victory's
  // cycle lasts 2.5 s.
  Run(6);
  EXPECT_EQ(Current(), "Victory");
  Run(1);
  EXPECT_EQ(Current(), "Idle");
  EXPECT_TRUE(completes.empty()) << "cut before its first cycle ended";
}

TEST_F(AnimationStateTest, AddingLaterWaitsForTheLoopsNextCycleEnd) {
  state.SetAnimation(0, "Idle", true);
  Run(6);  // 1.5 s: halfway through the second cycle
  TrackEntry* die = state.AddAnimation(0, "Die", false, 0);
  // The delay counts from Idle's start, not from the moment of adding: at 1.5 s the next cycle end
  // is at 2.0.
  EXPECT_FLOAT_EQ(die->Delay(), 2.f);
  Run(1);
  EXPECT_EQ(Current(), "Idle");
  Run(1);
  EXPECT_EQ(Current(), "Die");
}

TEST_F(AnimationStateTest, SetAnimationReplacesAndClearsTheQueueAndTheReplacedNeverCompletes) {
  TrackEntry* idle = state.SetAnimation(0, "Idle", true);
  int idleCompletes = 0;
  idle->Complete.Add({this, 3}, [&](TrackEntry*) { ++idleCompletes; });
  state.AddAnimation(0, "Die", false, 0);
  // Idle stops at 0.75 s, just before its first completion, so a count of 0 shows that being
  // replaced does not count as completing.
  Run(3);
  state.SetAnimation(0, "Run", true);
  Run(8);
  EXPECT_EQ(idleCompletes, 0);
  EXPECT_EQ(Current(), "Run") << "the queued Die was dropped";
  // Run lasts one quarter, so each of the eight steps completes one cycle.
  EXPECT_EQ(completes, Names(8, "Run"));
}

TEST_F(AnimationStateTest, UnknownNameWarnsAndChangesNothing) {
  TrackEntry* idle = state.SetAnimation(0, "Idle", true);
  state.AddAnimation(0, "Die", false, 0);
  EXPECT_EQ(state.SetAnimation(0, "Dance", true), nullptr);
  EXPECT_EQ(state.AddAnimation(0, "Dance", true, 0), nullptr);
  EXPECT_EQ(state.SetAnimation(99, "Idle", true), nullptr);
  // One line from SetAnimation and one from AddAnimation. The call on track 99 uses a known name
  // and logs the range message instead.
  EXPECT_EQ(host.CountLog("Animation not found: Dance"), 2);
  EXPECT_TRUE(host.HasLog("track 99 is out of range"));
  EXPECT_EQ(state.GetCurrent(0), idle);
  Run(4);
  EXPECT_EQ(Current(), "Die") << "the queue survived";
}

TEST_F(AnimationStateTest, TimeScalesOfStateAndEntryMultiply) {
  TrackEntry* idle = state.SetAnimation(0, "Idle", true);
  state.SetTimeScale(0.f);
  Run(8);
  EXPECT_EQ(idle->TrackTime(), 0.f);
  EXPECT_TRUE(completes.empty());
  // 2 times 0.5 is normal speed, so four quarters give 1.0 s and the first completion.
  state.SetTimeScale(2.f);
  idle->SetTimeScale(0.5f);
  Run(4);
  EXPECT_FLOAT_EQ(idle->TrackTime(), 1.f);
  // 2 times 2 is fourfold speed, so a single quarter adds 1.0 s and completes the second cycle.
  idle->SetTimeScale(2.f);
  Run(1);
  EXPECT_FLOAT_EQ(idle->TrackTime(), 2.f);
  EXPECT_EQ(completes.size(), 2u);
}

TEST_F(AnimationStateTest, TracksAreIndependentAndClearTracksStopsEverything) {
  state.SetAnimation(0, "Idle", true);
  state.SetAnimation(1, "Run", false);
  // One quarter finishes Run on track 1 while Idle on track 0 is still at 0.25 s. Run stays
  // current after its end.
  Run(1);
  EXPECT_EQ(completes, (Names{"Run"}));
  EXPECT_EQ(state.GetCurrent(1)->AnimationName(), "Run");
  state.ClearTracks();
  EXPECT_EQ(state.GetCurrent(0), nullptr);
  EXPECT_EQ(state.GetCurrent(1), nullptr);
  Run(8);
  // Still the one completion from before the clear, although two more seconds have passed.
  EXPECT_EQ(completes.size(), 1u);
}

TEST_F(AnimationStateTest, CompleteHandlersMayChangeTheState) {
  // The "hit, then idle" pattern done from a handler, plus a handler that clears everything.
  state.SetAnimation(0, "Fall", false);
  // The second condition reads e after SetAnimation has replaced it, so an entry has to stay
  // readable until its handler returns.
  state.Complete.Add({this, 4}, [this](TrackEntry* e) {
    if (e->AnimationName() == "Fall") state.SetAnimation(0, "Run", false);
    if (e->AnimationName() == "Run") state.ClearTracks();
  });
  // Fall ends at 0.5 s and its handler starts Run, which completes one quarter later and clears
  // the tracks.
  Run(2);
  EXPECT_EQ(Current(), "Run");
  Run(1);
  EXPECT_EQ(Current(), "");
  EXPECT_EQ(completes, (Names{"Fall", "Run"}));
}

}  // namespace
