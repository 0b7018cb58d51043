/*
 * Checks the saved player profile through UserData's static getters and setters against the raw
 * contents of the current preferences store. Tables of keys, defaults and function pointers run
 * the same checks over the plain properties, and later tests cover the setters and getters that do
 * more: repairing stored values, clamping, emitting events, starting the heart countdown and
 * working out the princess pass state. Many tests write the store directly to imitate damaged or
 * unusual saves. The host's pinned clock supplies the current time, so expected time texts can be
 * written out in full.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "sdk/FirebaseManager.h"
#include "sdk/VL_Singleton.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/TestHost.h"
#include "engine/prefs/PreferencesStore.h"
#include "game/core/Configs/PrincessPass.h"
#include "game/core/Manager/EventManager.h"
#include "game/core/UserData.h"
#include "tests/support/FreshRunTest.h"

namespace {

using PassState = Configs::PRINCESS_PASS_STATE;

// The month comes first: 26 could not be one. Tests compare this text exactly, so they must not
// move the host's clock before the comparison.
constexpr const char* kNowText = "12/26/2026 10:15:00";  // the host's pinned clock, stored form

// One row per integer property. The key is written out here instead of being taken from UserData,
// so a changed key, which would orphan values in existing saves, makes the test fail.
struct IntProperty {
  const char* key;
  int def;
  int (*get)();
  void (*set)(int);
};
// The defaults are what a new profile starts with, and several are not zero: 200 coins, 5 hearts,
// level 1, 6 for `spin_count`. The mixed spelling of the keys is part of the stored format.
const IntProperty kIntProperties[] = {
    {"Coin", 200, UserData::Coin, UserData::SetCoin},
    {"DragonOrb", 0, UserData::DragonOrb, UserData::SetDragonOrb},
    {"Heart", 5, UserData::Heart, UserData::SetHeart},
    {"slipTool", 0, UserData::SlipTool, UserData::SetSlipTool},
    {"sortTool", 0, UserData::SortTool, UserData::SetSortTool},
    {"sniperTool", 0, UserData::SniperTool, UserData::SetSniperTool},
    {"freezeTool", 0, UserData::FreezeTool, UserData::SetFreezeTool},
    {"CurrentLevel", 1, UserData::CurrentLevel, UserData::SetCurrentLevel},
    {"TutorialStep", 0, UserData::TutorialStep, UserData::SetTutorialStep},
    {"princessLevel", 1, UserData::PrincessLevel, UserData::SetPrincessLevel},
    {"PrincessPassLevel", 1, UserData::PrincessPassLevel, UserData::SetPrincessPassLevel},
    {"DailyRewardCount", 0, UserData::DailyRewardCount, UserData::SetDailyRewardCount},
    {"SessionCount", 0, UserData::SessionCount, UserData::SetSessionCount},
    {"WinCount", 0, UserData::WinCount, UserData::SetWinCount},
    {"LastLevel", 1, UserData::LastLevel, UserData::SetLastLevel},
    {"PlayCount", 0, UserData::PlayCount, UserData::SetPlayCount},
    {"LastRateLevel", 0, UserData::LastRateLevel, UserData::SetLastRateLevel},
    {"spin_count", 6, UserData::LevelSpin, UserData::SetLevelSpin},
    {"languageId", 1, UserData::LanguageId, UserData::SetLanguageId},
    {"checkLanguage", 0, UserData::CurrentLanguage, UserData::SetCurrentLanguage},
    {"LastLevelReceiveReward", 2, UserData::LastLevelReceiveReward, UserData::SetLastLevelReceiveReward},
};

// Flags are stored as integers, which is why the test reads them back with GetInt.
struct BoolProperty {
  const char* key;
  bool def;
  bool (*get)();
  void (*set)(bool);
};
const BoolProperty kBoolProperties[] = {
    {"infinityHeart", false, UserData::IsInfinityHeart, UserData::SetIsInfinityHeart},
    {"PrincessVipPass", false, UserData::IsPrincessVipPass, UserData::SetIsPrincessVipPass},
    {"IsMusic", true, UserData::IsMusic, UserData::SetIsMusic},
    {"IsSound", true, UserData::IsSound, UserData::SetIsSound},
    {"IsVibrate", true, UserData::IsVibrate, UserData::SetIsVibrate},
    {"IsFirstLogin", false, UserData::FirstLogin, UserData::SetFirstLogin},
};

// There is no default column because each of these reads as empty text when nothing is stored.
struct TimeProperty {
  const char* key;
  std::string (*get)();
  void (*set)(const std::string&);
};
const TimeProperty kTimeProperties[] = {
    {"CountdownHeartStartTime", UserData::TimHeartCountdown, UserData::SetTimHeartCountdown},
    {"heartTimePlay", UserData::HeartTime, UserData::SetHeartTime},
    {"PrincessPassTime", UserData::PrincessPassTime, UserData::SetPrincessPassTime},
    {"DailyCountReward", UserData::TimeDailyReward, UserData::SetTimeDailyReward},
    {"TimeNotiDailyReward", UserData::TimeNotifyDaily, UserData::SetTimeNotifyDaily},
    {"timeRewardAltOffer", UserData::TimeRewardAltOffer, UserData::SetTimeRewardAltOffer},
    {"TimeFirstLogin", UserData::TimeFirstLogin, UserData::SetTimeFirstLogin},
};

class UserDataTest : public testsupport::FreshRunTest {
 protected:
  // Called inside table loops so that one row's stored values cannot leak into the next.
  static void FreshProfile() { engine::PreferencesStore::SetCurrent(engine::PreferencesStore::OpenInMemory()); }
  static engine::PreferencesStore& Store() { return engine::PreferencesStore::Current(); }

  // Stored form of the host's clock moved by `seconds`.
  std::string NowPlus(std::int64_t seconds) const {
    // Negative seconds give a time in the past; the result has the same form that the setters
    // store.
    return engine::DateTime::FromUnixSeconds(host_.UtcNow() + seconds).Format();
  }

  engine::TestHost host_;
};

TEST_F(UserDataTest, IntPropertiesDefaultAndWriteTheirOwnKey) {
  for (const IntProperty& p : kIntProperties) {
    SCOPED_TRACE(p.key);
    EXPECT_EQ(p.get(), p.def);
    // The new value differs from the default and stays inside each property's range, so no
    // clamping interferes: the pass level, for instance, goes from 1 to 8 with a limit of 30.
    p.set(p.def + 7);
    // The fallback of -1 differs from each expected value, so a value written under another key
    // cannot pass unnoticed.
    EXPECT_EQ(Store().GetInt(p.key, -1), p.def + 7);
    EXPECT_EQ(p.get(), p.def + 7);
  }
}

TEST_F(UserDataTest, BoolPropertiesStoreOneOrZeroAndReadTrueOnlyForOne) {
  for (const BoolProperty& p : kBoolProperties) {
    SCOPED_TRACE(p.key);
    EXPECT_EQ(p.get(), p.def);
    p.set(!p.def);
    EXPECT_EQ(Store().GetInt(p.key, -1), p.def ? 0 : 1);
    EXPECT_EQ(p.get(), !p.def);
    // Neither 2 nor -1 counts as true, even for flags that default to true. The default applies
    // only when the key is absent.
    Store().SetInt(p.key, 2);
    EXPECT_FALSE(p.get());
    Store().SetInt(p.key, -1);
    EXPECT_FALSE(p.get());
  }
}

TEST_F(UserDataTest, TimePropertiesDefaultToEmptyAndKeepTheStoredText) {
  for (const TimeProperty& p : kTimeProperties) {
    SCOPED_TRACE(p.key);
    EXPECT_EQ(p.get(), "");
    p.set("03/04/2026 05:06:07");
    // The fallback "?" tells a missing key from a stored text.
    EXPECT_EQ(Store().GetString(p.key, "?"), "03/04/2026 05:06:07");
    EXPECT_EQ(p.get(), "03/04/2026 05:06:07");
  }
}

TEST_F(UserDataTest, RevenueIsAFloat) {
  EXPECT_FLOAT_EQ(UserData::TotalRevTimePLayLevel(), 0.f);
  // 0.125 has an exact binary form, so storing it as a float loses nothing.
  UserData::SetTotalRevTimePLayLevel(0.125f);
  EXPECT_FLOAT_EQ(Store().GetFloat("totalrevenuetime", -1.f), 0.125f);
  EXPECT_FLOAT_EQ(UserData::TotalRevTimePLayLevel(), 0.125f);
}

TEST_F(UserDataTest, UnparsableStoredTimeReadsAsNotSetAndWarnsOncePerKey) {
  for (const TimeProperty& p : kTimeProperties) {
    SCOPED_TRACE(p.key);
    Store().SetString(p.key, "yesterday-ish");
    EXPECT_EQ(p.get(), "");
    // The second read must return the same result without a second warning, so the log count below
    // stays at 1.
    EXPECT_EQ(p.get(), "");
    EXPECT_EQ(host_.CountLog(p.key), 1);
  }

  // The loop has left broken text in `PrincessPassTime`. At level 6 the pass is unlocked, and the
  // unreadable end counts as no end, so the pass is ongoing and not expired.
  UserData::SetCurrentLevel(6);
  EXPECT_EQ(UserData::GetPrincessPassState(), PassState::ONGOING);

  // Four hearts are fewer than the full five, and the broken countdown start reads as empty, so
  // the setter stores the current time as a new start.
  UserData::SetHeart(4);
  EXPECT_EQ(UserData::TimHeartCountdown(), kNowText) << "a broken interval start is replaced";
}

TEST_F(UserDataTest, StoredLevelOutsideThePlayableRangeStartsAgainFromTheFirstOnce) {
  // The playable range is 1 to 1000000: 0 and 1000001 lie just outside it, and the int limits are
  // the extremes.
  for (int stored : {0, -1, std::numeric_limits<int>::min(), 1000001, std::numeric_limits<int>::max()}) {
    SCOPED_TRACE(stored);
    host_.ClearLogs();
    Store().SetInt("CurrentLevel", stored);
    EXPECT_EQ(UserData::CurrentLevel(), 1);
    // The first read has already written 1 back to the store, so this one finds a good value and
    // logs nothing.
    EXPECT_EQ(UserData::CurrentLevel(), 1);
    EXPECT_EQ(Store().GetInt("CurrentLevel", -1), 1);
    EXPECT_EQ(host_.CountLog("out of range"), 1);
  }
  // The upper limit itself belongs to the range and is returned unchanged.
  Store().SetInt("CurrentLevel", 1000000);
  EXPECT_EQ(UserData::CurrentLevel(), 1000000);
}

// Arithmetic on a counter at the int limit overflows; such a value was never written by the game.
TEST_F(UserDataTest, StoredCountersOutsideTheirRangeAreReadAtTheNearestEndOnce) {
  constexpr int kMin = std::numeric_limits<int>::min();
  constexpr int kMax = std::numeric_limits<int>::max();
  struct Case {
    const char* key;
    int (*get)();
    int stored;
    // The nearest end of the property's own range. This differs from CurrentLevel, which goes back
    // to 1 even when the stored value is too high.
    int expected;
  };
  // Ranges differ by property: hearts and tools stop at 0, coins may go down to -1000000000, and
  // the pass level ends at 30 where the other counters shown reach 1000000000.
  const Case cases[] = {
      {"Heart", UserData::Heart, kMin, 0},
      {"Heart", UserData::Heart, -1, 0},
      {"Heart", UserData::Heart, kMax, 1000000000},
      {"Coin", UserData::Coin, kMax, 1000000000},
      {"Coin", UserData::Coin, kMin, -1000000000},
      {"DragonOrb", UserData::DragonOrb, kMax, 1000000000},
      {"slipTool", UserData::SlipTool, -3, 0},
      {"freezeTool", UserData::FreezeTool, kMax, 1000000000},
      {"PrincessPassLevel", UserData::PrincessPassLevel, kMax, 30},
      {"princessLevel", UserData::PrincessLevel, kMax, 1000000000},
      {"SessionCount", UserData::SessionCount, kMax, 1000000000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.stored));
    host_.ClearLogs();
    Store().SetInt(c.key, c.stored);
    EXPECT_EQ(c.get(), c.expected);
    EXPECT_EQ(c.get(), c.expected);
    // The clamped value replaces the bad one in the store, which is why two reads give a single
    // log entry.
    EXPECT_EQ(Store().GetInt(c.key, 0), c.expected);
    EXPECT_EQ(host_.CountLog("out of range"), 1);
  }
  // Within range nothing is said.
  host_.ClearLogs();
  // A debt of 50 coins and 12 hearts, more than the usual five, are both legal values.
  Store().SetInt("Coin", -50);
  Store().SetInt("Heart", 12);
  EXPECT_EQ(UserData::Coin(), -50);
  EXPECT_EQ(UserData::Heart(), 12);
  EXPECT_EQ(host_.CountLog("out of range"), 0);
}

TEST_F(UserDataTest, StocksClampNegativesAndOnlyFreezeReportsIncreases) {
  struct Stock {
    const char* key;
    int (*get)();
    void (*set)(int);
    int expectedReports;
  };
  const Stock stocks[] = {
      {"slipTool", UserData::SlipTool, UserData::SetSlipTool, 0},
      {"sortTool", UserData::SortTool, UserData::SetSortTool, 0},
      {"sniperTool", UserData::SniperTool, UserData::SetSniperTool, 0},
      {"freezeTool", UserData::FreezeTool, UserData::SetFreezeTool, 2},
  };
  // Analytics is not ready in a test, so tracking events wait in the SDK's queue.
  auto freezeBuys = [] {
    // The queue belongs to a singleton and keeps its earlier entries, so callers compare counts
    // before and after instead of expecting a total.
    auto* firebase = VelmoraSDK::VL_Singleton<VelmoraSDK::FirebaseManager>::Instance();
    const auto& queued = firebase->QueuedEvents();
    return static_cast<int>(std::count(queued.begin(), queued.end(), "booster_freeze_buy"));
  };
  for (const Stock& s : stocks) {
    SCOPED_TRACE(s.key);
    const int before = freezeBuys();
    // Starting from 0, the rises are 0 to 2 and 2 to 3, which gives freeze its 2 reports. The
    // repeated 3, the drop to 1 and the -3 that is stored as 0 give none.
    for (int value : {2, 3, 3, 1, -3}) s.set(value);  // up, up, same, down, below zero
    EXPECT_EQ(s.get(), 0);
    EXPECT_EQ(Store().GetInt(s.key, -1), 0);
    EXPECT_EQ(freezeBuys() - before, s.expectedReports);
  }
}

TEST_F(UserDataTest, CoinEmitsAfterStoringEvenWhenUnchanged) {
  std::vector<int> seen;
  // The listener reads the coins back inside the event, so the recorded values prove that the
  // store was written before the event went out.
  EventManager::OnCoinChanged.Add({this, 1}, [&seen] { seen.push_back(UserData::Coin()); });
  // Writing the same 200 again must still notify, hence the first entry in the expected list.
  UserData::SetCoin(UserData::Coin());
  UserData::SetCoin(-50);
  EXPECT_EQ(seen, (std::vector<int>{200, -50}));
}

TEST_F(UserDataTest, HeartSetterStartsTheCountdownOnlyWhenNoneRunsAndHeartsAreMissing) {
  struct Case {
    const char* countdownBefore;
    int heart;
    const char* countdownAfter;
  };
  // A countdown begins at 4 or 0 hearts when none is running. At 5 or 7 nothing is missing, so it
  // stays empty, and a countdown already under way keeps its start or the waiting time would begin
  // again.
  const Case cases[] = {
      {"", 4, kNowText}, {"", 0, kNowText}, {"", 5, ""}, {"", 7, ""}, {"12/26/2026 09:00:00", 4, "12/26/2026 09:00:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "heart " << c.heart << " countdown '" << c.countdownBefore << "'");
    FreshProfile();
    // Must come before SetHeart, which looks at the countdown to decide whether to start one.
    UserData::SetTimHeartCountdown(c.countdownBefore);
    UserData::SetHeart(c.heart);
    EXPECT_EQ(UserData::Heart(), c.heart);
    EXPECT_EQ(UserData::TimHeartCountdown(), c.countdownAfter);
  }
}

TEST_F(UserDataTest, PrincessPassState) {
  struct Case {
    int currentLevel;
    std::optional<std::int64_t> endFromNow;  // none: not set
    PassState expected;
  };
  // Level 5 is locked whatever the end time, and level 6 is the first unlocked one. An end equal
  // to the current time already counts as expired, so the pass needs an end strictly later than
  // now, or no end at all.
  const Case cases[] = {
      {1, std::nullopt, PassState::LOCKED},
      {5, std::nullopt, PassState::LOCKED},
      {5, -100, PassState::LOCKED},
      {5, 100, PassState::LOCKED},
      {6, std::nullopt, PassState::ONGOING},
      {6, 1, PassState::ONGOING},
      {6, 0, PassState::EXPIRED},
      {6, -1, PassState::EXPIRED},
      {40, 21 * 24 * 3600, PassState::ONGOING},
  };
  for (const Case& c : cases) {
    // -999 only labels rows without an end time in a failure message; it is never stored.
    SCOPED_TRACE(testing::Message() << "level " << c.currentLevel << " end " << c.endFromNow.value_or(-999));
    FreshProfile();
    UserData::SetCurrentLevel(c.currentLevel);
    if (c.endFromNow) UserData::SetPrincessPassTime(NowPlus(*c.endFromNow));
    EXPECT_EQ(UserData::GetPrincessPassState(), c.expected);
  }
}

TEST_F(UserDataTest, PrincessPassRewardAvailability) {
  struct Case {
    const char* name;
    int currentLevel;
    int passLevel;
    bool vip;
    // Claim marks written straight to the store as key and value. A cell counts as claimed only
    // when it holds 1, and a missing one is unclaimed.
    std::vector<std::pair<std::string, int>> cells;
    std::optional<std::int64_t> endFromNow;
    bool expected;
  };
  const std::vector<std::pair<std::string, int>> norm123 = {
      {"PrincessPass_norm_1", 1}, {"PrincessPass_norm_2", 1}, {"PrincessPass_norm_3", 1}};
  // Takes the premium cells by value and appends the three claimed normal tiers, leaving the
  // premium track to decide the result.
  auto with = [&norm123](std::vector<std::pair<std::string, int>> more) {
    more.insert(more.end(), norm123.begin(), norm123.end());
    return more;
  };
  // A reward is available when a tier from 1 up to the pass level is unclaimed on the normal
  // track, or on the premium track if that is owned. With level 3 and premium, a missing `vip_2`
  // is enough. A locked pass reports nothing, an expired one still does, and pass level 0 leaves
  // no tier to look at.
  const Case cases[] = {
      {"normal track claimed, premium not owned", 6, 3, false, norm123, std::nullopt, false},
      {"premium owned, its tier 2 unclaimed", 6, 3, true, with({{"PrincessPass_vip_1", 1}, {"PrincessPass_vip_3", 1}}),
       std::nullopt, true},
      {"premium owned and claimed", 6, 3, true,
       with({{"PrincessPass_vip_1", 1}, {"PrincessPass_vip_2", 1}, {"PrincessPass_vip_3", 1}}), std::nullopt, false},
      {"lowest normal tier unclaimed",
       6,
       3,
       false,
       {{"PrincessPass_norm_2", 1}, {"PrincessPass_norm_3", 1}},
       std::nullopt,
       true},
      {"a cell holding 2 is unclaimed", 6, 1, false, {{"PrincessPass_norm_1", 2}}, std::nullopt, true},
      {"tiers above the reached one do not count",
       6,
       2,
       false,
       {{"PrincessPass_norm_1", 1}, {"PrincessPass_norm_2", 1}},
       std::nullopt,
       false},
      {"locked pass", 5, 3, true, {}, std::nullopt, false},
      {"expired pass still reports", 6, 1, false, {}, -10, true},
      {"no tier reached", 6, 0, true, {}, std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshProfile();
    UserData::SetCurrentLevel(c.currentLevel);
    UserData::SetPrincessPassLevel(c.passLevel);
    UserData::SetIsPrincessVipPass(c.vip);
    // Rows without an end time leave the key unset, which reads as a pass with no end.
    if (c.endFromNow) UserData::SetPrincessPassTime(NowPlus(*c.endFromNow));
    for (const auto& [key, value] : c.cells) Store().SetInt(key, value);
    EXPECT_EQ(UserData::CheckAvailblePrincessPassReward(), c.expected);
  }
}

TEST_F(UserDataTest, UniqueKeysAreSetOnceAndTrueOnlyForOne) {
  EXPECT_FALSE(UserData::CheckUniqueKey("IsRated"));
  UserData::SetUniqueKey("IsRated");
  EXPECT_TRUE(UserData::CheckUniqueKey("IsRated"));
  EXPECT_EQ(Store().GetInt("IsRated", -1), 1);

  // Written directly, since SetUniqueKey stores 1: any other number, here 2, does not count as
  // set.
  Store().SetInt("completed_level_3", 2);
  EXPECT_FALSE(UserData::CheckUniqueKey("completed_level_3"));
}

}  // namespace
