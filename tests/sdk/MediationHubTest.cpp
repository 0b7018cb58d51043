/*
 * Drives one ads hub against fake mediation, consent, attribution and analytics services, and
 * checks what the hub passes on to them and how it keeps its banner, MREC, focus and event state.
 * The fixture creates the hub before each test but does not initialise it. A test first sets ad
 * units, stored settings or scripted answers, then initialises, and then moves the host's frames
 * and clock so that loads, shows and answers can arrive. Results are read from the call logs of
 * the fakes and from the fixture's answers and splash lists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sdk/VL_Data.h"
#include "tests/support/AdsTestFixture.h"

namespace {

using engine::AdFormat;
using engine::FakeShowScript;
using Names = std::vector<std::string>;
using VelmoraSDK::MediationManager;

class MediationHubTest : public sdk_test::AdsTest {};

TEST_F(MediationHubTest, InitialisationListsEachIdOnceAndPassesTheConsentAnswer) {
  // "a" repeats within one list, "b" repeats across both, and each list holds an empty id. The
  // expected a,b,c therefore needs duplicates removed over the merged lists, not just inside each
  // one.
  SetAdUnits({"a", "", "b", "a"}, {"b", "c", ""});
  consent->SetCanRequestAds(false);
  hub->InitializeMediation();
  EXPECT_EQ(ads->ExtraParameters().at("disable_b2b_ad_unit_ids"), "a,b,c");
  ASSERT_EQ(ads->Calls().Of("Initialize").size(), 1u);
  // Initialize gets all ids as one comma-joined argument. The banner and MREC ids are added here
  // only; the back-to-back parameter above holds just the interstitial and rewarded ids.
  EXPECT_EQ(ads->Calls().Of("Initialize")[0].args, Names{"a,b,c,dragoncrawl-banner,dragoncrawl-mrec"});
  EXPECT_FALSE(ads->HasUserConsent()) << "a player who did not consent is never reported as consenting";
  EXPECT_FALSE(ads->DoNotSell());
  EXPECT_EQ(ads->UserId(), "USER_ID");

  consent->SetCanRequestAds(true);
  // A second initialisation on the same hub asks for consent again, so a changed answer reaches
  // the service without a new hub.
  hub->InitializeMediation();
  EXPECT_TRUE(ads->HasUserConsent());
  EXPECT_TRUE(host.HasLog("Mediation_testing: Disable B2B Inter & reward"));
}

// Empty ids inside the tier lists are no tiers: the formats load and show only the configured
// units, and a list of nothing but empty ids leaves its format unstarted.
TEST_F(MediationHubTest, EmptyTierIdsAreSkippedAndAllEmptyLeavesTheFormatUnloaded) {
  struct Case {
    const char* name;
    std::vector<std::string> inter, rewarded;
    Names loaded;  // "format/unit" of every load, in order
  };
  // The first row also fixes the order: the rewarded format loads before the interstitial one.
  const std::vector<Case> cases{
      {"empty first", {"", "i1"}, {"", "r1", ""}, {"REWARDED/r1", "INTER/i1"}},
      {"only empty", {""}, {"", ""}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The step lets the destruction go through before the statics are reset. In the other order,
    // the dying hub could still touch statics meant for the next one.
    engine::Object::Destroy(hub->gameObject());
    host.Step();
    MediationManager::ResetStaticsForTests();
    answers.clear();
    // A new fake gives each row an empty call log. The fixture's pointer has to follow it, since
    // the helpers and checks below read through it.
    ads = &engine::Services::Install(std::make_unique<engine::FakeAdMediation>());
    hub = engine::GameObject::Create("Ads")->AddComponent<MediationManager>();
    SetAdUnits(c.inter, c.rewarded);
    hub->InitializeMediation();
    host.Advance(1.f);
    Names loaded;
    for (const auto& call : ads->Calls().Of("LoadAd")) loaded.push_back(call.args[0] + "/" + call.args[1]);
    EXPECT_EQ(loaded, c.loaded);
    EXPECT_EQ(hub->RewardAd()->IsInit(), !c.loaded.empty());
    EXPECT_EQ(hub->InterAd()->IsInit(), !c.loaded.empty());
    // Asked in both rows: the format that never started must still give its caller one answer,
    // which is false.
    hub->ShowRewarded(Recorder());
    host.Advance(3.f);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].value, !c.loaded.empty());
    for (const auto& call : ads->Calls().Of("ShowAd")) EXPECT_FALSE(call.args[1].empty());
  }
}

TEST_F(MediationHubTest, InterstitialsOffLeavesOnlyTheRewardedFormat) {
  VelmoraSDK::VL_Data::SetMediationEnableAd(false);
  hub->InitializeMediation();
  ASSERT_TRUE(StepUntil([this] { return hub->IsRewardAvailble(); }));
  EXPECT_TRUE(host.HasLog("Mediation_testing: initialize mediation completed"));
  EXPECT_FALSE(hub->InterAd()->IsInit());
  // The rewarded format is ready here, yet the static flag stays false, so the flag cannot tell
  // whether a rewarded ad can be shown.
  EXPECT_FALSE(MediationManager::IsInitialize());
  hub->ShowInterstitials(true, Recorder());
  host.Step(2);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_FALSE(answers[0].value);
}

TEST_F(MediationHubTest, PaidImpressionsQueueUntilAnalyticsIsReadyThenGoOutInOrder) {
  // The dependency check never completes, so stepping cannot make analytics ready. Readiness comes
  // only from the signal emitted by hand further down.
  analytics->ScriptDependency(engine::DependencyStatus::Available, engine::Latency::Never());
  StartMediation();
  // Starting from zero makes the total equal this one impression: 0 + 0.25 = 0.25.
  VelmoraSDK::VL_Data::SetTotalRevTimePLayLevel(0.f);
  ads->ScriptShow(RewardedUnit(), FakeShowScript::Watched(0.2).WithRevenue("NetA", 0.25));
  hub->ShowRewarded(nullptr);
  host.Advance(2.f);
  hub->LogEventTimeCompleted(3, 1000.f, VelmoraSDK::VL_Data::TotalRevTimePLayLevel());
  ASSERT_EQ(hub->PendingRecords().size(), 2u);
  EXPECT_FLOAT_EQ(VelmoraSDK::VL_Data::TotalRevTimePLayLevel(), 0.25f) << "revenue counts at once";
  // Attribution does not wait for analytics: the revenue is already there while both records are
  // still queued.
  ASSERT_EQ(attribution->Calls().Count("LogAdRevenue"), 1);
  EXPECT_TRUE(host.HasLog("==> Log ads revenue: NetworkName: NetA - NetworkType: "));

  VelmoraSDK::FirebaseManager::onFirebaseInitSuccess.Emit();
  ASSERT_EQ(analytics->EventNames(), (Names{"ad_impression", "level_end"}));
  const std::vector<engine::AnalyticsParameter> impression{
      {"ad_platform", "AppLovin"}, {"ad_source", "NetA"}, {"ad_unit_name", RewardedUnit()},
      {"ad_format", "REWARDED"},   {"value", 0.25},       {"currency", "USD"}};
  EXPECT_EQ(analytics->Events()[0].params, impression);
  EXPECT_TRUE(hub->PendingRecords().empty());
}

TEST_F(MediationHubTest, FocusReturnTakesTheCoverDownAndReinitialisesWhenNothingIsLoaded) {
  StartMediation();
  struct Case {
    bool loaded;
    int initialises;
  };
  // Only the interstitial's readiness differs between the rows, so it alone decides whether the
  // return of focus initialises again.
  for (const Case c : {Case{true, 0}, Case{false, 1}}) {
    ads->SetReady(AdFormat::Interstitial, InterUnit(), c.loaded);
    splashUp = true;
    splash.clear();
    // The count already includes the call from StartMediation, so only the difference is checked.
    const int before = ads->Calls().Count("Initialize");
    MediationManager::ToggleIsShowingAds(true);
    hub->OnApplicationFocus(true);
    EXPECT_EQ(splash, std::vector<bool>{false});
    EXPECT_EQ(ads->Calls().Count("Initialize") - before, c.initialises);
    EXPECT_FALSE(MediationManager::IsShowingAds());
  }
  // The hook set splashUp to false when the last row took the cover down, so this return of focus
  // finds none.
  splash.clear();
  hub->OnApplicationFocus(false);
  hub->OnApplicationFocus(true);
  EXPECT_TRUE(splash.empty()) << "no cover up, nothing to do";
}

TEST_F(MediationHubTest, ShowingAdsStateChangesAreAnnouncedOnce) {
  std::vector<bool> seen;
  MediationManager::onAdsStateChange.Add({this, 1}, [&](bool v) { seen.push_back(v); });
  MediationManager::ToggleIsShowingAds(true);
  MediationManager::ToggleIsShowingAds(true);
  MediationManager::ToggleIsShowingAds(false);
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

// The hide count runs 1, 2, 1, 0, and the view is shown only on reaching 0. A caller that hides
// without a matching unhide keeps the MREC hidden for everyone.
TEST_F(MediationHubTest, MrecHidesAreCountedAndEachNeedsItsUnhide) {
  // The key list loads on the first frame; the MREC switch is read from it.
  host.Step();
  hub->MrecAd()->InitializeMRecAds(hub->MrectPosition());
  hub->HideMrec(true);
  hub->HideMrec(true);
  hub->HideMrec(false);
  EXPECT_EQ(hub->MrecHideCount(), 1);
  EXPECT_EQ(ads->Calls().Count("ShowView"), 0) << "one hide still outstanding";
  hub->HideMrec(false);
  EXPECT_EQ(ads->Calls().Count("ShowView"), 1);
  EXPECT_EQ(ads->Calls().Count("HideView"), 2);

  SetRemoteInt("show_mrec_MAX", 0);
  hub->HideMrec(false);
  EXPECT_EQ(ads->Calls().Count("HideView"), 3) << "switched off: always hidden";
  hub->ShowMrec(true);
  EXPECT_FALSE(MediationManager::IsShowingMrec);
}

TEST_F(MediationHubTest, ViewFormatsIgnoreRequestsUntilInitialisedAndSkipEmptyIds) {
  host.Step();
  // Requests made this early are dropped, not kept: after initialisation ShowView counts one call,
  // the one from the later ShowBanner.
  hub->ShowMrec(true);
  hub->ShowBanner(true);
  EXPECT_FALSE(MediationManager::IsShowingMrec);
  EXPECT_EQ(ads->Calls().Count("ShowView"), 0);

  hub->BannerAd()->InitializeBannerAds(hub->IsAdaptiveBanner(), hub->BannerPosition());
  hub->BannerAd()->InitializeBannerAds(hub->IsAdaptiveBanner(), hub->BannerPosition());
  EXPECT_EQ(ads->Calls().Count("CreateView"), 1);
  EXPECT_EQ(ads->AdUnitExtraParameter(AdFormat::Banner, "dragoncrawl-banner", "adaptive_banner"), "true");
  hub->ShowBanner(true);
  EXPECT_EQ(ads->Calls().Count("ShowView"), 1);

  // The MREC id is read when the format initialises, so settings installed after the hub was
  // created still apply.
  engine::ServicesSettings settings;
  settings.adUnits.mrec = "";
  engine::Services::InstallSettings(settings);
  hub->MrecAd()->InitializeMRecAds(hub->MrectPosition());
  EXPECT_FALSE(hub->MrecAd()->IsInit());
  EXPECT_TRUE(host.HasLog("MrecAd key empty, Aborting"));
}

TEST_F(MediationHubTest, BannerReloadWaitsGrowAndAFillResetsThem) {
  // Loads never answer by themselves, so each failure and fill below is one the test emits.
  ads->SetDefaultLoad(engine::FakeLoad::NoAnswer());
  hub->BannerAd()->InitializeBannerAds(true, engine::AdViewPosition::BottomCenter);
  const std::string unit = "dragoncrawl-banner";
  auto& failed = ads->Events(AdFormat::Banner).LoadFailed;
  std::vector<int> waits;
  for (int i = 0; i < 7; ++i) {
    const int before = ads->Calls().Count("LoadAd");
    failed.Emit(unit, {204, "No Fill"});
    // The half second puts the checks between whole seconds. A 2 s wait is still running at 1.5 s
    // and over at 2.5 s, so it counts as exactly 2. The limit of 100 ends the loop if no reload
    // comes.
    host.Advance(0.5f);
    int seconds = 0;
    while (ads->Calls().Count("LoadAd") == before && seconds < 100) {
      host.Advance(1.f);
      ++seconds;
    }
    waits.push_back(seconds);
  }
  EXPECT_EQ(waits, (std::vector<int>{2, 4, 8, 16, 32, 64, 64}));
  ads->Events(AdFormat::Banner).Loaded.Emit(unit, {});
  EXPECT_EQ(hub->BannerAd()->RetryAttempt(), 0);

  // After the reset the waits start at 2 s and 4 s again. The second failure comes 1 s into the
  // first wait, whose timer would fire 1 s later. No load by 3.5 s shows that timer is gone, and
  // one load by 4.5 s comes from the 4 s wait.
  failed.Emit(unit, {204, "No Fill"});
  host.Advance(1.f);
  failed.Emit(unit, {204, "No Fill"});
  const int before = ads->Calls().Count("LoadAd");
  host.Advance(3.5f);
  EXPECT_EQ(ads->Calls().Count("LoadAd"), before) << "the first wait was replaced by the longer one";
  host.Advance(1.f);
  EXPECT_EQ(ads->Calls().Count("LoadAd"), before + 1);
}

}  // namespace
