#include "FlowFixture.h"
#include "Gameplay/DragonNode.h"
#include "Manager/HomeUI.h"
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

TEST_F(LevelContentFlowTest, AbLevelsLoadTheirVariantTemplates) {
  struct Case {
    int level;
    const char* key;
  };
  for (const Case c : {Case{25, "Level_25a"}, Case{77, "Level_77b"}, Case{26, "Level_26"}}) {
    EnterLevel(c.level);
    EXPECT_EQ(LoadedKey(), c.key) << "level " << c.level;
    TearDownWorldKeepingData();
    Launch();
  }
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
