/*
 * Drives one HeartFrame widget over a stored heart count, a period start and a wall clock that the
 * tests move by hand. Show() writes the profile before it builds the widget, because the widget
 * reads it on appearing; Pass() then moves the clock and runs one step. UserData is the state
 * shared by test and widget, so the checks look at both what is displayed and what is stored. A
 * HEART_CHANGE event makes a visible widget read the profile again, and the number of live
 * routines tells whether a countdown is running.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "engine/content/Instantiate.h"
#include "engine/content/Prefab.h"
#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/TestHost.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/app/GameComponents.h"
#include "game/core/Configs/Economy.h"
#include "game/core/Manager/EventManager.h"
#include "game/core/UserData.h"
#include "game/ui/UIElement/HeartFrame.h"
#include "tests/support/FreshRunTest.h"

namespace {

constexpr std::int64_t kNow = 1798280100;  // 12/26/2026 10:15:00
constexpr int kMinute = 60;
constexpr int kPeriod = Configs::RESET_TIME_HEART * kMinute;

// Fields starting with @ refer to a child's id, while the helpers below find children by name, so
// both must match this text. The two _spHeart entries are the normal and the infinite icon, in
// that order.
constexpr const char* kFrame = R"({
  "name": "HeartFrame",
  "components": [ { "type": "HeartFrame", "fields": {
    "_txtHeart": "@count", "_heart": "@icon", "_spHeart": ["icon/heart", "icon/heart_infinite"],
    "_btnRefill": "@refill" } } ],
  "children": [
    { "name": "Icon", "id": "icon", "components": [ { "type": "Image" } ] },
    { "name": "Count", "id": "count", "components": [ { "type": "Text" } ] },
    { "name": "Refill", "id": "refill", "components": [ { "type": "Image" } ] }
  ]
})";

std::string At(std::int64_t unixSeconds) { return engine::DateTime::FromUnixSeconds(unixSeconds).Format(); }

// The widget alone over an in-memory profile; no GameManager, so its own catch-up does the crediting.
class HeartFrameTest : public testsupport::FreshRunTest {
 protected:
  void SetUp() override {
    FreshRunTest::SetUp();
    RegisterAllComponents();
    engine::Sprites::LoadDirectory(std::string(DC_ASSETS_DIR) + "/sprites");
    // Frames run by Pass() must not move the wall clock too, or the exact period starts compared
    // below would drift.
    host.SetClockFollowsFrames(false);
  }

  // Hearts with the period start `startSecondsAgo` (none: no period stored), then the widget is shown.
  void Show(int hearts, std::optional<int> startSecondsAgo) {
    UserData::SetHeart(hearts);
    UserData::SetTimHeartCountdown(startSecondsAgo ? At(host.UtcNow() - *startSecondsAgo) : "");
    ShowWidget();
  }
  void ShowWidget() {
    auto prefab = engine::Prefab::Parse(kFrame, "test/HeartFrame");
    ASSERT_NE(prefab, nullptr);
    root = engine::Instantiate(*prefab);
    ASSERT_NE(root, nullptr);
    frame = root->GetComponent<HeartFrame>();
  }

  std::string Text() const {
    return root->transform()->Find("Count")->gameObject()->GetComponent<engine::Text>()->GetText();
  }
  std::string HeartSprite() const {
    return root->transform()->Find("Icon")->gameObject()->GetComponent<engine::UIImage>()->GetSprite().Name();
  }
  bool RefillShown() const { return root->transform()->Find("Refill")->gameObject()->ActiveSelf(); }
  // Counts the routines of the whole world; the widget is alone in it, so these are its own.
  std::size_t Countdowns() { return host.World().Routines().Count(); }
  // Moves the wall clock, then lets one real-time step of the widget run.
  void Pass(int seconds) {
    host.SetUtcNow(host.UtcNow() + seconds);
    host.Advance(HeartFrame::STEP_SECONDS + 0.05f);
  }

  engine::TestHost host{kNow};
  engine::GameObject* root = nullptr;
  HeartFrame* frame = nullptr;
};

// Refill is offered just when the count ends below 5. In the fifth row 70 minutes hold two full
// periods, so 0 becomes 2; in the last, 31 minutes hold one, so 4 becomes 5 and the text turns to
// Full.
TEST_F(HeartFrameTest, ShowsTheCountWhileAHeartCanComeBackAndFullOtherwise) {
  const struct {
    const char* name;
    int hearts;
    std::optional<int> startSecondsAgo;
    const char* text;
    bool refill;
    int heartsAfter;
  } cases[] = {
      {"five hearts", 5, std::nullopt, "Full", false, 5},
      {"five with a stale period", 5, 3 * kPeriod, "Full", false, 5},
      {"more than five after a grant", 7, std::nullopt, "Full", false, 5},
      {"three, period just started", 3, 10, "3", true, 3},
      {"none, two periods passed", 0, 2 * kPeriod + 10 * kMinute, "2", true, 2},
      {"four, a period passed", 4, kPeriod + kMinute, "Full", false, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Show(c.hearts, c.startSecondsAgo);
    EXPECT_EQ(Text(), c.text);
    EXPECT_EQ(RefillShown(), c.refill);
    EXPECT_EQ(HeartSprite(), "icon/heart");
    EXPECT_EQ(UserData::Heart(), c.heartsAfter);
    EXPECT_EQ(UserData::TimHeartCountdown().empty(), !c.refill) << "a full widget clears the period";
    EXPECT_EQ(Countdowns(), c.refill ? 1u : 0u);
    // Otherwise the old widget would stay in the world and its countdown would be added to the
    // next row's.
    engine::Object::DestroyImmediate(root);
  }
}

// The stored start moves on by whole periods, not to the present: 70 minutes before 10:15 is
// 09:05, and two periods of 30 minutes bring it to 10:05, which keeps the 10 minutes already
// waited.
TEST_F(HeartFrameTest, CatchUpCarriesThePartOfThePeriodAlreadyRun) {
  Show(0, 2 * kPeriod + 10 * kMinute);
  EXPECT_EQ(UserData::TimHeartCountdown(), At(kNow - 10 * kMinute));
}

// A visible widget credits the heart with one second left. Of 5 seconds, 3 pass and 2 remain, so
// the text stays; one more leaves 1 and the count becomes 3.
TEST_F(HeartFrameTest, CreditsAHeartAtTheEndOfThePeriodAndStartsTheNextOne) {
  Show(2, kPeriod - 5);
  EXPECT_EQ(Text(), "2");
  Pass(3);
  EXPECT_EQ(Text(), "2") << "two seconds left";
  Pass(1);
  EXPECT_EQ(Text(), "3");
  EXPECT_EQ(UserData::Heart(), 3);
  // Credited live, the next period starts at the current time with its full length: after kPeriod
  // - 3 seconds 3 are left, after 2 more just 1, and the next heart comes.
  EXPECT_EQ(UserData::TimHeartCountdown(), At(host.UtcNow()));
  Pass(kPeriod - 3);
  EXPECT_EQ(Text(), "3");
  Pass(2);
  EXPECT_EQ(Text(), "4");
}

TEST_F(HeartFrameTest, LastHeartOfThePeriodTurnsTheWidgetFull) {
  Show(4, kPeriod - 3);
  EXPECT_TRUE(RefillShown());
  Pass(2);
  EXPECT_EQ(Text(), "Full");
  EXPECT_FALSE(RefillShown());
  EXPECT_EQ(UserData::Heart(), 5);
  EXPECT_EQ(UserData::TimHeartCountdown(), "");
  EXPECT_EQ(Countdowns(), 0u);
}

TEST_F(HeartFrameTest, NoPeriodStoredCountsThirtyMinutesFromNow) {
  Show(3, std::nullopt);
  EXPECT_EQ(Text(), "3");
  Pass(kPeriod - 3);
  EXPECT_EQ(UserData::Heart(), 3);
  Pass(2);
  EXPECT_EQ(UserData::Heart(), 4);
}

// The result is the whole units plus one, so exact multiples go up too: 3600 seconds reads 2h and
// 60 seconds 2m. Days are used from two full days on; one second less holds 47 whole hours and
// reads 48h.
TEST_F(HeartFrameTest, CountdownStringRoundsTheTimeLeftUpInItsLargestUnit) {
  const struct {
    double seconds;
    const char* text;
  } cases[] = {
      {3 * 86400 + 2 * 3600, "4days"}, {2 * 86400, "3days"}, {2 * 86400 - 1, "48h"}, {90 * kMinute, "2h"}, {3600, "2h"},
      {59 * kMinute + 30, "60m"},      {kMinute, "2m"},      {59.5, "60s"},          {20.5, "21s"},        {0.2, "1s"},
  };
  for (const auto& c : cases) EXPECT_EQ(HeartFrame::GetCountdownString(c.seconds), c.text) << c.seconds;
}

// The normal period keeps running underneath. It began 10 seconds before kNow, and the three
// passes add up to 90 minutes, so three periods of 30 minutes have ended and 1 heart becomes 4.
TEST_F(HeartFrameTest, InfiniteHeartsShowTheirTimeLeftUntilTheEndThenTheCount) {
  UserData::SetIsInfinityHeart(true);
  UserData::SetHeartTime(At(kNow + 90 * kMinute));
  Show(1, 10);
  EXPECT_EQ(Text(), "2h");
  EXPECT_EQ(HeartSprite(), "icon/heart_infinite");
  EXPECT_FALSE(RefillShown());
  Pass(31 * kMinute);
  EXPECT_EQ(Text(), "60m") << "59 minutes left";

  Pass(59 * kMinute - 1);
  EXPECT_EQ(Text(), "2s") << "one second left";
  EXPECT_TRUE(UserData::IsInfinityHeart());
  // Unlike the normal countdown, infinite time ends at zero seconds left, not at one.
  Pass(1);
  EXPECT_FALSE(UserData::IsInfinityHeart()) << "ended by the device clock, without waiting for a restart";
  EXPECT_EQ(UserData::HeartTime(), "");
  EXPECT_EQ(Text(), "4") << "the three periods that passed meanwhile count";
  EXPECT_EQ(HeartSprite(), "icon/heart");
  EXPECT_TRUE(RefillShown());
  EXPECT_EQ(Countdowns(), 1u);
}

TEST_F(HeartFrameTest, InfiniteHeartsWithoutAnEndShowTheNormalCount) {
  UserData::SetIsInfinityHeart(true);
  Show(2, 10);
  EXPECT_EQ(Text(), "2");
  EXPECT_EQ(HeartSprite(), "icon/heart");
}

TEST_F(HeartFrameTest, EveryHeartChangeLeavesExactlyOneCountdown) {
  UserData::SetIsInfinityHeart(true);
  UserData::SetHeartTime(At(kNow - 5));  // ended while the game was closed
  Show(1, 10);
  EXPECT_FALSE(UserData::IsInfinityHeart());
  EXPECT_EQ(Text(), "1");
  EXPECT_EQ(Countdowns(), 1u);

  UserData::SetHeart(2);
  EventManager::EmitEvent(EventManager::EVENT_TYPE::HEART_CHANGE);
  EXPECT_EQ(Text(), "2");
  EXPECT_EQ(Countdowns(), 1u) << "the ended infinite countdown left the normal one as the only live one";

  UserData::SetIsInfinityHeart(true);
  UserData::SetHeartTime(At(host.UtcNow() + 3 * 86400 + 2 * 3600));
  EventManager::EmitEvent(EventManager::EVENT_TYPE::HEART_CHANGE);
  EXPECT_EQ(Text(), "4days");
  EXPECT_EQ(Countdowns(), 1u);

  UserData::SetIsInfinityHeart(false);
  UserData::SetHeart(6);
  EventManager::EmitEvent(EventManager::EVENT_TYPE::HEART_CHANGE);
  EXPECT_EQ(Text(), "Full");
  EXPECT_EQ(UserData::Heart(), 5) << "an ad heart over the maximum comes back to 5";
  EXPECT_EQ(Countdowns(), 0u);
}

TEST_F(HeartFrameTest, HiddenWidgetNeitherCountsNorListens) {
  Show(2, kPeriod - 3);
  root->SetActive(false);
  EXPECT_EQ(Countdowns(), 0u);
  Pass(5);
  EXPECT_EQ(UserData::Heart(), 2);
  EventManager::EmitEvent(EventManager::EVENT_TYPE::HEART_CHANGE);
  EXPECT_EQ(Countdowns(), 0u);

  // The clock stands at kNow + 5 and the period ended at kNow + 3, so one heart is credited and
  // the next period has already run 2 seconds. A live credit would have stored the current time
  // instead.
  root->SetActive(true);
  EXPECT_EQ(Text(), "3") << "shown again, it catches up on the period that ended meanwhile";
  EXPECT_EQ(UserData::TimHeartCountdown(), At(kNow + 3)) << "the next period started where the last one ended";
}

}  // namespace
