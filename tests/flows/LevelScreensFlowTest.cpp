/*
 * Presses the buttons of the HUD, the tutorial and the popups, and checks what each press changes
 * in the scene, the profile and the preferences file. A test usually enters a level with
 * EnterFromHome, brings about an outcome by playing, waiting or WinNow, polls Shown until the
 * popup takes presses, and then taps by path. The waits between these steps are needed, because a
 * popup can be visible before it accepts a press. Profile values and settings are written before
 * the step that reads them.
 */
#include <fmt/format.h>
#include <sqlite3.h>

#include <optional>
#include <string>

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Configs/Boosters.h"
#include "game/core/Configs/Economy.h"
#include "game/core/Configs/Scenes.h"
#include "game/ui/Manager/GameUI.h"
#include "game/ui/Manager/HomeUI.h"
#include "game/ui/Manager/UIManager.h"
#include "game/ui/Popups/ContinuePopup.h"
#include "game/ui/Popups/LosePopup.h"
#include "game/ui/Popups/PausePopup.h"
#include "game/ui/Popups/WinPopup.h"
#include "game/ui/Tutorial.h"
#include "game/ui/UIElement/FrameBooster.h"
#include "tests/support/FlowFixture.h"

namespace {

// The level's screens as a player meets them: the HUD, the outcome popups and their buttons,
// pressed with the pointer where they are drawn.
class LevelScreensFlowTest : public FlowFixture {
 protected:
  // The remote settings these flows set by hand stay as set: an empty server document of the
  // data folder's own replaces the game's served one, so no fetch writes over them.
  void PrepareDataDir() override { WriteDataFile("remote_config.json", "{}"); }
  // A popup that exists but is inactive, itself or through a parent, counts as not shown. Waits
  // can therefore poll this for opening and for closing alike.
  template <typename T>
  static T* Shown() {
    T* popup = engine::FindFirstObjectOfType<T>();
    return popup && popup->gameObject()->ActiveInHierarchy() ? popup : nullptr;
  }

  // The object at `path` below a shown popup or the HUD, tapped where it is drawn.
  void Tap(const std::string& path) { ASSERT_TRUE(TapUI(path)) << path << " is not shown"; }

  // Reads the preferences file through a connection of its own, so a match proves that the value
  // reached the disk and not just the running game. A file that can't be opened or a missing key
  // gives nullopt, which never equals an expected number, not even 0.
  static std::optional<int> StoredInt(const std::filesystem::path& dir, const std::string& key) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2((dir / "prefs.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
      // SQLite usually hands out a handle even when opening fails, and it has to be closed;
      // closing null does nothing.
      sqlite3_close(db);
      return std::nullopt;
    }
    std::optional<int> value;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM preferences WHERE key = ?", -1, &stmt, nullptr) == SQLITE_OK) {
      // The length -1 means up to the terminating zero, and SQLITE_TRANSIENT makes SQLite keep its
      // own copy of the key.
      sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
      if (sqlite3_step(stmt) == SQLITE_ROW) value = sqlite3_column_int(stmt, 0);
    }
    // The statement has to go before the connection, which would otherwise refuse to close. After
    // a failed prepare stmt is null, and finalizing null does nothing.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return value;
  }

  // The running level is won at once, its dragons held still so that nothing else ends it.
  void WinNow() {
    ASSERT_NE(RunningLevel(), nullptr);
    RunningLevel()->FreezeDragon(true, false);
    EventManager::EmitEvent(EventManager::EVENT_TYPE::WIN_LOSE, true);
  }

  // Step 2 is the value the slip introduction leaves behind once completed, so by default a level
  // starts without it; pass 0 to have it shown.
  void EnterFromHome(int level, int tutorialStep = 2) {
    UserData::SetCurrentLevel(level);
    UserData::SetTutorialStep(tutorialStep);
    ASSERT_TRUE(RunUntil([] { return InScene(Configs::SCENE_INDEX::HOME) && HomeUI::Instance(); }, 5.f));
    Step(2);
    HomeUI::Instance()->OnClickPlay();
    // A running level is not enough: the loading cover must be done as well, or it would take the
    // taps that follow.
    ASSERT_TRUE(RunUntil([] { return RunningLevel() != nullptr && UIManager::Instance()->IsDoneLoad(); }, 10.f))
        << "the level never became ready";
    Step(90);  // the transition opens
  }
};

TEST_F(LevelScreensFlowTest, FirstLevelIsWonTheRewardClaimedAndTheNextLevelLoaded) {
  ASSERT_TRUE(RunUntil([] { return RunningLevel() != nullptr; }, 10.f)) << "level 1 never started from HOME";
  const int coins = UserData::Coin();
  const int orbs = UserData::DragonOrb();
  int levelSeenByPopup = 0;
  // The first win's own layout (no double claim) shows only if the popup is set up with the won
  // level already counted.
  engine::PreferencesStore::Current().SetInt("win_layout_lv1", 2);
  ASSERT_TRUE(PlayByTapping(120.f)) << "no outcome after two minutes of tapping";
  ASSERT_EQ(outcomes_, std::vector<bool>{true});
  ASSERT_TRUE(RunUntil(
      [&] {
        WinPopup* popup = Shown<WinPopup>();
        // Keeps the level from the first frame the popup is seen. Later frames find it non-zero
        // and leave it alone, so a popup that opened before the level was counted can't be hidden
        // by a later update.
        if (popup && levelSeenByPopup == 0) levelSeenByPopup = UserData::CurrentLevel();
        return popup && !popup->IsClick();
      },
      5.f))
      << "the win popup never became pressable";
  EXPECT_EQ(levelSeenByPopup, 2) << "the popup opens with the won level already behind the player";
  EXPECT_FALSE(Shown<WinPopup>()->transform()->Find("Panel/Buttons/ClaimX2")->gameObject()->ActiveSelf());
  MaybeScreenshot("win_popup");

  Tap("WinPopup/Panel/Buttons/Claim");
  // Checked before the wait for the next level, so the reward must already be on disk once the
  // claim is pressed, not only after the level change.
  EXPECT_EQ(StoredInt(dataDir_, "Coin"), coins + WinPopup::CURRENT_COIN);
  EXPECT_EQ(StoredInt(dataDir_, "DragonOrb"), orbs + WinPopup::CURRENT_BALL);
  ASSERT_TRUE(RunUntil(
      [] {
        LevelController* level = RunningLevel();
        return level && level->gameObject()->Name() == "Level_02";
      },
      10.f))
      << "the next level never loaded in place";
  EXPECT_TRUE(InScene(Configs::SCENE_INDEX::GAMEPLAY));
  // Read again after the next level has loaded, so a second payment during the change would show.
  EXPECT_EQ(UserData::Coin(), coins + WinPopup::CURRENT_COIN) << "paid once";
}

TEST_F(LevelScreensFlowTest, LostLevelDeclinedThenRetriedFromTheLosePopupForAHeart) {
  EnterFromHome(3);
  // Taken after Play has spent its heart, so the one counted below is the retry's own: from full
  // hearts, entry leaves HEART_MAX - 1 and the retry HEART_MAX - 2.
  const int hearts = UserData::Heart();
  Step(120);
  MaybeScreenshot("hud_mid_level");
  ASSERT_TRUE(RunUntil([this] { return !outcomes_.empty(); }, 240.f)) << "the dragons never reached the princess";
  ASSERT_EQ(outcomes_, std::vector<bool>{false});
  ASSERT_TRUE(RunUntil(
      [] {
        ContinuePopup* popup = Shown<ContinuePopup>();
        return popup && !popup->IsClick();
      },
      5.f));
  MaybeScreenshot("continue_popup");

  Tap("ContinuePopup/Panel/NoThanks");
  ASSERT_TRUE(RunUntil(
      [] {
        LosePopup* popup = Shown<LosePopup>();
        // Waits for the continue popup to be gone too, so that it can't take the tap meant for
        // Retry.
        return popup && !popup->IsClick() && !Shown<ContinuePopup>();
      },
      5.f));
  MaybeScreenshot("lose_popup");
  Tap("LosePopup/Panel/Retry");
  EXPECT_EQ(StoredInt(dataDir_, "Heart"), hearts - 1);
  ASSERT_TRUE(RunUntil([] { return RunningLevel() != nullptr && !Shown<LosePopup>(); }, 10.f));
  EXPECT_EQ(UserData::CurrentLevel(), 3);
  EXPECT_TRUE(InScene(Configs::SCENE_INDEX::GAMEPLAY));
}

TEST_F(LevelScreensFlowTest, PauseStopsTheLevelAndResumeStartsItAgain) {
  EnterFromHome(2);
  Tap("HUD/HudRoot/PauseButton");
  ASSERT_TRUE(RunUntil(
      [] {
        PausePopup* popup = Shown<PausePopup>();
        // The sense is the reverse of the outcome popups: here true means that presses are taken,
        // while their IsClick() has to be false.
        return popup && popup->IsAllowClick();
      },
      3.f));
  EXPECT_EQ(engine::Time::TimeScale(), 0.f);
  MaybeScreenshot("pause_popup");
  Tap("PausePopup/Panel/Resume");
  ASSERT_TRUE(RunUntil([] { return !Shown<PausePopup>(); }, 3.f));
  EXPECT_EQ(engine::Time::TimeScale(), 1.f);
}

// The slip introduction of level 2: the panel offers the booster, the booster waits for the one
// highlighted box, and sending it completes the tutorial for good.
TEST_F(LevelScreensFlowTest, SlipIntroductionIsCompletedThroughTheHighlightedBox) {
  EnterFromHome(2, 0);
  Tutorial* tutorial = Tutorial::Instance();
  ASSERT_NE(tutorial, nullptr);
  ASSERT_TRUE(tutorial->IsShowing());
  ASSERT_NE(tutorial->HighlightBox(), nullptr);
  Step(40);  // the panel's opening
  EXPECT_FALSE(GameUI::Instance()->transform()->Find("HudRoot")->gameObject()->ActiveSelf());
  Tap("Tutorial/TutorialCanvas/SlipPanel/PropBooster/Panel/UseButton");
  ASSERT_EQ(engine::Time::TimeScale(), 0.f) << "the slip waits for its box";
  // Using the booster alone does not advance the tutorial; the step stays 0 until the highlighted
  // box is sent.
  EXPECT_EQ(UserData::TutorialStep(), 0);

  // Taps one box other than the highlighted one. Time still standing at 0 afterwards shows that
  // the tap did not release the level.
  for (const auto& box : BoxesOnBoard())
    if (box.Get() != tutorial->HighlightBox()) {
      TapWorld(box->transform()->Position());
      break;
    }
  EXPECT_EQ(engine::Time::TimeScale(), 0.f) << "another box is not accepted";
  TapWorld(tutorial->HighlightBox()->transform()->Position());
  ASSERT_TRUE(RunUntil([tutorial] { return !tutorial->IsShowing(); }, 2.f));
  EXPECT_EQ(UserData::TutorialStep(), 2);
  EXPECT_EQ(engine::Time::TimeScale(), 1.f);
  EXPECT_TRUE(GameUI::Instance()->transform()->Find("HudRoot")->gameObject()->ActiveSelf());
  Step(60);
  // After the introduction the booster buttons must be back at normal size; one left shrunk or
  // enlarged would have a scale other than 1.
  for (const char* name : {"Sort", "Sniper", "Freeze"})
    EXPECT_FLOAT_EQ(GameUI::Instance()->transform()->Find(std::string("HudRoot/BoosterBar/") + name)->LocalScale().x,
                    1.f)
        << name;
}

// Where a claimed win leads: the next level in place, or home ("level_back_home", and from level 6
// on only once the pass introduction has been shown).
TEST_F(LevelScreensFlowTest, ClaimedWinMovesOnToTheNextLevelOrHome) {
  // The level that is won, the two settings in force while it is claimed, and whether the claim is
  // expected to end at HOME.
  struct Case {
    int won;
    int backHome;
    bool passIntroShown;
    bool home;
  };
  // With level_back_home 3, winning level 2 stays in play, while winning 3 or 7 goes home. With 0,
  // winning 4 stays in play; winning 5, which makes level 6 current, goes home while the pass
  // introduction is unshown and stays in play once it has been shown.
  const Case cases[] = {
      {2, 0, false, false}, {3, 3, false, true}, {7, 3, true, true},  {2, 3, false, false},
      {4, 0, false, false}, {5, 0, false, true}, {5, 0, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "won " << c.won << ", level_back_home " << c.backHome);
    ASSERT_TRUE(RunUntil([] { return InScene(Configs::SCENE_INDEX::HOME) && HomeUI::Instance(); }, 5.f));
    // The data folder is kept between the rounds, so each round writes both settings instead of
    // inheriting those of the case before.
    engine::PreferencesStore::Current().SetInt("level_back_home", c.backHome);
    engine::PreferencesStore::Current().SetInt("PrincessPassIntro", c.passIntroShown ? 1 : 0);
    // Each entry through Play spends a heart from the same kept profile; refilling keeps the later
    // cases from running short.
    UserData::SetHeart(Configs::HEART_MAX);
    EnterFromHome(c.won);
    WinNow();
    ASSERT_TRUE(RunUntil([] { return Shown<WinPopup>() && !Shown<WinPopup>()->IsClick(); }, 5.f));
    Tap("WinPopup/Panel/Buttons/Claim");
    const std::string next = fmt::format("Level_{:02}", c.won + 1);
    // Either destination ends the wait, so a claim that leads to the wrong place fails at the
    // comparison below and not as a timeout.
    ASSERT_TRUE(RunUntil(
        [&] {
          LevelController* level = RunningLevel();
          return InScene(Configs::SCENE_INDEX::HOME) || (level && level->gameObject()->Name() == next);
        },
        10.f));
    EXPECT_EQ(InScene(Configs::SCENE_INDEX::HOME), c.home);
    EXPECT_EQ(UserData::CurrentLevel(), c.won + 1);
    // A case may end inside a level, and the next one has to begin at HOME; the relaunch brings it
    // there.
    TearDownWorldKeepingData();
    Launch();
  }
}

// A booster button uses an owned booster, shows its countdown frame and its count drops; with none
// left it offers more instead.
TEST_F(LevelScreensFlowTest, BoosterButtonUsesTheStockOrOffersMore) {
  // Exactly one, so that the first press uses up the stock and the second finds none.
  UserData::SetFreezeTool(1);
  EnterFromHome(3);
  const auto count = [] {
    return GameUI::Instance()
        ->transform()
        ->Find("HudRoot/BoosterBar/Freeze/Badge/Count")
        ->gameObject()
        ->GetComponent<engine::Text>()
        ->GetText();
  };
  EXPECT_EQ(count(), "1");
  Tap("HUD/HudRoot/BoosterBar/Freeze");
  EXPECT_EQ(UserData::FreezeTool(), 0);
  // An empty stock is shown as a plus sign, not as 0.
  EXPECT_EQ(count(), "+");
  ASSERT_EQ(GameUI::Instance()->FrameBoosterList().size(), 1u);
  EXPECT_EQ(GameUI::Instance()->FrameBoosterList().front()->Type(), Configs::TIME_BOOSTER_DISPAY_TIME::FREEZE);
  Step(30);  // the frame slides in
  MaybeScreenshot("hud_freeze_frame");

  Tap("HUD/HudRoot/BoosterBar/Freeze");
  // Still 0: a press without stock must not take the count below zero.
  EXPECT_EQ(UserData::FreezeTool(), 0);
  EXPECT_TRUE(RunUntil([] { return FindActive("GetMoreBoosterPopup") != nullptr; }, 1.f)) << "none left offers more";
}

TEST_F(LevelScreensFlowTest, HardLevelBannerShowsAtTheStartThenLeavesThePathFree) {
  // Enters by hand because EnterFromHome runs another 90 frames once the level is ready, and the
  // banner has to be seen right at the start.
  UserData::SetCurrentLevel(5);
  UserData::SetTutorialStep(2);
  ASSERT_TRUE(RunUntil([] { return InScene(Configs::SCENE_INDEX::HOME) && HomeUI::Instance(); }, 5.f));
  Step(2);
  HomeUI::Instance()->OnClickPlay();
  ASSERT_TRUE(RunUntil([] { return RunningLevel() != nullptr; }, 10.f));
  const engine::Transform* banner = GameUI::Instance()->transform()->Find("HardLevelBanner");
  ASSERT_NE(banner, nullptr);
  EXPECT_TRUE(banner->gameObject()->ActiveSelf());
  // The same pointer is read on every frame, so this relies on the banner being switched off and
  // not destroyed.
  ASSERT_TRUE(RunUntil([banner] { return !banner->gameObject()->ActiveSelf(); }, 4.f))
      << "the banner stayed over the path";
}

}  // namespace
