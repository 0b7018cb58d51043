/*
 * Adds plain functions to the process-wide list of resets and reads the order they ran in from one
 * shared string, which each test clears before running the list.
 */
#include "engine/core/StaticResets.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::StaticResets;

std::string ran;
void ResetA() { ran += "a"; }
void ResetB() { ran += "b"; }
void AddedWhileRunning() { ran += "late"; }
void ResetThatAdds() { StaticResets::Add(&AddedWhileRunning); }

TEST(StaticResetsTest, EachResetRunsOnceInTheOrderAddedWhateverTheAdds) {
  // The list may already hold entries, so the count is compared with this start: three adds of two
  // different functions make +2.
  const int before = StaticResets::Count();
  EXPECT_TRUE(StaticResets::Add(&ResetA));
  EXPECT_TRUE(StaticResets::Add(&ResetB));
  EXPECT_TRUE(StaticResets::Add(&ResetA)) << "a second add still reads as done";
  EXPECT_EQ(StaticResets::Count(), before + 2);

  ran.clear();
  StaticResets::RunAll();
  EXPECT_EQ(ran.substr(0, 2), "ab");
  StaticResets::RunAll();
  EXPECT_EQ(ran.substr(0, 4), "abab") << "every run resets again";
}

TEST(StaticResetsTest, AResetAddedWhileTheListRunsRunsInThatRun) {
  StaticResets::Add(&ResetThatAdds);
  ran.clear();
  StaticResets::RunAll();
  EXPECT_NE(ran.find("late"), std::string::npos);
}

}  // namespace
