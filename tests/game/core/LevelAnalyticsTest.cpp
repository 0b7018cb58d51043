/*
 * Drives LevelAnalyticsHandler through game events and direct calls, then checks what reaches the
 * fake analytics service, the fake attribution service and the key store. The fixture owns the
 * running level's statistics and lends them to the handler through a level source, so a test sets
 * counters first, emits LEVEL_START or WIN_LOSE, and reads the recorded events afterwards. Marks
 * in the store decide which reports go out once and which repeat. An empty statistics pointer
 * stands for being outside a level.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/core/Configs/Boosters.h"
#include "game/core/Configs/Popups.h"
#include "game/core/LevelAnalyticsHandler.h"
#include "game/core/LevelStatistics.h"
#include "game/core/Manager/EventManager.h"
#include "game/core/UserData.h"
#include "tests/support/SdkTestFixture.h"

namespace {

using engine::AnalyticsParameter;
using Names = std::vector<std::string>;
using Params = std::vector<AnalyticsParameter>;
using Action = Configs::POPUP_ACTION;

// A ready analytics service, the handler on its own object and a running level whose statistics
// the test owns.
class LevelAnalyticsTest : public sdk_test::SdkTest {
 protected:
  void SetUp() override {
    SdkTest::SetUp();
    // Makes 3 the check level that the difficulty test below relies on.
    WriteKeyList({{"user_property_check_level", "NUMBER", "3"}});
    // The first function hands out a plain pointer, null while no level runs, and ownership stays
    // with the fixture. The second is the handler's request to bring the statistics up to date;
    // here it only counts, so times stay at 0 unless a test replaces it.
    LevelAnalyticsHandler::SetLevelSource({[this] { return stats.get(); }, [this] { ++statsUpdates; }});
    StartReadyManager();
    handler = engine::GameObject::Create("Analytics")->AddComponent<LevelAnalyticsHandler>();
    host.Step();  // the handler's first frame
  }
  void TearDown() override {
    // Both functions capture the fixture, so they are taken out before it is destroyed; otherwise
    // the static source would keep a dangling pointer.
    LevelAnalyticsHandler::SetLevelSource({});
    SdkTest::TearDown();
  }

  // The level controller's set-up: a record for the current level, one more play.
  void SetUpLevel(int level) {
    UserData::SetCurrentLevel(level);
    stats = std::make_unique<LevelStatistics>(level);
    // Play indexes count from 1 for a level that has been set up: a record never played holds 0,
    // and this step is why the tests expect play_index 1.
    stats->SetPlayIndex(stats->PlayIndex() + 1);
  }
  // Emits only the outcome, with no LEVEL_START before it, which is enough for tests that look at
  // win reports alone.
  void Win(int level) {
    SetUpLevel(level);
    EventManager::EmitEvent(EventManager::EVENT_TYPE::WIN_LOSE, true);
  }
  // Returns the first event with this name, not the latest, or nullptr if there is none. Tests
  // that need a later one look at the end of the list instead.
  const engine::FakeAnalyticsService::SentEvent* Sent(const std::string& name) const {
    for (const auto& e : analytics->Events())
      if (e.name == name) return &e;
    return nullptr;
  }
  // Compares whole names, so "start_level_10" is not counted as "start_level_100".
  int CountSent(const std::string& name) const {
    int n = 0;
    for (const auto& e : analytics->Events()) n += e.name == name ? 1 : 0;
    return n;
  }
  int CountAttributed(const std::string& name) const {
    int n = 0;
    for (const auto& e : attribution->Events()) n += e.name == name ? 1 : 0;
    return n;
  }

  LevelAnalyticsHandler* handler = nullptr;
  std::unique_ptr<LevelStatistics> stats;
  // Counts how often the handler asked for up-to-date statistics.
  int statsUpdates = 0;
};

// Retry and revive get different values, so swapped parameters would be noticed, while reload is
// left at 0. The start is recorded both as an event named after the level and as a mark in the
// store.
TEST_F(LevelAnalyticsTest, LevelStartSendsTheCountersAndMarksTheStart) {
  SetUpLevel(3);
  stats->SetRetryCount(2);
  stats->SetReviveCount(1);
  EventManager::EmitEvent(EventManager::EVENT_TYPE::LEVEL_START);

  ASSERT_NE(Sent("level_start"), nullptr);
  EXPECT_EQ(
      Sent("level_start")->params,
      (Params{{"level_name", 3}, {"retry_number", 2}, {"reload_number", 0}, {"revive_number", 1}, {"play_index", 1}}));
  EXPECT_EQ(CountSent("start_level_3"), 1);
  EXPECT_EQ(Store().GetInt("GA_Start_Level_3"), 1);
}

TEST_F(LevelAnalyticsTest, WinReportsTheLevelJustPlayedWithItsUpdatedStatistics) {
  // The level scene's outcome handler attaches later and advances the level.
  EventManager::OnWinLose.Add({this, 9}, [](bool) { UserData::SetCurrentLevel(UserData::CurrentLevel() + 1); });
  // 0.125 has an exact binary form, so the float stored here equals the double expected in
  // accumulate_revenue.
  UserData::SetTotalRevTimePLayLevel(0.125f);
  SetUpLevel(7);
  stats->SetBoosterUsed(2);
  // Replaces the source from SetUp with one that writes during the update. The time and slot
  // values can appear in the events only if the handler asks for the update before it reads the
  // record.
  LevelAnalyticsHandler::SetLevelSource({[this] { return stats.get(); },
                                         [this] {
                                           ++statsUpdates;
                                           // The fraction is dropped before reporting: 42.7
                                           // becomes a completed_time of 42 seconds, and
                                           // play_duration is those 42 seconds as 42000
                                           // milliseconds, not 42700.
                                           stats->UpdateTime(42.7f);
                                           stats->UpdateSlotUsed(1);
                                         }});
  EventManager::EmitEvent(EventManager::EVENT_TYPE::WIN_LOSE, true);

  EXPECT_EQ(statsUpdates, 1);
  // By the end of the emission the current level is already 8, yet the reports below must all name
  // level 7.
  EXPECT_EQ(UserData::CurrentLevel(), 8);
  ASSERT_NE(Sent("level_completed"), nullptr);
  EXPECT_EQ(Sent("level_completed")->params, (Params{{"level_name", 7},
                                                     {"completed_time", 42.0},
                                                     {"numbers_booster", 2},
                                                     {"hold_unlock", 1},
                                                     {"retry_number", 0},
                                                     {"reload_number", 0},
                                                     {"revive_number", 0},
                                                     {"time_stamp", 0}}));
  ASSERT_NE(Sent("level_end"), nullptr);
  // The level travels as the text "7" here, unlike the numeric level_name in level_completed.
  EXPECT_EQ(Sent("level_end")->params,
            (Params{{"level", "7"}, {"play_duration", 42000.0}, {"result", "win"}, {"accumulate_revenue", 0.125}}));
  EXPECT_EQ(CountSent("win_level_7"), 1);
  // Would be 1 if the handler read the current level after it had been advanced.
  EXPECT_EQ(CountSent("win_level_8"), 0);
  ASSERT_EQ(CountAttributed("af_achieved_level"), 1);
  EXPECT_EQ(attribution->Events().back().values, (std::map<std::string, std::string>{{"complete_level", "7"}}));
  EXPECT_TRUE(host.HasLog("af_achieved_level7"));
  EXPECT_EQ(Store().GetInt("GA_Complete_Level_7"), 1);
}

TEST_F(LevelAnalyticsTest, MilestoneEventsFollowTheLevelThresholds) {
  struct Case {
    int level;
    bool tracked;     // start_level_N and win_level_N
    bool attributed;  // completed_level_N
  };
  // The cases sit on both sides of each limit. Per-level events stop after 100, so 100 is tracked
  // and 101 is not. Attribution follows multiples of five up to 500, so 99 and 101 are left out,
  // 105 and 500 are sent, and 505 is not.
  const Case cases[] = {{5, true, true},    {99, true, false},  {100, true, true},  {101, false, false},
                        {105, false, true}, {500, false, true}, {505, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    SetUpLevel(c.level);
    EventManager::EmitEvent(EventManager::EVENT_TYPE::LEVEL_START);
    EventManager::EmitEvent(EventManager::EVENT_TYPE::WIN_LOSE, true);
    const std::string n = std::to_string(c.level);
    EXPECT_EQ(CountSent("start_level_" + n), c.tracked ? 1 : 0);
    EXPECT_EQ(CountSent("win_level_" + n), c.tracked ? 1 : 0);
    EXPECT_EQ(CountAttributed("completed_level_" + n), c.attributed ? 1 : 0);
  }
  // These two have no threshold: all seven wins count, including 505, which sends no milestone at
  // all.
  EXPECT_EQ(CountSent("level_completed"), 7);
  EXPECT_EQ(CountAttributed("af_achieved_level"), 7);
}

// The milestone goes out on the first win of level 45 only, whereas af_achieved_level repeats with
// each win.
TEST_F(LevelAnalyticsTest, CompletedLevelAttributionGoesOutOncePerInstall) {
  Win(45);
  Win(45);
  EXPECT_EQ(CountAttributed("completed_level_45"), 1);
  EXPECT_EQ(CountAttributed("af_achieved_level"), 2);
}

TEST_F(LevelAnalyticsTest, LossSendsLevelFailAndMarksOnlyLevelsNeverFinished) {
  struct Case {
    int level;
    bool completedBefore;
    bool failMarked;
  };
  for (const Case& c : {Case{4, false, true}, Case{5, true, false}}) {
    SCOPED_TRACE(c.level);
    // Puts the completion mark in the store directly, as if level 5 had been won earlier, so no
    // win event disturbs the counts below.
    if (c.completedBefore) Store().SetInt("GA_Complete_Level_" + std::to_string(c.level), 1);
    SetUpLevel(c.level);
    stats->UpdatePoint(23);
    EventManager::EmitEvent(EventManager::EVENT_TYPE::WIN_LOSE, false);
    EXPECT_EQ(Store().GetInt("GA_Fail_Level_" + std::to_string(c.level)), c.failMarked ? 1 : 0);
  }
  // Both losses send the event; only the fail mark in the store depends on an earlier completion.
  ASSERT_EQ(CountSent("level_fail"), 2);
  // Sent finds the first of the two events, so the values belong to level 4.
  EXPECT_EQ(Sent("level_fail")->params, (Params{{"level_name", 4},
                                                {"play_time", 0.0},
                                                {"numbers_booster", 0},
                                                {"hold_unlock", 0},
                                                {"point_completed", 23},
                                                {"retry_number", 0},
                                                {"reload_number", 0},
                                                {"revive_number", 0},
                                                {"play_index", 1},
                                                {"time_stamp", 0}}));
  EXPECT_EQ(CountSent("level_completed"), 0);
  EXPECT_EQ(attribution->Events().size(), 0u);
}

TEST_F(LevelAnalyticsTest, WinningTheCheckLevelSetsTheDifficultyAndFetchesAgain) {
  struct Case {
    int level;
    int plays;
    std::optional<std::string> difficulty;
  };
  // Up to three plays the check level counts as hard, from four on as easy, so 3 and 4 are the
  // pair that pins the limit. Level 4 is not the check level and must set nothing.
  const Case cases[] = {{3, 2, "hard"}, {3, 3, "hard"}, {3, 4, "easy"}, {3, 5, "easy"}, {4, 1, std::nullopt}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + " after " + std::to_string(c.plays) + " plays");
    // The service keeps its calls across the cases, so each case compares with the counts taken
    // before its own win.
    const int fetches = analytics->Calls().Count("Fetch");
    const auto properties = analytics->Calls().Of("SetUserProperty").size();
    SetUpLevel(c.level);
    // Overrides the index that SetUpLevel has just raised, so the case alone decides the number of
    // plays.
    stats->SetPlayIndex(c.plays);
    EventManager::EmitEvent(EventManager::EVENT_TYPE::WIN_LOSE, true);
    const auto calls = analytics->Calls().Of("SetUserProperty");
    if (!c.difficulty) {
      EXPECT_EQ(calls.size(), properties);
      EXPECT_EQ(analytics->Calls().Count("Fetch"), fetches);
      continue;
    }
    // Each win of the check level adds exactly two property calls, and the difficulty is in the
    // second. Checking the size first keeps the indexing below within range.
    ASSERT_EQ(calls.size(), properties + 2);
    EXPECT_EQ(calls[properties].args, (Names{"player_difficulty", ""}));
    EXPECT_EQ(calls[properties + 1].args, (Names{"player_difficulty", *c.difficulty}));
    EXPECT_EQ(analytics->Calls().Count("Fetch"), fetches + 1) << "a new fetch cycle starts";
  }
  ASSERT_TRUE(StepUntilCopied(5));
}

// A step is remembered under its name and status, as in "Box_3_0", so the repeated call is dropped
// while status 1 of the same step still goes out. Status 0 is reported as "show"; both 1 and 7
// come out as "finish".
TEST_F(LevelAnalyticsTest, TutorialStepsAreReportedOncePerStatus) {
  handler->LogTutorialAction("Box_3", 0);
  handler->LogTutorialAction("Box_3", 0);
  handler->LogTutorialAction("Box_3", 1);
  handler->LogTutorialAction("slip_intro", 7);
  std::vector<Params> sent;
  for (const auto& e : analytics->Events())
    if (e.name == "tutorial_action") sent.push_back(e.params);
  EXPECT_EQ(sent, (std::vector<Params>{{{"tut_name", "Box_3"}, {"tut_status", "show"}},
                                       {{"tut_name", "Box_3"}, {"tut_status", "finish"}},
                                       {{"tut_name", "slip_intro"}, {"tut_status", "finish"}}}));
  EXPECT_EQ(Store().GetInt("Box_3_0"), 1);
  EXPECT_EQ(Store().GetInt("slip_intro_7"), 1);
}

TEST_F(LevelAnalyticsTest, PlayerChoicesCarryTheirNames) {
  UserData::SetCurrentLevel(6);
  handler->LogBooster(Configs::TYPE_TOOL::FREEZE, 2);
  EXPECT_EQ(Sent("booster_intro")->params, (Params{{"level", 6}, {"booster_type", 3}, {"booster_payment", 2}}));

  const std::pair<Action, const char*> actions[] = {
      {Action::OPEN, "open"}, {Action::CLOSE, "close"}, {Action::USE_COIN, "use_coin"}, {Action::USE_ADS, "use_ads"}};
  for (const auto& [action, name] : actions) handler->LogReviveAction(action);
  std::vector<std::string> statuses;
  // The action is the first parameter and must hold a string: std::get throws on any other type,
  // which fails the test.
  for (const auto& e : analytics->Events())
    if (e.name == "revive_action") statuses.push_back(std::get<std::string>(e.params.at(0).value));
  EXPECT_EQ(statuses, (Names{"open", "close", "use_coin", "use_ads"}));
}

TEST_F(LevelAnalyticsTest, RefillOutsideTheLevelReportsAFreshRecordForTheCurrentLevel) {
  SetUpLevel(7);
  // A retry count that must not leak into the record for level 8, whose stored count is expected
  // to be 0.
  stats->SetRetryCount(3);
  EventManager::EmitEvent(EventManager::EVENT_TYPE::WIN_LOSE, true);
  UserData::SetCurrentLevel(8);
  stats.reset();  // back home: no running level

  // With no running level the handler makes its own record for the current level, so play_index is
  // 0. The store checks show that this record also replaced the saved one of level 7.
  handler->LogRefillAction(Action::OPEN);
  EXPECT_EQ(Sent("out_of_lives_action")->params, (Params{{"level_name", 8}, {"play_index", 0}, {"action", "open"}}));
  EXPECT_EQ(Store().GetInt("LevelStats_Level"), 8);
  EXPECT_EQ(Store().GetInt("LevelStats_RetryCount"), 0);

  SetUpLevel(8);
  handler->LogRefillAction(Action::USE_COIN);
  // Takes the last event, since Sent would find the "open" one again. The running level's record
  // is used now, hence play_index 1.
  EXPECT_EQ(analytics->Events().back().params, (Params{{"level_name", 8}, {"play_index", 1}, {"action", "use_coin"}}));
}

TEST_F(LevelAnalyticsTest, LevelEventsWithoutARunningLevelSendNothing) {
  // Start-up may already have sent events, so the test compares with this count rather than with
  // zero.
  const auto sent = analytics->Events().size();
  EventManager::EmitEvent(EventManager::EVENT_TYPE::LEVEL_START);
  EventManager::EmitEvent(EventManager::EVENT_TYPE::WIN_LOSE, true);
  EXPECT_EQ(analytics->Events().size(), sent);
  EXPECT_TRUE(attribution->Events().empty());
  // One message for each of the two events, so neither is dropped silently.
  EXPECT_EQ(host.CountLog("level analytics: no running level"), 2);
}

// Deactivating the object must not detach its handlers, or a level started meanwhile would go
// unreported.
TEST_F(LevelAnalyticsTest, HandlersStayAttachedWhileTheObjectIsInactive) {
  handler->gameObject()->SetActive(false);
  SetUpLevel(2);
  EventManager::EmitEvent(EventManager::EVENT_TYPE::LEVEL_START);
  EXPECT_EQ(CountSent("level_start"), 1);
}

}  // namespace
