/*
 * Checks how hearts refill, how a period of infinite hearts ends or is extended, and how the
 * network time behind those periods is learnt. The fixture freezes the device clock at 10:15:00
 * and runs a loopback time server that says 12:00:00, so an expected value shows which of the two
 * clocks was used. GetNetTime keeps its offset in static state, which the fixture resets around
 * each test. Answers arrive on later frames, so tests start an operation, check that nothing was
 * decided yet, and then step the host until the answer has been handled.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <string>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/TestHost.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/services/Services.h"
#include "game/core/GetNetTime.h"
#include "game/core/Manager/EventManager.h"
#include "game/core/UserData.h"
#include "game/core/Utils.h"
#include "game/gameplay/Manager/GameManager.h"
#include "tests/support/FreshRunTest.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WebFrames.h"

namespace {

constexpr std::int64_t kDeviceNow = 1798280100;      // 12/26/2026 10:15:00, the host's clock
// 6300 seconds are 1 h 45 min. This constant and the header text below describe the same moment
// and must be changed together.
constexpr std::int64_t kNetNow = kDeviceNow + 6300;  // 12:00:00 by the time server
constexpr const char* kNetDateHeader = "Sat, 26 Dec 2026 12:00:00 GMT";
constexpr const char* kUnreachable = "http://127.0.0.1:1/";
constexpr int kMinute = 60;

// Gives a moment in the text form the preferences hold, so expectations can be written as
// arithmetic on seconds.
std::string Stored(std::int64_t unixSeconds) { return engine::DateTime::FromUnixSeconds(unixSeconds).Format(); }

class HeartTest : public testsupport::FreshRunTest {
 protected:
  void SetUp() override {
    FreshRunTest::SetUp();
    GetNetTime::Reset();
    // Stepping frames must not move the clock, because the tests compare times to the exact second
    // however many frames an answer takes. Only SetUtcNow moves it.
    host.SetClockFollowsFrames(false);
    ASSERT_TRUE(server.Running());
    server.Serve("/", {200, "<html></html>", {{"Date", kNetDateHeader}}});
    PointTimeAt(server.Url("/"));
  }
  void TearDown() override {
    // The learnt offset is static and would otherwise carry over into the next test.
    GetNetTime::Reset();
    FreshRunTest::TearDown();
  }

  // The time server comes from the platform settings file, as in the player.
  void PointTimeAt(const std::string& url) {
    // Replaces the earlier settings whole, and the temporary stream is closed before InstallLocal
    // gets the folder. The country address leads nowhere, as no test here needs it.
    std::ofstream(servicesDir_ / "services.json", std::ios::trunc)
        << engine::Json{{"time_url", url}, {"country_url", kUnreachable}}.dump();
    engine::Services::InstallLocal(servicesDir_.Path());
  }

  bool StepUntil(const std::function<bool()>& done, int maxFrames = 400) {
    return testsupport::StepUntil(host, done, maxFrames);
  }
  // A time answer has been handled: read, or refused with its warning.
  bool Answered() const { return GetNetTime::IsKnown() || host.HasLog("occurred"); }

  // Asks the time server at `url` as a fresh run would and waits for its answer.
  void LearnNetTime(const std::string& url) {
    // The callback also runs when the request fails, so with kUnreachable this returns normally
    // and leaves the time unknown. Clearing the logs keeps an older warning from being taken for
    // this request's.
    PointTimeAt(url);
    GetNetTime::Reset();
    host.ClearLogs();
    bool done = false;
    GetNetTime::Fetch([&](engine::DateTime) { done = true; });
    ASSERT_TRUE(StepUntil([&] { return done; }));
  }

  // A manager whose start-up never ran, to drive one operation at a time.
  GameManager* DormantManager() {
    auto* object = engine::GameObject::Create("GameManager");
    // Must come before AddComponent: on an inactive object the component's start-up does not run.
    object->SetActive(false);
    return object->AddComponent<GameManager>();
  }

  // Members are destroyed in reverse order: the server goes first, then the host, and the settings
  // folder last.
  testsupport::TempFolder servicesDir_{"dc-heart"};
  engine::TestHost host{kDeviceNow};
  testsupport::LoopbackHttpServer server;
};

struct RefreshCase {
  const char* name;
  int hearts;
  // A negative number puts the start in the future, as after the device clock was set back.
  std::optional<int> startMinutesAgo;  // none: no interval stored
  int expectedHearts;
  std::optional<int> expectedStartMinutesAgo;  // none: ""
};

TEST_F(HeartTest, RefreshHeartCreditsWholeIntervalsAndCarriesTheRest) {
  // One heart per 30 minutes, up to 5. With 2 hearts and 70 minutes, two intervals give 4 and the
  // start moves to 10 minutes ago. With 1 heart and 180 minutes, six intervals are cut to 5 and
  // the countdown is cleared. Hearts above 5 are kept, not cut. A negative count refills from
  // zero, and a huge one is limited to 1000000000.
  const RefreshCase cases[] = {
      {"one short of full, 45 min", 4, 45, 5, std::nullopt},
      {"two periods of 70 min", 2, 70, 4, 10},
      {"partial interval", 3, 29, 3, 29},
      {"exactly one interval", 3, 30, 4, 0},
      {"empty, 2 h 10 min", 0, 130, 4, 10},
      {"three hours", 1, 180, 5, std::nullopt},
      {"a week away", 0, 7 * 24 * 60, 5, std::nullopt},
      {"full with a stale countdown", 5, 10, 5, std::nullopt},
      {"full without a countdown", 5, std::nullopt, 5, std::nullopt},
      {"granted above the maximum", 7, 100, 7, std::nullopt},
      {"device clock set back", 2, -60, 2, -60},
      {"no interval yet", 3, std::nullopt, 3, 0},
      {"stored far below zero", std::numeric_limits<int>::min(), 70, 2, 10},
      {"stored at the int limit", std::numeric_limits<int>::max(), 70, 1000000000, std::nullopt},
  };
  GameManager* manager = DormantManager();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Goes straight to the store, so the extreme rows put exactly these numbers there.
    engine::PreferencesStore::Current().SetInt("Heart", c.hearts);
    UserData::SetTimHeartCountdown(c.startMinutesAgo ? Stored(kDeviceNow - *c.startMinutesAgo * kMinute) : "");

    manager->RefreshHeart();

    EXPECT_EQ(UserData::Heart(), c.expectedHearts);
    EXPECT_EQ(UserData::TimHeartCountdown(),
              c.expectedStartMinutesAgo ? Stored(kDeviceNow - *c.expectedStartMinutesAgo * kMinute) : "");
  }
  // Refilling works by the device clock alone and never asks the time server.
  EXPECT_EQ(server.RequestCount("/"), 0u);
}

TEST_F(HeartTest, NetTimeKeepsTheServersOffsetToTheDeviceClock) {
  EXPECT_FALSE(GetNetTime::IsKnown());
  EXPECT_EQ(GetNetTime::Now().UnixSeconds(), kDeviceNow) << "the device clock until an answer";
  std::optional<std::int64_t> handed;
  GetNetTime::Fetch([&](engine::DateTime now) { handed = now.UnixSeconds(); });
  EXPECT_FALSE(handed.has_value()) << "never answered inside the call";
  ASSERT_TRUE(StepUntil([&] { return handed.has_value(); }));
  EXPECT_EQ(*handed, kNetNow);
  EXPECT_TRUE(GetNetTime::IsKnown());

  // Ten minutes pass on the device and network time follows by the same amount, without a second
  // request: the offset is kept, not the moment.
  host.SetUtcNow(kDeviceNow + 10 * kMinute);
  EXPECT_EQ(GetNetTime::Now().UnixSeconds(), kNetNow + 10 * kMinute);
  EXPECT_EQ(server.RequestCount("/"), 1u);
  EXPECT_FALSE(host.HasLog("occurred"));
}

TEST_F(HeartTest, AnAnswerToAnOlderRequestNeverSetsTheOffset) {
  constexpr const char* kOlderDate = "Sat, 26 Dec 2026 20:00:00 GMT";  // far from kNetNow
  // Far enough behind /fast that the older request is answered last.
  server.Serve("/slow", {200, "", {{"Date", kOlderDate}}, std::chrono::milliseconds(300)});
  server.Serve("/fast", {200, "", {{"Date", kNetDateHeader}}});

  // Asked, then the run is reset before the answer arrives: nothing is learnt and nobody is called.
  PointTimeAt(server.Url("/slow"));
  bool resetCallbackRan = false;
  GetNetTime::Fetch([&](engine::DateTime) { resetCallbackRan = true; });
  GetNetTime::Reset();
  // Shows that the request really went out; otherwise nothing learnt could simply mean that
  // nothing was asked.
  ASSERT_TRUE(StepUntil([&] { return server.RequestCount("/slow") == 1; }));
  host.Advance(1.f);
  EXPECT_FALSE(GetNetTime::IsKnown());
  EXPECT_FALSE(resetCallbackRan);
  EXPECT_EQ(GetNetTime::Now().UnixSeconds(), kDeviceNow);

  // A newer request answered first keeps its offset when the older one's answer comes in last;
  // the older requester is still answered, with the newer time.
  std::optional<std::int64_t> older, newer;
  // Still goes to /slow, because the address changes only on the next line. This makes it the
  // older request with the later answer.
  GetNetTime::Fetch([&](engine::DateTime now) { older = now.UnixSeconds(); });
  PointTimeAt(server.Url("/fast"));
  GetNetTime::Fetch([&](engine::DateTime now) { newer = now.UnixSeconds(); });
  ASSERT_TRUE(StepUntil([&] { return older.has_value() && newer.has_value(); }));
  EXPECT_EQ(*newer, kNetNow);
  EXPECT_EQ(*older, kNetNow);
  EXPECT_EQ(GetNetTime::Now().UnixSeconds(), kNetNow);
}

struct NetFailureCase {
  const char* name;
  // Not served when unreachable is set, so that row leaves it empty.
  testsupport::HttpReply reply;
  bool unreachable;
  const char* warning;  // null: none
};

// Each failure runs twice: with no time known the device clock is handed out, and with one known
// the earlier offset survives. A missing Date header is passed over silently, while the other
// failures log exactly one warning. The server error carries a valid date to show that it is not
// used.
TEST_F(HeartTest, NetTimeFallsBackToTheBestTimeKnown) {
  const NetFailureCase cases[] = {
      {"no date header", {200, "ok", {}}, false, nullptr},
      {"unparsable date", {200, "ok", {{"Date", "yesterday at noon"}}}, false, "FormatException occurred: "},
      {"server error", {500, "", {{"Date", kNetDateHeader}}}, false, "WebException occurred: "},
      {"connection dropped", {200, "", {}, {}, true}, false, "WebException occurred: "},
      {"nobody listening", {}, true, "WebException occurred: "},
  };
  for (bool knownBefore : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (knownBefore ? ", time known before" : ""));
      // The previous row left its failing reply in place, so the good one has to return before a
      // time can be learnt.
      server.Serve("/", {200, "<html></html>", {{"Date", kNetDateHeader}}});
      if (knownBefore) {
        LearnNetTime(server.Url("/"));
      } else {
        GetNetTime::Reset();
      }
      // Cleared after the learning step, so the count below covers only the failing request.
      host.ClearLogs();
      server.Serve("/", c.reply);
      PointTimeAt(c.unreachable ? kUnreachable : server.Url("/"));
      std::optional<std::int64_t> handed;
      GetNetTime::Fetch([&](engine::DateTime now) { handed = now.UnixSeconds(); });
      ASSERT_TRUE(StepUntil([&] { return handed.has_value(); }));

      EXPECT_EQ(*handed, knownBefore ? kNetNow : kDeviceNow);
      EXPECT_EQ(GetNetTime::IsKnown(), knownBefore);
      EXPECT_EQ(host.CountLog("occurred"), c.warning ? 1 : 0);
      if (c.warning) {
        EXPECT_TRUE(host.HasLog(c.warning));
      }
    }
  }
}

struct InfinityCase {
  const char* name;
  std::optional<std::int64_t> end;  // none: no period stored
  bool networkUp;
  bool expectedInfinity;
  bool expectedEndKept;
};

// The third and fourth rows store the same end, 10:16. The server's 12:00 puts it in the past and
// ends the period; without a network the device's 10:15 keeps it running.
TEST_F(HeartTest, CheckHeartInfinityEndsOnlyAPeriodPastByNetworkTime) {
  const InfinityCase cases[] = {
      {"a minute past by network time", kNetNow - kMinute, true, false, false},
      {"a minute ahead of network time", kNetNow + kMinute, true, true, true},
      {"ahead of the device, past by network time", kDeviceNow + kMinute, true, false, false},
      {"no network: the device clock decides", kDeviceNow + kMinute, false, true, true},
      {"no network, past by the device clock", kDeviceNow - kMinute, false, false, false},
  };
  GameManager* manager = DormantManager();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PointTimeAt(c.networkUp ? server.Url("/") : kUnreachable);
    GetNetTime::Reset();
    // Answered looks for a warning in the log, so one left by an earlier row would end the wait
    // too soon.
    host.ClearLogs();
    UserData::SetIsInfinityHeart(true);
    // Dereferenced without a check, so every row has to give an end.
    UserData::SetHeartTime(Stored(*c.end));

    manager->CheckHeartInfinity();
    EXPECT_TRUE(UserData::IsInfinityHeart()) << "decided on the answer, never inside the call";
    ASSERT_TRUE(StepUntil([&] { return Answered(); }));

    // Read as soon as the answer counts as handled, so the decision has to fall in the same frame
    // as the answer.
    EXPECT_EQ(UserData::IsInfinityHeart(), c.expectedInfinity);
    EXPECT_EQ(UserData::HeartTime(), c.expectedEndKept ? Stored(*c.end) : "");
  }
}

// A time server that answers only after a long while, as on a slow network: neither a grant nor
// the start-up check may hold the frame for it.
TEST_F(HeartTest, NetTimeNeverHoldsTheFrame) {
  using Clock = std::chrono::steady_clock;
  server.Serve("/", {200, "", {{"Date", kNetDateHeader}}, std::chrono::milliseconds(1500)});
  const auto grantStart = Clock::now();
  Utils::AddFreeHeartTime(2);
  // The limit lies below the 1500 ms of the reply, so a call that waited for the server could not
  // pass. Real time is measured because the host's clock stands still.
  EXPECT_LT(Clock::now() - grantStart, std::chrono::milliseconds(1000));
  EXPECT_EQ(UserData::HeartTime(), Stored(kDeviceNow + 2 * 3600 - 1)) << "the best time known: the device's";

  // The grant's own end, 12:14:59, would still be running at the server's 12:00, so an end at
  // 10:16 replaces it.
  UserData::SetHeartTime(Stored(kDeviceNow + kMinute));  // past by the server's clock
  GameManager* manager = DormantManager();
  const auto checkStart = Clock::now();
  manager->CheckHeartInfinity();
  host.Step();
  EXPECT_LT(Clock::now() - checkStart, std::chrono::milliseconds(1000));
  EXPECT_TRUE(UserData::IsInfinityHeart());

  // Needs more frames than usual, as the reply is held back in real time.
  ASSERT_TRUE(StepUntil([&] { return !UserData::IsInfinityHeart(); }, 800));
  EXPECT_EQ(UserData::HeartTime(), "");
}

TEST_F(HeartTest, AnUnreadableStoredEndEndsThePeriod) {
  // No date at all, a day in the month's place, an hour past 23, and a date without its time.
  const char* unreadable[] = {"soon", "26/12/2026 10:15:00", "12/26/2026 25:00:00", "12/26/2026"};
  GameManager* manager = DormantManager();
  for (const char* text : unreadable) {
    SCOPED_TRACE(text);
    host.ClearLogs();
    UserData::SetIsInfinityHeart(true);
    engine::PreferencesStore::Current().SetString("heartTimePlay", text);
    const std::size_t requestsBefore = server.RequestCount("/");

    manager->CheckHeartInfinity();

    EXPECT_FALSE(UserData::IsInfinityHeart());
    EXPECT_EQ(engine::PreferencesStore::Current().GetString("heartTimePlay", "?"), "");
    EXPECT_EQ(host.CountLog("the infinite-hearts period ends"), 1);
    EXPECT_FALSE(host.HasLog("using")) << "no fallback time is used";
    // Unlike a readable end, this is settled inside the call: no clock could help, so no time is
    // requested.
    EXPECT_EQ(server.RequestCount("/"), requestsBefore);
  }
  // A grant over an unreadable end starts a fresh period.
  engine::PreferencesStore::Current().SetString("heartTimePlay", "soon");
  Utils::AddFreeHeartTime(1);
  EXPECT_TRUE(UserData::IsInfinityHeart());
  EXPECT_EQ(UserData::HeartTime(), Stored(kDeviceNow + 3600 - 1));
}

// Without an end there is nothing to compare, so the flag stays as it was and no request is made.
TEST_F(HeartTest, CheckHeartInfinityWithoutAStoredEndAsksNothing) {
  UserData::SetIsInfinityHeart(true);
  DormantManager()->CheckHeartInfinity();
  EXPECT_TRUE(UserData::IsInfinityHeart());
  EXPECT_EQ(server.RequestCount("/"), 0u);
}

struct GrantCase {
  const char* name;
  std::optional<std::int64_t> storedEnd;
  bool networkUp;
  std::int64_t expectedEnd;
};

// The hours count from the stored end or the best time known, whichever is later. With an end at
// 12:30:00 a grant of 2 hours gives 14:29:59. With one at 09:00:00 it counts from 12:00:00 instead
// and gives 13:59:59.
TEST_F(HeartTest, AddFreeHeartTimeExtendsFromTheLaterOfEndAndNetworkTime) {
  const GrantCase cases[] = {
      {"no period running", std::nullopt, true, kNetNow + 2 * 3600 - 1},
      {"a running period is extended", kNetNow + 30 * kMinute, true, kNetNow + 30 * kMinute + 2 * 3600 - 1},
      // A stale end would give less than the grant, or nothing at all.
      {"an end already past", kNetNow - 3 * 3600, true, kNetNow + 2 * 3600 - 1},
      {"no network", std::nullopt, false, kDeviceNow + 2 * 3600 - 1},
  };
  int heartChanges = 0;
  EventManager::OnUpdateHeartFrame.Add({this, 1}, [&] { ++heartChanges; });
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LearnNetTime(c.networkUp ? server.Url("/") : kUnreachable);
    UserData::SetIsInfinityHeart(false);
    UserData::SetHeartTime(c.storedEnd ? Stored(*c.storedEnd) : "");
    // Read after the setup writes above, so only changes raised by the grant are counted.
    const int changesBefore = heartChanges;
    const std::size_t requestsBefore = server.RequestCount("/");

    Utils::AddFreeHeartTime(2);

    EXPECT_TRUE(UserData::IsInfinityHeart());
    EXPECT_EQ(UserData::HeartTime(), Stored(c.expectedEnd));
    EXPECT_EQ(heartChanges, changesBefore + 1);
    // Checked only when the time is known, because a grant without one sends a request of its own.
    if (c.networkUp) {
      EXPECT_EQ(server.RequestCount("/"), requestsBefore) << "the known offset serves the grant";
    }
  }
}

// The first grant counts from the device clock and ends at 12:14:59, but its request teaches the
// offset, so the second ends at 13:59:59. The single request shows that a known time is not asked
// for again.
TEST_F(HeartTest, AGrantWithoutANetworkTimeAsksForOneForTheNextGrant) {
  Utils::AddFreeHeartTime(2);
  EXPECT_EQ(UserData::HeartTime(), Stored(kDeviceNow + 2 * 3600 - 1));
  ASSERT_TRUE(StepUntil([] { return GetNetTime::IsKnown(); }));
  // Without this the second grant would extend the first one's end and not show which clock it
  // used.
  UserData::SetHeartTime("");
  Utils::AddFreeHeartTime(2);
  EXPECT_EQ(UserData::HeartTime(), Stored(kNetNow + 2 * 3600 - 1));
  EXPECT_EQ(server.RequestCount("/"), 1u);
}

// The first grant runs from 12:00:00. The second adds its two hours to the stored 13:59:59, not to
// the current time, so the missing second adds up to two.
TEST_F(HeartTest, SecondGrantMovesTheEndTwoHoursFurther) {
  LearnNetTime(server.Url("/"));
  Utils::AddFreeHeartTime(2);
  EXPECT_EQ(UserData::HeartTime(), "12/26/2026 13:59:59");
  Utils::AddFreeHeartTime(2);
  // Every grant ends one second short of its hours.
  EXPECT_EQ(UserData::HeartTime(), "12/26/2026 15:59:58");
}

}  // namespace
