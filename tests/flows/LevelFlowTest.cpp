/*
 * Drives whole levels frame by frame and checks how they end and what they leave in the profile.
 * EnterLevel takes a test from start-up to a level that accepts taps; from there the tests tap
 * boxes, wait or count frames, and read the result from outcomes_. The order matters: the current
 * level is set before Play is pressed, and a remote document is written after the old world is
 * torn down and before Launch.
 */
#include "game/core/Configs/Economy.h"
#include "game/core/Configs/Scenes.h"
#include "game/core/Configs/Sounds.h"
#include "game/core/Manager/SFXManager.h"
#include "game/gameplay/CannonSlot.h"
#include "game/ui/Manager/HomeUI.h"
#include "game/ui/Manager/UIManager.h"
#include "tests/support/FlowFixture.h"

#include <chrono>
#include <fstream>

namespace {

class LevelFlowTest : public FlowFixture {
 protected:
  // From LOAD through HOME into the level as a player gets there: level 1 goes straight in, any
  // other level through the Play button, which spends a heart.
  void EnterLevel(int level) {
    // Set before any frame is run here: for level 1 nothing is pressed, so the start-up itself has
    // to find the level to enter.
    UserData::SetCurrentLevel(level);
    if (level != 1) {
      ASSERT_TRUE(RunUntil([] { return InScene(Configs::SCENE_INDEX::HOME) && HomeUI::Instance(); }, 5.f));
      Step(2);
      HomeUI::Instance()->OnClickPlay();
      // The exact count presumes full hearts when Play is pressed; a profile that had already
      // spent one would fail here.
      EXPECT_EQ(UserData::Heart(), Configs::HEART_MAX - 1);
    }
    ASSERT_TRUE(RunUntil([] { return RunningLevel() != nullptr; }, 10.f)) << "the level never became ready";
    // The scene's loading cover takes the taps until its bar is full.
    ASSERT_TRUE(RunUntil([] { return UIManager::Instance() && UIManager::Instance()->IsDoneLoad(); }, 3.f));
    EXPECT_TRUE(InScene(Configs::SCENE_INDEX::GAMEPLAY));
  }
};

TEST_F(LevelFlowTest, FirstLevelIsWonByTappingItsBoxes) {
  EnterLevel(1);
  ASSERT_TRUE(PlayByTapping(120.f)) << "no outcome after two minutes of tapping";
  // These frames let the win reach the profile. Comparing the whole vector afterwards also catches
  // a second outcome reported meanwhile.
  Step(120);
  EXPECT_EQ(outcomes_, std::vector<bool>{true});
  EXPECT_EQ(UserData::CurrentLevel(), 2);
}

TEST_F(LevelFlowTest, ALevelPlaysItsOwnMusicWithoutTheStartUpLoadingScreen) {
  UserData::SetCurrentLevel(3);
  ASSERT_TRUE(RunUntil([] { return InScene(Configs::SCENE_INDEX::HOME) && HomeUI::Instance(); }, 5.f));
  Step(2);
  HomeUI::Instance()->OnClickPlay();
  ASSERT_TRUE(RunUntil([] { return InScene(Configs::SCENE_INDEX::GAMEPLAY); }, 5.f));
  int played = 0;
  int wrongMusic = 0;
  int loadingShown = 0;
  // Up to 720 frames, of which at least 600 must have a running level, so loading may use 120.
  // Music is judged only while a level runs, the loading bar on every frame.
  for (int frame = 0; frame < 12 * 60 && outcomes_.empty(); ++frame) {
    loadingShown += FindActive("LoadingBar") ? 1 : 0;
    if (RunningLevel()) {
      ++played;
      wrongMusic += Singleton<SFXManager>::Instance()->CurrentMusicIndex() == Configs::MUSIC_INDEX::GAME_PLAY ? 0 : 1;
    }
    Step();
  }
  EXPECT_GE(played, 10 * 60) << "ten seconds of play";
  EXPECT_EQ(wrongMusic, 0) << "the level's own music from its entry on";
  EXPECT_EQ(loadingShown, 0) << "the loading bar belongs to the start-up";
}

TEST_F(LevelFlowTest, CannonsFireAtTheDragonMidLevel) {
  EnterLevel(3);
  // At most four taps, 20 frames apart. The boxes are fetched anew each round so that front() is
  // one that is on the board now.
  for (int i = 0; i < 4 && outcomes_.empty(); ++i) {
    auto boxes = BoxesOnBoard();
    if (boxes.empty()) break;
    TapWorld(boxes.front()->transform()->Position());
    Step(20);
  }
  Step(90);
  MaybeScreenshot("level3_firing");
  int firing = 0;
  for (CannonSlot* slot : engine::FindObjectsOfType<CannonSlot>()) firing += slot->IsActive() ? 1 : 0;
  EXPECT_GT(firing, 0) << "no tapped box became a firing cannon";
}

TEST_F(LevelFlowTest, LevelLeftAloneIsLost) {
  EnterLevel(3);
  ASSERT_TRUE(RunUntil([this] { return !outcomes_.empty(); }, 240.f)) << "the dragons never reached the princess";
  Step(60);
  EXPECT_EQ(outcomes_, std::vector<bool>{false});
  EXPECT_EQ(UserData::CurrentLevel(), 3);
}

// A server sending section values at the int limit must neither crash the level set-up nor stall
// play: each is replaced with a warning and the level plays on.
TEST_F(LevelFlowTest, RemoteSectionValuesAtTheIntLimitStillPlay) {
  TearDownWorldKeepingData();
  // The document holds the table as a string, not as nested JSON, so the table is dumped here and
  // escaped again by the outer dump.
  const std::string table =
      engine::Json{{"data",
                    {{{"level", 1},
                      {"sections",
                       {{{"sectionLength", 30}, {"maxSearchIndex", 3}, {"minSpacing", 3}, {"maxSpacing", 2147483647}},
                        {{"sectionLength", 1000000000},
                         {"minSpacing", 1},
                         {"maxSpacing", 1000000000},
                         {"step", 2147483647}}}}}}}}
          .dump();
  // The temporary stream closes at the end of this statement, so the file is complete before
  // Launch.
  std::ofstream(dataDir_ / "remote_config.json") << engine::Json{{"custom_level_config", table}}.dump();
  Launch();
  EnterLevel(1);
  EXPECT_TRUE(Host().HasLog("SectionData: maxSpacing 2147483647 is out of range, using 5"));
  EXPECT_TRUE(Host().HasLog("SectionData: sectionLength 1000000000 is out of range, using 30"));
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(PlayByTapping(120.f)) << "no outcome after two minutes of tapping";
  // Measured on the real clock, so a loop that runs very long inside a single frame shows up here.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60));
}

TEST_F(LevelFlowTest, ProfileSurvivesARestart) {
  ASSERT_TRUE(RunUntil([] { return InScene(Configs::SCENE_INDEX::HOME); }, 5.f));
  UserData::SetCoin(345);
  UserData::SetCurrentLevel(4);
  TearDownWorldKeepingData();
  Launch();
  ASSERT_TRUE(RunUntil([] { return InScene(Configs::SCENE_INDEX::HOME); }, 5.f));
  EXPECT_EQ(UserData::Coin(), 345);
  EXPECT_EQ(UserData::CurrentLevel(), 4);
  // One session for the fixture's own launch and one for the relaunch above.
  EXPECT_EQ(UserData::SessionCount(), 2);
}

}  // namespace
