/*
 * Tests the level solver and the difficulty curve built on its reports. The curve tests feed
 * made-up reports to DifficultyCurve and compare the faults it finds. The solver tests play real
 * templates from the assets folder, or a copy with one template edited, and check the report that
 * comes back. The rest check key parsing, the merging of reports from several seeds, and the
 * hardness formula on known plays.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "tests/support/TempFolder.h"
#include "tools/level_solver/DifficultyCurve.h"
#include "tools/level_solver/LevelSolver.h"

namespace {

namespace fs = std::filesystem;
using engine::Json;

// A missing file leaves the text empty, and parsing that throws, so a wrong key fails the test
// instead of giving an empty level.
Json ShippedLevel(const std::string& key) {
  std::ifstream in(fs::path(DC_ASSETS_DIR) / "levels" / (key + ".json"));
  std::stringstream text;
  text << in.rdbuf();
  return Json::parse(text.str());
}

// The shipped assets with one level template replaced.
class EditedAssets {
 public:
  // Builds a folder of links instead of copying the assets. Everything but levels is linked whole;
  // levels is a real folder with one link per file, so that a single template can be swapped.
  EditedAssets(const std::string& key, const Json& level) {
    fs::create_directories(root_ / "levels");
    for (const auto& entry : fs::directory_iterator(DC_ASSETS_DIR))
      if (entry.path().filename() != "levels")
        fs::create_directory_symlink(entry.path(), root_ / entry.path().filename());
    for (const auto& entry : fs::directory_iterator(fs::path(DC_ASSETS_DIR) / "levels"))
      fs::create_symlink(entry.path(), root_ / "levels" / entry.path().filename());
    // The link has to go before the new file is written: writing through it would overwrite the
    // shipped template.
    fs::remove(root_ / "levels" / (key + ".json"));
    std::ofstream(root_ / "levels" / (key + ".json")) << level.dump(2);
  }
  const fs::path& Root() const { return root_; }

 private:
  // Must stay above root_, which is initialized from it; members are initialized in the order they
  // are declared.
  testsupport::TempFolder folder_{"dc_solver_assets"};
  const fs::path root_ = folder_.Path();
};

// Returns a reference into the given level, so edits to the boxes change that level, which must
// outlive the reference. Throws when no child is named Boxes.
Json& Boxes(Json& level) {
  for (Json& child : level["children"])
    if (child.value("name", "") == "Boxes") return child["children"];
  throw std::runtime_error("no Boxes");
}

// Fills in just the fields the curve tests vary. `hard` goes into the warning flag, which marks a
// hard level.
LevelSolver::Report Measured(const std::string& key, float difficulty, bool hard = false, int designed = 0) {
  LevelSolver::Report r;
  r.key = key;
  r.measuredDifficulty = difficulty;
  r.warning = hard;
  r.designedDifficulty = designed;
  return r;
}

// Two bands of 20 plain levels (1-20 at `first`, 21-40 at `second`), with a hard level 10.
std::vector<LevelSolver::Report> TwoBands(float first, float second, float hard) {
  std::vector<LevelSolver::Report> reports;
  for (int level = 1; level <= 40; ++level)
    reports.push_back(level == 10 ? Measured("Level_10", hard, true)
                                  : Measured("Level_" + std::to_string(level), level <= 20 ? first : second));
  return reports;
}

TEST(DifficultyCurveTest, BandsMustRiseAndHardLevelsStandClearlyAboveTheirNeighbours) {
  struct Case {
    const char* name;
    std::vector<LevelSolver::Report> reports;
    std::vector<std::string> faultsMention;
  };
  std::vector<Case> cases = {
      {"rising with a hard peak", TwoBands(0.1f, 0.3f, 0.6f), {}},
      {"flat bands", TwoBands(0.2f, 0.2f, 0.6f), {"levels 21-40"}},
      {"hard level no harder than both neighbours", TwoBands(0.1f, 0.3f, 0.1f), {"hard level 10", "hard level 10"}},
      {"hard level above by a hair", TwoBands(0.1f, 0.3f, 0.12f), {"hard level 10", "hard level 10"}},
  };
  // A/B variants do not count.
  cases.push_back({"variants ignored", TwoBands(0.1f, 0.3f, 0.6f), {}});
  // A very hard variant beside the plain levels must leave the fault list empty.
  cases.back().reports.push_back(Measured("Level_19a", 0.9f));
  // The level after a hard one must measure below it.
  cases.push_back({"level after the hard one as hard", TwoBands(0.1f, 0.3f, 0.6f), {"not clearly above level 11"}});
  // Reports start at level 1, so index 10 is level 11. It now equals the hard level's 0.6 while
  // level 9 stays at 0.1, which gives one fault instead of two.
  cases.back().reports[10].measuredDifficulty = 0.6f;
  for (const Case& c : cases) {
    const auto faults = DifficultyCurve::Faults(c.reports);
    // Stops here on a different count, since the loop below uses one index for both lists.
    ASSERT_EQ(faults.size(), c.faultsMention.size()) << c.name << ": " << ::testing::PrintToString(faults);
    for (std::size_t i = 0; i < faults.size(); ++i)
      EXPECT_NE(faults[i].find(c.faultsMention[i]), std::string::npos) << c.name;
  }
}

// Within a band the levels designed harder must also measure harder, by and large.
TEST(DifficultyCurveTest, DesignedAndMeasuredDifficultyAgreeInRankWithinABand) {
  auto band = [](bool reversed) {
    std::vector<LevelSolver::Report> reports;
    for (int level = 1; level <= 20; ++level) {
      // Integer division makes steps with ties: levels 1 to 3 give 0, 4 to 7 give 1, and level 20
      // gives 5.
      const int designed = level / 4;
      // Rises from 0.02 to 0.4, or when reversed falls from 0.38 to 0, against the designed order.
      const float measured = 0.02f * static_cast<float>(reversed ? 20 - level : level);
      reports.push_back(Measured("Level_" + std::to_string(level), measured, false, designed));
    }
    return reports;
  };
  EXPECT_TRUE(DifficultyCurve::Faults(band(false)).empty())
      << ::testing::PrintToString(DifficultyCurve::Faults(band(false)));
  const auto faults = DifficultyCurve::Faults(band(true));
  ASSERT_EQ(faults.size(), 1u) << ::testing::PrintToString(faults);
  EXPECT_NE(faults[0].find("agree in rank"), std::string::npos) << faults[0];

  EXPECT_FLOAT_EQ(DifficultyCurve::RankCorrelation({1, 2, 3, 4}, {10, 20, 30, 40}), 1.f);
  EXPECT_FLOAT_EQ(DifficultyCurve::RankCorrelation({1, 2, 3, 4}, {4, 3, 2, 1}), -1.f);
  // A constant list has no spread to correlate, and the answer is then 0 instead of a division by
  // zero.
  EXPECT_FLOAT_EQ(DifficultyCurve::RankCorrelation({1, 1, 1}, {1, 2, 3}), 0.f);
  // Ties share their mean rank: [1, 2, 2, 3] ranks as [0, 1.5, 1.5, 3].
  EXPECT_NEAR(DifficultyCurve::RankCorrelation({1, 2, 2, 3}, {1, 2, 3, 4}), 0.9487f, 1e-3f);
}

// Level 0 stands for a key that names no level, whether the digits are missing or the prefix is
// another one. Leading zeros are dropped, so Level_01 gives 1.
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
    // The suffix is checked only for keys that name a level; what it holds for the others is left
    // open.
    if (c.level > 0) {
      EXPECT_EQ(suffix, c.suffix) << c.key;
    }
  }
}

// Runs the solver on a plain template and on a variant with a letter suffix. The loaded key is
// compared as well, because a win on some other template would prove nothing.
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
    EXPECT_GT(report.best.peak, 0.f) << key;
    EXPECT_GT(report.best.minHealth, 0.f) << key;
    // Health is a share of the full amount, so a win lies above 0 and at most at 1.
    EXPECT_LE(report.best.minHealth, 1.f) << key;
    EXPECT_FLOAT_EQ(report.best.cleared, 1.f) << key;
    EXPECT_EQ(report.randomRuns, 2) << key;
  }
}

// The greedy player only taps boxes whose way is clear, so a won Level_03 takes one tap per box;
// taps swallowed while the loading cover is still up must not count.
TEST(LevelSolverTest, CountsTheTapsTheBoardTook) {
  LevelSolver::Options options;
  options.assets = DC_ASSETS_DIR;
  options.key = "Level_03";
  // No random plays: only the best play's taps matter here.
  options.randomRuns = 0;
  const LevelSolver::Report report = LevelSolver::Solve(options);
  ASSERT_TRUE(report.Solved()) << ::testing::PrintToString(report.problems);
  // One tap per box holds for the greedy player alone, so a win by another method must stop the
  // test before the count.
  ASSERT_EQ(report.method, "greedy");
  Json level = ShippedLevel("Level_03");
  EXPECT_EQ(report.best.taps, static_cast<int>(Boxes(level).size()));
}

// Every node of one colour comes from a box whose arrow meets no lane: no order of taps wins.
TEST(LevelSolverTest, ATemplateNoOrderCanWinIsLost) {
  Json level = ShippedLevel("Level_03");
  for (Json& box : Boxes(level)) {
    // Box k2 becomes the only source of colour 1, and all the others get colour 0. If k2's nodes
    // cannot reach a lane, nothing else can supply that colour.
    box["overrides"]["_fixedColor"] = box["id"] == "k2" ? 1 : 0;
    box["overrides"]["_trueColor"] = true;
  }
  // Turns k2's arrow to where it meets no lane, which makes the level impossible to win.
  for (Json& box : Boxes(level))
    if (box["id"] == "k2") box["overrides"]["_direction"] = "DOWN";
  const EditedAssets assets("Level_03", level);
  LevelSolver::Options options;
  options.assets = assets.Root();
  options.key = "Level_03";
  // A small number of random plays and a small search budget bound the work, as no amount of
  // either could find a win.
  options.randomRuns = 1;
  options.searchBudget = 4;
  const LevelSolver::Report report = LevelSolver::Solve(options);
  EXPECT_EQ(report.loadedKey, "Level_03");
  EXPECT_FALSE(report.Solved());
  EXPECT_FALSE(report.best.won);
  // The method names the way of playing that won, so a lost template has none.
  EXPECT_TRUE(report.method.empty()) << report.method;
  EXPECT_FLOAT_EQ(report.best.minHealth, 0.f);
  EXPECT_LT(report.best.cleared, 1.f);
  EXPECT_EQ(report.randomWins, 0);
}

// Combine takes pairs of seed and report. Difficulty is averaged and the lowest health is kept,
// while random runs and wins are summed: 0.2 and 0.4 give 0.3, 0.9 and 0.5 give 0.5, and 3 runs
// with 2 wins per seed give 6 and 4.
TEST(LevelSolverTest, ATemplateIsWonOnlyWhenEverySeedIsWon) {
  auto seedReport = [](bool won, float difficulty, float minHealth) {
    LevelSolver::Report r;
    r.key = "Level_40";
    r.method = won ? "greedy" : "";
    r.best.won = won;
    r.best.minHealth = minHealth;
    r.measuredDifficulty = difficulty;
    r.randomRuns = 3;
    r.randomWins = won ? 2 : 0;
    return r;
  };
  const LevelSolver::Report all =
      LevelSolver::Combine({{1, seedReport(true, 0.2f, 0.9f)}, {2, seedReport(true, 0.4f, 0.5f)}});
  EXPECT_TRUE(all.Solved());
  EXPECT_EQ(all.seeds, 2);
  EXPECT_FLOAT_EQ(all.measuredDifficulty, 0.3f);
  EXPECT_FLOAT_EQ(all.best.minHealth, 0.5f);
  EXPECT_EQ(all.randomRuns, 6);
  EXPECT_EQ(all.randomWins, 4);

  LevelSolver::Report broken = seedReport(true, 0.1f, 1.f);
  // This seed's play is a win, but a problem was noted. It therefore stays out of lostSeeds, and
  // its problem is passed on with the seed number in front.
  broken.problems.push_back("the game loaded Level_41");
  const LevelSolver::Report some = LevelSolver::Combine({{1, seedReport(true, 0.2f, 0.9f)},
                                                         {2, seedReport(false, 0.9f, 0.f)},
                                                         {3, broken},
                                                         {4, seedReport(false, 0.8f, 0.f)}});
  EXPECT_FALSE(some.Solved());
  EXPECT_FALSE(some.best.won);
  EXPECT_EQ(some.lostSeeds, (std::vector<std::uint32_t>{2, 4}));
  EXPECT_EQ(some.problems, (std::vector<std::string>{"seed 3: the game loaded Level_41"}));
  // The method of a won seed is kept even though the combined result is not solved.
  EXPECT_EQ(some.method, "greedy");
}

// Hardness of one play: wins below losses, and within each the closer call harder.
TEST(LevelSolverTest, APlayIsHarderTheCloserTheDragonsCame) {
  auto play = [](bool won, float peak, float minHealth, float cleared) {
    LevelSolver::Play p;
    p.won = won;
    p.peak = peak;
    p.minHealth = minHealth;
    p.cleared = cleared;
    return LevelSolver::PlayHardness(p);
  };
  EXPECT_FLOAT_EQ(play(true, 0.1f, 1.f, 1.f), 0.f);
  EXPECT_LT(play(true, 0.5f, 1.f, 1.f), play(true, 0.8f, 1.f, 1.f));
  EXPECT_LT(play(true, 1.f, 1.f, 1.f), play(true, 1.f, 0.3f, 1.f));
  // The narrowest win against a mild loss: by the weights in the next test, about 0.699 against
  // 0.715.
  EXPECT_LT(play(true, 1.f, 0.01f, 1.f), play(false, 1.f, 0.f, 0.95f));
  EXPECT_LT(play(false, 1.f, 0.f, 0.9f), play(false, 1.f, 0.f, 0.2f));
  EXPECT_LE(play(false, 1.f, 0.f, 0.f), 1.f);
}

// The hardness of known plays, to the value, so each weight of the measure shows: how far the
// dragons got counts from a fifth of the path on, the princess's lowest health less, and a loss
// lies above every win by the share of nodes it left.
TEST(LevelSolverTest, APlaysHardnessWeighsReachHealthAndWhatALossLeft) {
  // Every row fits two sums. A win is 0.55 * (peak - 0.2) / 0.8 plus 0.15 * (1 - minHealth): a
  // peak of 0.6 at full health gives 0.275, and a health of 0.6 at peak 0.2 gives 0.06. A loss is
  // 0.7 + 0.3 * (1 - cleared), so half the nodes left gives 0.85. The worst win and the mildest
  // loss meet at 0.7, so changing one weight means checking that the two ranges still do not
  // overlap.
  struct Case {
    const char* name;
    bool won;
    float peak, minHealth, cleared;
    float hardness;
  } cases[] = {
      {"won before the dragons got a fifth of the way", true, 0.2f, 1.f, 1.f, 0.f},
      {"won with a dragon at the path end", true, 1.f, 1.f, 1.f, 0.55f},
      {"won with the dragons three fifths along", true, 0.6f, 1.f, 1.f, 0.275f},
      {"won with the princess's health gone to nothing", true, 0.2f, 0.f, 1.f, 0.15f},
      {"won with her health down to 0.6", true, 0.2f, 0.6f, 1.f, 0.06f},
      {"won at the end with no health left", true, 1.f, 0.f, 1.f, 0.7f},
      {"lost with every node cleared", false, 1.f, 0.f, 1.f, 0.7f},
      {"lost with half the nodes left", false, 1.f, 0.f, 0.5f, 0.85f},
      {"lost with nothing cleared", false, 1.f, 0.f, 0.f, 1.f},
  };
  for (const Case& c : cases) {
    LevelSolver::Play play;
    play.won = c.won;
    play.peak = c.peak;
    play.minHealth = c.minHealth;
    play.cleared = c.cleared;
    EXPECT_NEAR(LevelSolver::PlayHardness(play), c.hardness, 1e-5f) << c.name;
  }
}

// A key without a template must come back as a report with a problem in it, so that a caller going
// through many keys can tell it from a level that was played and lost.
TEST(LevelSolverTest, AnUnknownTemplateIsAProblemNotAWin) {
  LevelSolver::Options options;
  options.assets = DC_ASSETS_DIR;
  options.key = "Level_999";
  const LevelSolver::Report report = LevelSolver::Solve(options);
  EXPECT_FALSE(report.Solved());
  EXPECT_FALSE(report.problems.empty());
}

}  // namespace
