/*
 * Drives AppOpenAdManager against a fake ads service, with time moved by the host instead of
 * waited for. Two UI hooks stand in for the loading screen: doneLoad is what the manager reads,
 * and forcedDone counts how often it ended the screen itself. Tests set doneLoad first, start the
 * manager, advance the host, then compare the calls the fakes recorded and the host's log.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "sdk/Mediation/AppOpenAdManager.h"
#include "sdk/VL_Data.h"
#include "tests/support/AdsTestFixture.h"
#include "tests/support/fakes/FakeAppOpenAd.h"
#include "tests/support/fakes/FakeMobileAds.h"

namespace {

using engine::FakeAppOpenLoad;
using engine::FakeShowScript;
using VelmoraSDK::AppOpenAdManager;
using VelmoraSDK::MediationManager;

class AppOpenAdManagerTest : public sdk_test::AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    // Install takes ownership; mobile is a plain pointer to the installed fake.
    mobile = &engine::Services::Install(std::make_unique<engine::FakeMobileAds>());
    auto& hooks = VelmoraSDK::AdsUiHooks::Current();
    hooks.isDoneLoad = [this] { return doneLoad; };
    hooks.forceDoneLoad = [this] {
      ++forcedDone;
      doneLoad = true;
    };
  }
  // A later launch unless `firstOpen`; the flow starts once the remote copy is in.
  AppOpenAdManager* Start(bool firstOpen = false, bool firstOpenSwitch = true) {
    if (!firstOpen) VelmoraSDK::VL_Data::SetUniqueKey("IsFirstOpen");
    auto* manager = engine::GameObject::Create("AOA")->AddComponent<AppOpenAdManager>();
    EXPECT_TRUE(StepUntilCopied());
    // Stored after the remote copy has finished, so that the copy cannot replace the case's value,
    // and before InitAOA starts the flow.
    Store().SetInt("show_open_ads_first_open", firstOpenSwitch ? 1 : 0);
    manager->InitAOA();
    return manager;
  }
  int Shows() const { return mobile->Calls().Count("AppOpenAd.Show"); }

  engine::FakeMobileAds* mobile = nullptr;
  bool doneLoad = false;
  int forcedDone = 0;
};

TEST_F(AppOpenAdManagerTest, ShownWhileLoadingThenClosingEndsTheLoadingScreen) {
  // Cleared here so that the check for true below proves the flow set it.
  MediationManager::IsSkipResumeAds = false;
  AppOpenAdManager* manager = Start();
  host.Advance(3.f);
  EXPECT_EQ(Shows(), 1);
  EXPECT_TRUE(manager->IsDisplayed());
  EXPECT_EQ(forcedDone, 1);
  EXPECT_TRUE(MediationManager::IsSkipResumeAds);
  EXPECT_EQ(mobile->Calls().Of("LoadAppOpenAd")[0].args[0], "dragoncrawl-app-open");
  EXPECT_TRUE(host.HasLog(" AOA: App open ad full screen content closed."));

  manager->LoadAppOpenAd();
  host.Advance(3.f);
  EXPECT_EQ(Shows(), 1) << "never a second one in the same run";
}

TEST_F(AppOpenAdManagerTest, NotShownWhenTooLateDisallowedOrInTheBackground) {
  struct Case {
    const char* name;
    bool firstOpen;
    bool firstOpenSwitch;
    bool loadingDone;
    bool background;
    int forcedDone;
  };
  // The order matters, since the cases share one store and one fake. The first-open case leads
  // because Start stores the IsFirstOpen key for the others, and the background case is last
  // because nothing brings the fake back to the foreground. In the background the loading screen
  // is not forced to end, hence 0.
  for (const Case c : {Case{"first open, switch off", true, false, false, false, 1},
                       Case{"loading already done", false, true, true, false, 1},
                       Case{"in the background", false, true, false, true, 0}}) {
    SCOPED_TRACE(c.name);
    doneLoad = c.loadingDone;
    forcedDone = 0;
    const int before = Shows();
    AppOpenAdManager* manager = Start(c.firstOpen, c.firstOpenSwitch);
    if (c.background) mobile->NotifyAppState(engine::AppState::Background);
    host.Advance(2.f);
    EXPECT_EQ(Shows(), before);
    EXPECT_EQ(forcedDone, c.forcedDone);
    // Removed before the next case, so the old manager cannot add to the shared counters.
    engine::Object::Destroy(manager->gameObject());
    host.Step();
  }
  EXPECT_TRUE(host.HasLog(" AOA: Loading done, cancel AOA"));
}

TEST_F(AppOpenAdManagerTest, LoadFailureOrNoUnitIdEndsTheLoadingScreen) {
  mobile->ScriptLoad(FakeAppOpenLoad::Error({3, "No fill"}));
  Start();
  host.Advance(1.f);
  EXPECT_EQ(forcedDone, 1);
  EXPECT_TRUE(host.HasLog("app open ad failed to load an ad with error : No fill"));

  engine::ServicesSettings settings;
  settings.adUnits.appOpen = "";
  engine::Services::InstallSettings(settings);
  // The failed load ended the loading screen and left doneLoad true, so it is reset for the second
  // manager. forcedDone is not reset and goes from 1 to 2.
  doneLoad = false;
  auto* secondManager = engine::GameObject::Create("AOA2")->AddComponent<AppOpenAdManager>();
  secondManager->InitAOA();
  host.Advance(1.f);
  EXPECT_EQ(mobile->Calls().Count("LoadAppOpenAd"), 1) << "an empty id loads nothing, no sample unit";
  EXPECT_EQ(forcedDone, 2);
}

TEST_F(AppOpenAdManagerTest, ExpiredAdIsReloadedInsteadOfShown) {
  doneLoad = true;  // the first one is loaded but not shown
  AppOpenAdManager* manager = Start();
  host.Advance(1.f);
  const int loads = mobile->Calls().Count("LoadAppOpenAd");
  doneLoad = false;
  // Starting with loading already done has itself called the hook, so the count restarts before
  // the call under test.
  forcedDone = 0;
  host.SetUtcNow(host.UtcNow() + 5 * 3600);
  manager->ShowAppOpenAd();
  EXPECT_EQ(mobile->Calls().Count("LoadAppOpenAd"), loads + 1);
  EXPECT_EQ(forcedDone, 0);
}

// An ad stays good for four hours from its load: the clock is moved, not waited.
struct AdAgeCase {
  const char* name;
  std::int64_t secondsSinceLoad;
  bool shown;  // false: reloaded instead
};

class AppOpenAdAgeTest : public AppOpenAdManagerTest, public testing::WithParamInterface<AdAgeCase> {};

TEST_P(AppOpenAdAgeTest, AnAdIsShownUntilFourHoursAfterItsLoad) {
  doneLoad = true;  // loaded during the loading screen, not shown then
  AppOpenAdManager* manager = Start();
  host.Advance(1.f);
  const int loads = mobile->Calls().Count("LoadAppOpenAd");
  // Without a first load, the load made by ShowAppOpenAd could pass for the reload of an expired
  // ad.
  ASSERT_GT(loads, 0);
  doneLoad = false;
  host.SetUtcNow(host.UtcNow() + GetParam().secondsSinceLoad);
  manager->ShowAppOpenAd();
  // Exactly one outcome is expected: a show with no new load, or one new load with no show.
  EXPECT_EQ(Shows(), GetParam().shown ? 1 : 0);
  EXPECT_EQ(mobile->Calls().Count("LoadAppOpenAd"), loads + (GetParam().shown ? 0 : 1));
}

// The limit is 14400 s; the cases at 14340 s and 14460 s stay a minute clear of it, which leaves
// room for the second advanced after Start.
INSTANTIATE_TEST_SUITE_P(Ages, AppOpenAdAgeTest,
                         testing::Values(AdAgeCase{"TwoHours", 2 * 3600, true},
                                         AdAgeCase{"AMinuteShortOfFourHours", 4 * 3600 - 60, true},
                                         AdAgeCase{"AMinutePastFourHours", 4 * 3600 + 60, false}),
                         [](const testing::TestParamInfo<AdAgeCase>& param) { return param.param.name; });

TEST_F(AppOpenAdManagerTest, ImpressionWaitsForAnalyticsWithDoublingDelays) {
  // The dependency check never answers, so analytics stays unready for the whole test.
  analytics->ScriptDependency(engine::DependencyStatus::Available, engine::Latency::Never());
  mobile->SetShowScript(FakeShowScript::Watched(0.2).WithRevenue("FakeSource", 0.5));
  VelmoraSDK::VL_Data::SetTotalRevTimePLayLevel(0.f);
  // Stores the later-launch key by hand, because this test skips Start and its wait for the remote
  // copy.
  VelmoraSDK::VL_Data::SetUniqueKey("IsFirstOpen");
  engine::GameObject::Create("AOA")->AddComponent<AppOpenAdManager>()->InitAOA();
  host.Advance(1.f);
  ASSERT_EQ(Shows(), 1);
  EXPECT_EQ(attribution->Calls().Count("LogAdRevenue"), 1) << "attribution does not wait";
  EXPECT_FLOAT_EQ(VelmoraSDK::VL_Data::TotalRevTimePLayLevel(), 0.5f);
  // With the first try at t, within the first second, the next come at t+2 and t+6, by 7 s at the
  // latest. The clock now reaches 7.5 s, while a doubled delay of 8 s puts a fourth try at t+14,
  // so three log lines are expected.
  host.Advance(6.5f);
  EXPECT_EQ(host.CountLog(" AOA: Firebase not ready"), 3) << "tries after 2 and 4 more seconds";
  EXPECT_TRUE(analytics->Events().empty());
}

}  // namespace
