/*
 * Checks that the attempt counters outlive the LevelStatistics object holding them, because they
 * sit in the current preferences store. A second object for the same level carries on from the
 * stored values, while one for another level starts from zero. One test swaps the in-memory state
 * for a folder on disk to imitate a relaunch, and another moves the host's clock to drive the time
 * stamp.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/TestHost.h"
#include "engine/prefs/PreferencesStore.h"
#include "game/core/LevelStatistics.h"
#include "tests/support/FreshRunTest.h"
#include "tests/support/TempFolder.h"

namespace {

class LevelStatisticsTest : public testsupport::FreshRunTest {
 protected:
  // Counters as a level controller leaves them after some attempts.
  static void Play(LevelStatistics& stats) {
    stats.SetPlayIndex(stats.PlayIndex() + 1);
    stats.SetRetryCount(2);
    stats.SetReloadCount(1);
    stats.SetReviveCount(3);
    stats.SetBoosterUsed(4);
  }
  engine::TestHost host;
};

TEST_F(LevelStatisticsTest, FirstLevelEverStartsFromZero) {
  LevelStatistics stats(1);
  EXPECT_EQ(stats.Level(), 1);
  stats.SetPlayIndex(stats.PlayIndex() + 1);
  EXPECT_EQ(engine::PreferencesStore::Current().GetInt("LevelStats_PlayIndex"), 1);
  EXPECT_EQ(engine::PreferencesStore::Current().GetInt("LevelStats_Level"), 1);
}

TEST_F(LevelStatisticsTest, SameLevelKeepsTheCountersAnotherLevelZeroesThem) {
  {
    LevelStatistics first(4);
    // The object is destroyed at the end of this block, so the values read by `retry` can only
    // come from the store.
    Play(first);
  }
  LevelStatistics retry(4);  // a retry sets the same level up again
  EXPECT_EQ(retry.PlayIndex(), 1);
  EXPECT_EQ(retry.RetryCount(), 2);
  EXPECT_EQ(retry.ReloadCount(), 1);
  EXPECT_EQ(retry.ReviveCount(), 3);
  EXPECT_EQ(retry.BoosterUsed(), 4);

  LevelStatistics next(5);
  EXPECT_EQ(next.Level(), 5);
  for (int counter : {next.PlayIndex(), next.RetryCount(), next.ReloadCount(), next.ReviveCount(), next.BoosterUsed()})
    EXPECT_EQ(counter, 0);
}

TEST_F(LevelStatisticsTest, CountersContinueAfterARelaunchIntoTheSameLevel) {
  const testsupport::TempFolder dir("dc_stats");
  engine::PreferencesStore::SetCurrent(engine::PreferencesStore::Open(dir.Path().string()));
  {
    LevelStatistics before(6);
    Play(before);
  }
  // Dropping the store and opening the same folder again leaves the disk as the sole source of the
  // counters.
  engine::PreferencesStore::ResetCurrent();
  engine::PreferencesStore::SetCurrent(engine::PreferencesStore::Open(dir.Path().string()));
  LevelStatistics after(6);
  EXPECT_EQ(after.RetryCount(), 2);
  EXPECT_EQ(after.PlayIndex(), 1);
  // The store is let go while the folder still exists; `dir` is destroyed only when the test body
  // ends.
  engine::PreferencesStore::ResetCurrent();
}

TEST_F(LevelStatisticsTest, ResetClearsTheAttemptToo) {
  LevelStatistics stats(2);
  Play(stats);
  stats.UpdateTime(59.9f);
  stats.UpdatePoint(17);
  stats.UpdateSlotUsed(2);
  EXPECT_EQ(stats.Time(), 59.f) << "whole seconds";
  EXPECT_EQ(stats.PointCompleted(), 17);
  EXPECT_EQ(stats.SlotUsed(), 2);
  stats.ResetStats();
  EXPECT_EQ(stats.Time(), 0.f);
  EXPECT_EQ(stats.PointCompleted(), 0);
  EXPECT_EQ(stats.SlotUsed(), 0);
  EXPECT_EQ(stats.BoosterUsed(), 0);
  EXPECT_EQ(stats.PlayIndex(), 0);
  EXPECT_EQ(stats.Level(), 2) << "the level stays";
}

TEST_F(LevelStatisticsTest, TimeStampCountsWholeSecondsOnTheLocalClock) {
  LevelStatistics stats(3);
  EXPECT_EQ(stats.GetTimeStamp(), 0);
  host.SetUtcNow(host.UtcNow() + 75);
  EXPECT_EQ(stats.GetTimeStamp(), 75);
  // The stamp is a signed difference from its starting point: 75 - 100 gives -25 and is not
  // clamped to zero.
  host.SetUtcNow(host.UtcNow() - 100);  // the clock moved back
  EXPECT_EQ(stats.GetTimeStamp(), -25);
}

}  // namespace
