#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/StaticResets.h"
#include "engine/core/Time.h"
#include "sdk/VL_Data.h"
#include "tests/support/SdkTestFixture.h"

namespace {

using engine::AnalyticsParameter;
using engine::DependencyStatus;
using engine::FakeFetch;
using engine::Latency;
using VelmoraSDK::FirebaseManager;
using VelmoraSDK::SDKManager;
using VelmoraSDK::VL_Data;
using Names = std::vector<std::string>;

class FirebaseManagerTest : public sdk_test::SdkTest {
 protected:
  void SetUp() override {
    SdkTest::SetUp();
    // One key of each type. The defaults 30 and true differ from what an unknown key leaves in the
    // store, so tests can tell a list default from a copied value.
    WriteKeyList({{"ads_interval", "NUMBER", "30"}, {"hien_qc", "BOOLEAN", "true"}, {"banner", "STRING", "none"}});
  }
  // Records every result signal and every run of the after-copy hook (the game's REMOTE_FETCHED), in order.
  void Listen() {
    FirebaseManager::OnRemoteConfigFetched.Add(
        {this, 1}, [this](bool ok) { seen.push_back(ok ? "signal true" : "signal false"); });
    // The hook writes to the same vector as the signal, which lets a test check their order
    // relative to each other.
    FirebaseManager::SetAfterCopyHook([this] { seen.push_back("after copy"); });
  }
  Names seen;
};

TEST_F(FirebaseManagerTest, EventsRaisedBeforeReadinessReplayParameterlessFirst) {
  // Four frames of latency leave a gap after the single step below in which the manager exists but
  // is not ready. Both events are raised in that gap.
  analytics->ScriptDependency(DependencyStatus::Available, Latency::Frames(4));
  FirebaseManager* manager = AddFirebaseManager();
  host.Step();
  manager->LogEvent("level_start", {{"level_name", 3}});
  SDKManager::AddTrackingEvent("start_level_3");
  EXPECT_TRUE(analytics->Events().empty());
  EXPECT_EQ(manager->QueuedEvents(), Names{"start_level_3"});
  ASSERT_EQ(manager->QueuedParamEvents().size(), 1u);

  ASSERT_TRUE(StepUntil([] { return FirebaseManager::IsReady(); }));
  // The event with parameters was raised first but arrives second: the two kinds wait in separate
  // queues and the parameterless one is replayed first.
  ASSERT_EQ(analytics->EventNames(), (Names{"start_level_3", "level_start"}));
  EXPECT_EQ(analytics->Events()[1].params, (std::vector<AnalyticsParameter>{{"level_name", 3}}));
  EXPECT_TRUE(host.HasLog("Firebase log: start_level_3"));
  EXPECT_TRUE(host.HasLog("Firebase log with param: level_start"));

  // Once ready, both kinds go straight out in call order, with no step in between.
  manager->LogEvent("booster_intro", {{"level", 3}});
  SDKManager::AddTrackingEvent("win_level_3");
  EXPECT_EQ(analytics->EventNames(), (Names{"start_level_3", "level_start", "booster_intro", "win_level_3"}));
  // The size stays 1, not 0: replay leaves the old entries in place, so a second replay would send
  // them again.
  EXPECT_EQ(manager->QueuedEvents().size(), 1u) << "nothing is queued once ready";
  EXPECT_EQ(manager->QueuedParamEvents().size(), 1u);
}

TEST_F(FirebaseManagerTest, ReadinessSetsDefaultsAndSessionThenFetchesAndSignals) {
  int raised = 0;
  FirebaseManager::onFirebaseInitSuccess.Add({this, 3}, [&raised] { ++raised; });
  StartReadyManager();
  const auto& calls = analytics->Calls();
  ASSERT_EQ(calls.Of("SetDefaults").size(), 1u);
  // The service gets this single default and none from the key list. That is why a listed key the
  // service does not know yields an empty answer at the copy.
  EXPECT_EQ(calls.Of("SetDefaults")[0].args, Names{"draw_theme=1"});
  ASSERT_EQ(calls.Of("SetSessionTimeout").size(), 1u);
  EXPECT_EQ(calls.Of("SetSessionTimeout")[0].args, Names{"1800"});
  // The cycle makes two fetches. At this point the first has started and the second has not.
  ASSERT_EQ(calls.Of("Fetch").size(), 1u);
  EXPECT_EQ(calls.Of("Fetch")[0].args, Names{"0"});
  EXPECT_EQ(raised, 1);
  EXPECT_TRUE(host.HasLog("====> Velmora SDK: Remote Config setup success"));
}

TEST_F(FirebaseManagerTest, FailedDependencyCheckSendsNothingButAttributionStillGoesOut) {
  analytics->ScriptDependency(DependencyStatus::UnavailableMissing);
  int raised = 0;
  FirebaseManager::onFirebaseInitSuccess.Add({this, 3}, [&raised] { ++raised; });
  FirebaseManager* manager = AddFirebaseManager();
  host.Step(5);
  EXPECT_TRUE(HasLogAt(engine::LogLevel::Warning,
                       "====> Velmora SDK: Could not resolve all Firebase dependencies: UnavailableMissing"));

  // This event stays in the queue under the same name as the two-minute milestone, so a milestone
  // that ran anyway would show up as a second entry.
  SDKManager::AddTrackingEvent("session_2m");
  manager->LogEvent("level_start", {{"level_name", 1}});
  SDKManager::PushAFEvent("af_inters_api_called");
  manager->FetchRemoteData();
  // 200 seconds go well past the 120 at which the first play-time milestone would fall due.
  host.Advance(200.f, 1.f);

  EXPECT_FALSE(FirebaseManager::IsReady());
  EXPECT_TRUE(analytics->Events().empty());
  EXPECT_EQ(analytics->Calls().Count("Fetch"), 0);
  EXPECT_EQ(analytics->Calls().Count("SetSessionTimeout"), 0);
  EXPECT_EQ(raised, 0);
  EXPECT_EQ(manager->QueuedEvents(), Names{"session_2m"}) << "no milestone runs while not ready";
  // Attribution events take their own path and do not wait for Firebase readiness.
  EXPECT_EQ(attribution->EventNames(), Names{"af_inters_api_called"});
  EXPECT_TRUE(host.HasLog("====> Velmora SDK: af_sendEvent af_inters_api_called"));
}

TEST_F(FirebaseManagerTest, CopyConvertsEachValueToItsKeysTypeOrKeepsWhatWasStored) {
  struct Case {
    const char* key;
    const char* type;
    const char* remote;  // null: the service does not know the key
    int storedBefore;    // -100: nothing stored before
    std::optional<int> storedAfter;
  };
  // Numbers are cut toward zero, so 7.9 gives 7 and -7.9 gives -7, and blanks around 45 are
  // ignored. Text such as abc, or 1e12, which exceeds an int, leaves the stored 11 or 2 alone. For
  // an unknown key the type decides: a number is not written, while a boolean is written as 0 even
  // over a stored 1.
  const Case numbers[] = {
      {"n_frac", "NUMBER", "7.9", -100, 7},
      {"n_neg", "NUMBER", "-7.9", -100, -7},
      {"n_int", "NUMBER", " 45 ", -100, 45},
      {"n_text", "NUMBER", "abc", 11, 11},
      {"n_unknown", "NUMBER", nullptr, -100, std::nullopt},
      {"n_huge", "NUMBER", "1e12", 2, 2},
      {"b_yes", "BOOLEAN", "YES", -100, 1},
      {"b_off", "BOOLEAN", "Off", 1, 0},
      {"b_t", "BOOLEAN", "t", -100, 1},
      {"b_two", "BOOLEAN", "2", 1, 1},
      {"b_unknown", "BOOLEAN", nullptr, 1, 0},
  };
  std::vector<sdk_test::Key> keys;
  std::map<std::string, std::string> remote;
  for (const Case& c : numbers) {
    keys.push_back({c.key, c.type, "0"});
    if (c.remote) remote[c.key] = c.remote;
    if (c.storedBefore != -100) Store().SetInt(c.key, c.storedBefore);
  }
  keys.push_back({"s_value", "STRING", "def"});
  keys.push_back({"s_unknown", "STRING", "def"});
  remote["s_value"] = R"({"data":[]})";
  // This replaces the list from SetUp and has to be written before the manager starts, since the
  // list is read at load.
  WriteKeyList(keys);
  analytics->SetRemoteValues(remote);

  StartReadyManager();
  ASSERT_TRUE(StepUntilCopied());

  for (const Case& c : numbers) {
    SCOPED_TRACE(c.key);
    // The fallback -1 is not among the expected values, so a key that was not written cannot pass
    // by accident.
    if (c.storedAfter) EXPECT_EQ(Store().GetInt(c.key, -1), *c.storedAfter);
    else EXPECT_FALSE(Store().HasKey(c.key));
  }
  EXPECT_EQ(Store().GetString("s_value"), R"({"data":[]})");
  // An unknown string key is written as an empty string. HasKey and the fallback x tell that apart
  // from a key that is absent.
  EXPECT_TRUE(Store().HasKey("s_unknown"));
  EXPECT_EQ(Store().GetString("s_unknown", "x"), "");
  // The log carries the converted value, 7 and not 7.9. A count of one shows that the copy ran
  // once although there were two fetches.
  EXPECT_EQ(CountExactLog("Remote Config fetch success! variable: n_frac, value: 7, type Number"), 1);
  EXPECT_EQ(CountExactLog("Remote Config fetch success! variable: b_yes, value: true, type Boolean"), 1);
  EXPECT_EQ(CountExactLog(R"(Remote Config fetch success! variable: s_value, value: {"data":[]}, type String)"), 1);
  EXPECT_FALSE(host.HasLog("variable: n_text,")) << "a skipped value logs no success line";
  EXPECT_TRUE(host.HasLog("remote value of 'n_text' is not a number"));
  EXPECT_FALSE(host.HasLog("remote value of 'n_unknown'")) << "an unknown key is not bad input";
}

TEST_F(FirebaseManagerTest, OfflineFirstLaunchSignalsFalseThenStillCopies) {
  // This applies to both fetches of the cycle, unlike a script for the first one alone.
  analytics->SetDefaultFetch(FakeFetch::Fault("offline"));
  Listen();
  FirebaseManager* manager = StartReadyManager();
  ASSERT_TRUE(StepUntilCopied());
  host.Step(3);

  // The first failure signals false. The second fetch leads to the copy whatever its outcome, then
  // signals true, and the hook runs last.
  EXPECT_EQ(seen, (Names{"signal false", "signal true", "after copy"}));
  EXPECT_TRUE(HasLogAt(engine::LogLevel::Info, "Fetch failed for unknown reason"))
      << "the service warned with the cause";
  // The list default is true, yet 0 is stored: the copy writes the service's answer for an unknown
  // boolean, not the default from the list.
  EXPECT_EQ(Store().GetInt("hien_qc", -1), 0);
  EXPECT_EQ(Store().GetString("banner", "x"), "");
  EXPECT_FALSE(Store().HasKey("ads_interval"));
  // Nothing was stored for the number, so the read falls back to the list default of 30.
  EXPECT_EQ(VL_Data::GetIntData("ads_interval"), 30);
  EXPECT_EQ(analytics->Calls().Count("Fetch"), 2);
  EXPECT_EQ(analytics->Calls().Count("Activate"), 1) << "only the second fetch is activated";
  (void)manager;
}

TEST_F(FirebaseManagerTest, CopyUsesTheValuesActiveWhenBothFetchesFail) {
  // These stand for values activated earlier. Failed fetches do not clear them, and the copy reads
  // them as usual.
  analytics->SetActiveValues({{"ads_interval", "60"}, {"hien_qc", "1"}});
  analytics->SetDefaultFetch(FakeFetch::Fault());
  StartReadyManager();
  ASSERT_TRUE(StepUntilCopied());
  EXPECT_EQ(Store().GetInt("ads_interval", -1), 60);
  EXPECT_EQ(Store().GetInt("hien_qc", -1), 1);
}

TEST_F(FirebaseManagerTest, FirstFetchOutcomeDecidesSignalLogAndActivation) {
  // The log prints this moment in UTC as month/day/year, so 1798283700 becomes 12/26/2026
  // 11:15:00.
  const auto until = engine::DateTime::FromUnixSeconds(1798283700);
  struct Case {
    FakeFetch first;
    bool falseSignal;
    std::string line;  // empty: the success line with the service's fetch time
    // The second fetch is activated in each case, which gives 1. A successful first fetch adds its
    // own activation, which gives 2.
    int activations;
  };
  const Case cases[] = {
      {FakeFetch::Success(), false, "", 2},
      {FakeFetch::Fault(), true, "Fetch failed for unknown reason", 1},
      {FakeFetch::Throttled(until), true, "Fetch throttled until 12/26/2026 11:15:00", 1},
      {FakeFetch::Cancelled(), false, "Latest Fetch call still pending.", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    TearDown();
    SetUp();
    host.ClearLogs();
    // SetUp does not empty this vector, so entries from the previous case would otherwise upset
    // the check on the first one.
    seen.clear();
    analytics->ScriptFetch(c.first);
    Listen();
    StartReadyManager();
    ASSERT_TRUE(StepUntilCopied());
    host.Step(3);
    const std::string line = !c.line.empty() ? c.line
                                             : "Remote data loaded and ready (last fetch time " +
                                                   analytics->Info().fetchTime.Format() + ").";
    EXPECT_EQ(CountExactLog(line), 1);
    // A first fetch that succeeds or is cancelled raises no signal, so the first entry then comes
    // from the end of the cycle.
    EXPECT_EQ(seen.front() == "signal false", c.falseSignal);
    EXPECT_EQ(analytics->Calls().Count("Activate"), c.activations);
    EXPECT_EQ(CountExactLog("==========> Get Remote Config"), 1);
    EXPECT_EQ(seen.back(), "after copy");
  }
}

// The manager's own reset is the one in the process resets, not only its base's.
TEST_F(FirebaseManagerTest, TheProcessResetsClearTheManagersOwnStatics) {
  StartReadyManager();
  FirebaseManager::OnRemoteConfigFetched.Add({this, 1}, [](bool) {});
  host.World().DestroyAll();
  // Readiness is static and outlives the destroyed manager, so the reset has something to clear.
  ASSERT_TRUE(FirebaseManager::IsReady());
  engine::StaticResets::RunAll();
  EXPECT_FALSE(FirebaseManager::IsReady());
  EXPECT_EQ(FirebaseManager::OnRemoteConfigFetched.Count(), 0u);
  EXPECT_NE(FirebaseManager::Instance(), nullptr) << "the destroyed manager no longer blocks a new one";
}

TEST_F(FirebaseManagerTest, FetchBeforeReadinessDoesNothing) {
  // The check stays open for good, which keeps the manager unready without a failure.
  analytics->ScriptDependency(DependencyStatus::Available, Latency::Never());
  FirebaseManager* manager = AddFirebaseManager();
  host.Step();
  manager->FetchRemoteData();
  host.Step(5);
  EXPECT_EQ(analytics->Calls().Count("Fetch"), 0);
  EXPECT_FALSE(host.HasLog("Fetching data..."));
}

TEST_F(FirebaseManagerTest, MissingOrForeignKeyListCopiesNothing) {
  for (const char* document : {"", R"({"type": "SpriteSO", "_data": []})", "not json"}) {
    SCOPED_TRACE(document);
    TearDown();
    SetUp();
    host.ClearLogs();
    seen.clear();
    // The empty document takes the branch that deletes the list SetUp wrote, so the three cases
    // are a missing file, another asset type and unparsable text.
    if (*document) WriteKeyListDocument(document);
    else std::filesystem::remove(root / "Resources" / "RemoteConfig" / "RemoteConfigData.json");
    Listen();
    // The service does know the key, but the copy goes by the key list, so without a list the
    // value 45 goes nowhere.
    analytics->SetRemoteValues({{"ads_interval", "45"}});
    StartReadyManager();
    host.Step(10);
    EXPECT_EQ(CountExactLog("====> Velmora SDK: Remote Config not set"), 2) << "at load and at the copy";
    EXPECT_TRUE(seen.empty()) << "no signal, no event";
    EXPECT_FALSE(Store().HasKey("ads_interval"));
    EXPECT_EQ(VL_Data::GetIntData("ads_interval"), 0);
  }
}

TEST_F(FirebaseManagerTest, PlayTimeMilestonesCountScaledTimeFromReadiness) {
  analytics->ScriptDependency(DependencyStatus::Available, Latency::Seconds(0.5));
  host.Advance(30.f, 1.f);  // readiness comes late: the milestones count from it
  AddFirebaseManager();
  ASSERT_TRUE(StepUntil([] { return FirebaseManager::IsReady(); }));
  auto count = [this](const std::string& name) {
    int n = 0;
    for (const auto& e : analytics->Events()) n += e.name == name ? 1 : 0;
    return n;
  };
  // Counted time is 60 seconds here, still 60 after the pause, 118 after the next 58 and 121 after
  // the last 3, which crosses the 120 mark. Counting the pause or the 30 seconds before readiness
  // would raise session_2m too early.
  host.Advance(60.f, 1.f);
  engine::Time::SetTimeScale(0.f);  // a pausing popup held open for a minute
  host.Advance(60.f, 1.f);
  engine::Time::SetTimeScale(1.f);
  host.Advance(58.f, 1.f);
  EXPECT_EQ(count("session_2m"), 0);
  host.Advance(3.f, 1.f);
  EXPECT_EQ(count("session_2m"), 1);

  // Another 1800 seconds bring the total to about 1921, past the last mark at 1800. The milestone
  // already raised must not come again.
  host.Advance(30.f * 60.f, 1.f);
  for (const char* name : {"session_2m", "session_5m", "session_10m", "session_15m", "session_20m", "session_30m"})
    EXPECT_EQ(count(name), 1) << name;
}

}  // namespace
