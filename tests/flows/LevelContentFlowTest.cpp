#include "game/core/Configs/Levels.h"
#include "game/core/Configs/Scenes.h"
#include "game/gameplay/DragonNode.h"
#include "game/ui/Manager/HomeUI.h"
#include "tests/support/FlowFixture.h"
#include "tools/level_solver/LevelSolver.h"

#include <fstream>

namespace {

// The shipped level content as an offline player meets it: the served remote document (no
// remote_config.json in the data folder) picks sections, items and A/B templates.
class LevelContentFlowTest : public FlowFixture {
 protected:
  void EnterLevel(int level) {
    ASSERT_TRUE(RunUntil([] { return InScene(Configs::SCENE_INDEX::HOME) && HomeUI::Instance(); }, 5.f));
    UserData::SetCurrentLevel(level);
    UserData::SetTutorialStep(2);
    Step(2);
    HomeUI::Instance()->OnClickPlay();
    ASSERT_TRUE(RunUntil([] { return RunningLevel() != nullptr; }, 10.f)) << "level " << level << " never became ready";
  }
  static std::string LoadedKey() { return RunningLevel() ? RunningLevel()->gameObject()->Name() : std::string(); }

  void Relaunch(const std::string& remoteConfig) {
    TearDownWorldKeepingData();
    std::ofstream(dataDir_ / "remote_config.json") << remoteConfig;
    Launch();
  }
};

TEST_F(LevelContentFlowTest, WinningTheLastLevelLeadsToLevel11) {
  EnterLevel(Configs::TOTAL_LEVEL);
  EXPECT_EQ(LoadedKey(), "Level_200");
  ASSERT_TRUE(LevelSolver::PlayGreedy(Host(), 300.f)) << "level 200 was not won";
  Step(30);
  EXPECT_EQ(UserData::CurrentLevel(), 201);
  // What the win popup's continue does.
  GameController::Instance()->LoadLevel(Configs::LOAD_TYPE::START);
  ASSERT_TRUE(RunUntil([] { return RunningLevel() != nullptr; }, 10.f));
  EXPECT_EQ(LoadedKey(), "Level_11");
}

// Every level the served document puts under test loads its own variant template (a missing one
// would fall back to the plain template under the test key's name, with a warning).
TEST_F(LevelContentFlowTest, AbLevelsLoadTheirVariantTemplates) {
  std::ifstream in(std::string(DC_ASSETS_DIR) + "/server/remote_config.json");
  const engine::Json served = engine::Json::parse(in);
  const engine::Json levels = engine::Json::parse(served["enable_testing_level"].get<std::string>())["data"];
  const engine::Json addon = engine::Json::parse(served["enable_testing_level_addon"].get<std::string>())["data"];
  ASSERT_GE(levels.size(), 3u);
  bool otherSuffix = false;
  for (const auto& entry : levels) {
    const int level = entry.get<int>();
    std::string suffix = "a";
    for (const auto& a : addon)
      if (a["levelId"] == level) suffix = a["suffix"].get<std::string>();
    otherSuffix = otherSuffix || suffix != "a";
    EnterLevel(level);
    EXPECT_EQ(LoadedKey(), "Level_" + std::to_string(level) + suffix);
    EXPECT_FALSE(Host().HasLog("Failed to load level")) << "level " << level;
    TearDownWorldKeepingData();
    Launch();
  }
  EXPECT_TRUE(otherSuffix) << "one variant uses a suffix of its own";
  EnterLevel(26);
  EXPECT_EQ(LoadedKey(), "Level_26") << "a level outside the lists loads its plain template";
}

TEST_F(LevelContentFlowTest, ALevelWithItemsShowsThemOffline) {
  EnterLevel(21);  // one push-back item on the twelfth node
  const bool shown = RunUntil(
      [] {
        for (DragonNode* node : engine::FindObjectsOfType<DragonNode>())
          if (node->IsBuff() && node->IdBuff() == 1) return true;
        return false;
      },
      40.f);
  EXPECT_TRUE(shown) << "no node carried the level's item";
}

TEST_F(LevelContentFlowTest, ADataFolderDocumentReplacesTheServedOne) {
  Relaunch(R"({"enable_testing_level": "{\"data\":[]}", "enable_testing_level_addon": "{\"data\":[]}"})");
  EnterLevel(25);
  EXPECT_EQ(LoadedKey(), "Level_25") << "the data folder's document lists no A/B level";
  TearDownWorldKeepingData();
  std::filesystem::remove(dataDir_ / "remote_config.json");
  std::filesystem::remove(dataDir_ / "remote_config_active.json");
  Launch();
  EnterLevel(25);
  EXPECT_EQ(LoadedKey(), "Level_25a");
}

}  // namespace
