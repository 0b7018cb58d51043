#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/level_solver/DifficultyCurve.h"
#include "tools/level_solver/LevelSolver.h"

namespace {

LevelSolver::Report Measured(const std::string& key, float difficulty, bool hard = false) {
  LevelSolver::Report r;
  r.key = key;
  r.measuredDifficulty = difficulty;
  r.warning = hard;
  return r;
}

// Two bands of 20 plain levels (11-30 at `first`, 31-50 at `second`), with a hard level 20.
std::vector<LevelSolver::Report> TwoBands(float first, float second, float hard) {
  std::vector<LevelSolver::Report> reports;
  for (int level = 11; level <= 50; ++level)
    reports.push_back(level == 20 ? Measured("Level_20", hard, true)
                                  : Measured("Level_" + std::to_string(level), level <= 30 ? first : second));
  return reports;
}

TEST(DifficultyCurveTest, BandsMustRiseAndHardLevelsStandAboveTheirNeighbours) {
  struct Case {
    const char* name;
    std::vector<LevelSolver::Report> reports;
    std::vector<std::string> faultsMention;
  };
  std::vector<Case> cases = {
      {"rising with a hard peak", TwoBands(0.1f, 0.3f, 0.6f), {}},
      {"flat bands", TwoBands(0.2f, 0.2f, 0.6f), {"levels 31-50"}},
      {"hard level no harder than both neighbours", TwoBands(0.1f, 0.3f, 0.1f), {"hard level 20", "hard level 20"}},
  };
  // A/B variants and the first ten levels do not count.
  cases.push_back({"variants ignored", TwoBands(0.1f, 0.3f, 0.6f), {}});
  cases.back().reports.push_back(Measured("Level_19a", 0.9f));
  cases.back().reports.push_back(Measured("Level_05", 0.99f));
  for (const Case& c : cases) {
    const auto faults = DifficultyCurve::Faults(c.reports);
    ASSERT_EQ(faults.size(), c.faultsMention.size()) << c.name << ": " << ::testing::PrintToString(faults);
    for (std::size_t i = 0; i < faults.size(); ++i) EXPECT_NE(faults[i].find(c.faultsMention[i]), std::string::npos) << c.name;
  }
}

TEST(LevelSolverTest, TemplateKeysGiveTheirLevelAndSuffix) {
  struct Case {
    const char* key;
    int level;
    const char* suffix;
  };
  for (const Case c : {Case{"Level_01", 1, ""}, Case{"Level_200", 200, ""}, Case{"Level_25a", 25, "a"},
                       Case{"Level_77b", 77, "b"}, Case{"Level_", 0, ""}, Case{"Stage_3", 0, ""}}) {
    std::string suffix;
    EXPECT_EQ(LevelSolver::LevelNumber(c.key, &suffix), c.level) << c.key;
    if (c.level > 0) {
      EXPECT_EQ(suffix, c.suffix) << c.key;
    }
  }
}

TEST(LevelSolverTest, PlaysTheTemplateItIsGivenToAWin) {
  for (const char* key : {"Level_03", "Level_25a"}) {
    LevelSolver::Options options;
    options.assets = DC_ASSETS_DIR;
    options.key = key;
    options.randomRuns = 2;
    const LevelSolver::Report report = LevelSolver::Solve(options);
    EXPECT_TRUE(report.Solved()) << key << ": " << ::testing::PrintToString(report.problems);
    EXPECT_EQ(report.loadedKey, key);
    EXPECT_TRUE(report.best.won) << key;
    EXPECT_GT(report.best.taps, 0) << key;
    EXPECT_GT(report.best.health, 0.f) << key;
    EXPECT_LE(report.best.health, 1.f) << key;
    EXPECT_FLOAT_EQ(report.best.cleared, 1.f) << key;
    EXPECT_EQ(report.randomRuns, 2) << key;
  }
}

TEST(LevelSolverTest, AnUnknownTemplateIsAProblemNotAWin) {
  LevelSolver::Options options;
  options.assets = DC_ASSETS_DIR;
  options.key = "Level_999";
  const LevelSolver::Report report = LevelSolver::Solve(options);
  EXPECT_FALSE(report.Solved());
  EXPECT_FALSE(report.problems.empty());
}

}  // namespace
