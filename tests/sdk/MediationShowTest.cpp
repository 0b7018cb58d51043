/*
 * Checks the full-screen formats from request to answer, and the order and timing in which their
 * tiers are loaded. The show tests script what the fake service does during an ad (focus, display,
 * revenue, reward, closing), request a show, then advance time and look at the answer, the toasts
 * and the static showing flags. The waterfall tests script load results instead and read the
 * fake's log of LoadAd calls. A show uses up the loaded ad, so a test that shows again must first
 * step until the next load has finished.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/FocusRelay.h"
#include "tests/support/AdsTestFixture.h"

namespace {

using engine::AdFormat;
using engine::FakeLoad;
using engine::FakeShowScript;
using engine::Latency;
using Step = engine::FakeShowScript::Step;
using VelmoraSDK::MediationManager;

class RewardedShowTest : public sdk_test::AdsTest {};

// Focus comes back 0.2 s into the ad, the ad closes 1 s later without a reward.
FakeShowScript FocusBackLongBeforeHidden() {
  FakeShowScript s;
  // Revenue is paid although no reward step follows, so a paid impression alone must not count as
  // a reward.
  s.Then(Step::FocusLost).Then(Step::Displayed).Then(Step::RevenuePaid);
  s.Then(Step::FocusRegained, Latency::Seconds(0.2)).Then(Step::Hidden, Latency::Seconds(1.0));
  return s;
}

TEST_F(RewardedShowTest, EveryOutcomeAnswersOnceWithTheRightValueOnALaterFrame) {
  struct Case {
    const char* name;
    std::optional<FakeShowScript> script;  // none: the loaded ad is taken away first
    bool expected;
    std::vector<std::string> toasts;
  };
  // A reward that comes after the closing event is too late for a true answer, but it gives no
  // cancel toast, unlike leaving early. In two rows focus returns before the ad closes: with a
  // reward the answer is true, without one it is false with the toast. The return of focus alone
  // therefore must not settle the result.
  const std::vector<Case> cases{
      {"watched", FakeShowScript::Watched(0.3), true, {}},
      {"reward after hidden", FakeShowScript::RewardAfterHidden(0.3), false, {}},
      {"left early", FakeShowScript::LeftEarly(0.3), false, {"Reward Ad Canceled!"}},
      {"display failed", FakeShowScript::Failed(), false, {}},
      {"focus back, then closed without reward", FocusBackLongBeforeHidden(), false, {"Reward Ad Canceled!"}},
      {"focus back just before the reward", FakeShowScript::FocusBeforeHidden(0.3, 0.2), true, {}},
      {"not loaded", std::nullopt, false, {"No Ads Available!"}},
  };
  StartMediation();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The row before may have used up or lost its ad, so each row waits for a loaded one.
    ASSERT_TRUE(StepUntil([this] { return hub->IsRewardAvailble(); }));
    answers.clear();
    toasts.clear();
    if (c.script) ads->ScriptShow(RewardedUnit(), *c.script);
    else ads->SetReady(AdFormat::Rewarded, RewardedUnit(), false);
    // The recorder stamps each answer with its frame, which lets the check below prove that the
    // answer came on a later frame than the request.
    const std::int64_t asked = engine::Time::FrameCount();
    hub->ShowRewarded(Recorder());
    EXPECT_TRUE(answers.empty()) << "never inside the call";
    // Three seconds outlast the longest script, 1.2 s, with room to spare, so a second answer
    // would be counted too.
    host.Advance(3.f);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].value, c.expected);
    EXPECT_GT(answers[0].frame, asked);
    EXPECT_EQ(toasts, c.toasts);
    EXPECT_FALSE(MediationManager::IsShowingAds());
  }
}

// Nothing is initialised here. The caller still gets its answer and the player the toast, but the
// request is not reported to attribution.
TEST_F(RewardedShowTest, BeforeMediationStartedAnswersFalseWithoutAttributionEvent) {
  hub->ShowRewarded(Recorder());
  host.Step(2);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_FALSE(answers[0].value);
  EXPECT_EQ(toasts, std::vector<std::string>{"No Ads Available!"});
  EXPECT_EQ(attribution->Calls().Count("SendEvent"), 0);
}

TEST_F(RewardedShowTest, SecondRequestWhileOneShowsIsRefusedAndTheFirstKeepsItsAnswer) {
  StartMediation();
  ads->ScriptShow(RewardedUnit(), FakeShowScript::Watched(0.5));
  // Separate lists show which caller got which answer; the shared recorder would mix them.
  std::vector<bool> firstAnswers, secondAnswers;
  hub->ShowRewarded([&](bool v) { firstAnswers.push_back(v); });
  // Three frames are about 0.05 s, well inside the 0.5 s ad, so the second request meets a show in
  // progress.
  host.Step(3);
  hub->ShowRewarded([&](bool v) { secondAnswers.push_back(v); });
  host.Advance(2.f);
  EXPECT_EQ(firstAnswers, std::vector<bool>{true});
  EXPECT_EQ(secondAnswers, std::vector<bool>{false});
}

TEST_F(RewardedShowTest, NoAnswerAfterTheHubIsGone) {
  StartMediation();
  ads->ScriptShow(RewardedUnit(), FakeShowScript::Watched(0.3));
  hub->ShowRewarded(Recorder());
  // Destroying the hub drops the pending callback, even though the script would have granted the
  // reward. Code that waits for an answer must not rely on one once the hub is gone.
  engine::Object::Destroy(hub->gameObject());
  host.Step();
  host.Advance(2.f);
  EXPECT_TRUE(answers.empty());
}

TEST_F(RewardedShowTest, FocusReturningFromAnEarlierScreenDoesNotCancelTheReward) {
  StartMediation();
  ads->ScriptShow(RewardedUnit(), FakeShowScript::Watched(1.0));
  hub->ShowRewarded(Recorder());
  // No frame has run since the request, so this return cannot belong to the new ad. Taken for one,
  // it could end the show as cancelled before the reward.
  engine::FocusRelay::Return();  // the screen closed just before the request gives focus back now
  host.Advance(3.f);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_TRUE(answers[0].value);
  EXPECT_TRUE(toasts.empty());
}

// The ad drawn inside the game's window: the window's own focus goes and comes while the ad is
// still up. That is no return from the ad, so the reward earned afterwards still counts.
TEST_F(RewardedShowTest, FocusGoingAndComingWhileTheAdIsUpDoesNotCancelTheReward) {
  StartMediation();
  ads->ScriptShow(RewardedUnit(), FakeShowScript::Watched(1.5));
  hub->ShowRewarded(Recorder());
  host.Advance(0.3f);
  // Sent through the world as application focus, not through FocusRelay as in the test above.
  // Focus is lost at 0.3 s and back about 0.05 s later, while the 1.5 s ad is still up.
  host.World().BroadcastApplicationFocus(false);
  host.Step(3);
  host.World().BroadcastApplicationFocus(true);
  host.Advance(3.f);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_TRUE(answers[0].value);
  EXPECT_TRUE(toasts.empty());
}

// The player came back from the ad but its closing event never arrived: once the return check
// has run, the format shows again instead of refusing every later request.
TEST_F(RewardedShowTest, AShowWithoutClosingEventEndsAtTheReturnAndTheNextRequestShows) {
  FakeShowScript lost;
  lost.Then(Step::FocusLost).Then(Step::Displayed).Then(Step::FocusRegained, Latency::Seconds(0.5));
  struct Case {
    const char* name;
    AdFormat format;
  };
  StartMediation();
  // Both rows use the same hub, so a rewarded show that did not end properly would also disturb
  // the interstitial row.
  for (const Case& c : {Case{"rewarded", AdFormat::Rewarded}, Case{"interstitial", AdFormat::Interstitial}}) {
    SCOPED_TRACE(c.name);
    const bool rewarded = c.format == AdFormat::Rewarded;
    const std::string unit = rewarded ? RewardedUnit() : InterUnit();
    auto ask = [&] {
      if (rewarded) hub->ShowRewarded(Recorder());
      else hub->ShowInterstitials(true, Recorder());
    };
    answers.clear();
    toasts.clear();
    ads->ScriptShow(unit, lost);
    ask();
    // Focus returns at 0.5 s; the rest of the time leaves room for the return check to give the
    // answer.
    host.Advance(2.f);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].value);
    // Only the rewarded format tells the player about the cancel; an interstitial ends silently.
    EXPECT_EQ(toasts, rewarded ? std::vector<std::string>{"Reward Ad Canceled!"} : std::vector<std::string>{});
    EXPECT_FALSE(MediationManager::IsShowingAds());

    ASSERT_TRUE(StepUntil([&] { return rewarded ? hub->IsRewardAvailble() : hub->CheckIntersCondition(true); }))
        << "the consumed ad is loaded again";
    const int shown = ads->Calls().Count("ShowAd");
    ads->ScriptShow(unit, FakeShowScript::Watched(0.3));
    ask();
    host.Advance(2.f);
    EXPECT_EQ(ads->Calls().Count("ShowAd"), shown + 1);
    // The answers were not cleared after the first show, so exactly two also means that show gave
    // no late second answer.
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_TRUE(answers[1].value);
  }
}

TEST_F(RewardedShowTest, ShowBlocksResumeUntilShortlyAfterClose) {
  StartMediation();
  ads->ScriptShow(RewardedUnit(), FakeShowScript::LeftEarly(0.3));
  hub->ShowRewarded(Recorder());
  // Both flags are set inside the ShowRewarded call itself, before any frame runs.
  EXPECT_TRUE(MediationManager::IsBlockResume);
  EXPECT_TRUE(MediationManager::IsShowingAds());
  ASSERT_TRUE(StepUntil([this] { return !answers.empty(); }));
  // The resume block outlasts the answer, so a callback that runs on the answer still finds it
  // set; it is gone 0.7 s later.
  EXPECT_TRUE(MediationManager::IsBlockResume);
  host.Advance(0.7f);
  EXPECT_FALSE(MediationManager::IsBlockResume);
}

// Reads the load order and the waits from the fake's LoadAd log. That log mixes all formats, so
// each test leaves one of the two tier lists empty to keep the other's loads alone in it.
class WaterfallTest : public sdk_test::AdsTest {
 protected:
  // Tenths of a second between consecutive loads (0 for the same or the next frame), so a
  // half-second wait reads 5 rather than vanishing into a whole-second rounding.
  std::vector<int> LoadGaps() const {
    std::vector<int> gaps;
    // Six frames make a tenth of a second at 60 frames per second: 30 frames give 5, and a single
    // frame, 0.17, rounds to 0. A log of n loads gives n - 1 gaps.
    const auto frames = ads->Calls().Frames("LoadAd");
    for (std::size_t i = 1; i < frames.size(); ++i)
      gaps.push_back(static_cast<int>(std::lround(static_cast<double>(frames[i] - frames[i - 1]) / 6.0)));
    return gaps;
  }
  std::vector<std::string> LoadedUnits() const {
    std::vector<std::string> units;
    for (const auto& call : ads->Calls().Of("LoadAd")) units.push_back(call.args[1]);
    return units;
  }
};

TEST_F(WaterfallTest, ThreeFailingTiersRetryAtOnceThreePassesThenWaitLongerPerPass) {
  SetAdUnits({}, {"r0", "r1", "r2"});
  ads->SetDefaultLoad(FakeLoad::NoFill());
  hub->InitializeMediation();
  // The 25 expected gaps add up to 157 s, so 200 s covers them all.
  host.Advance(200.f);
  // Three passes of three tiers load back to back (eight gaps of nothing), then every load of a
  // pass waits 1, 2, 4 ... seconds, capped at 32.
  const std::vector<int> expected{0,  0,  0,  0,  0,  0,  0,  0,   10,  10,  10,  20, 20,
                                  20, 40, 40, 40, 80, 80, 80, 160, 160, 160, 320, 320};
  std::vector<int> gaps = LoadGaps();
  // Must come before the resize, which would fill a list that is too short with zeros, the same
  // value as a real gap of nothing.
  ASSERT_GE(gaps.size(), expected.size());
  gaps.resize(expected.size());
  EXPECT_EQ(gaps, expected);
  const std::vector<std::string> units = LoadedUnits();
  EXPECT_EQ(std::vector<std::string>(units.begin(), units.begin() + 4),
            (std::vector<std::string>{"r0", "r1", "r2", "r0"}));
  // The attempt number counts whole passes, not single failures. Attempt 3 is the first to wait, 1
  // s; attempt 4 waits 2 s, and attempt 8 reaches the cap of 32 s.
  EXPECT_TRUE(host.HasLog("Mediation_testing: REWARD Retry Attempt 3, retry delay 1 "));
  EXPECT_TRUE(ads->AdUnitExtraParameter(AdFormat::Rewarded, "r2", "disable_auto_retries") == "true");
}

// With one tier each failure completes a pass, so only two gaps are free before the waits of 1, 2,
// 4 s and so on begin. The nine gaps add up to 95 s, inside the 100 s advanced.
TEST_F(WaterfallTest, SingleFailingTierWrapsOnEveryFailureAndAFillResetsTheDelay) {
  SetAdUnits({"i0"}, {});
  ads->SetDefaultLoad(FakeLoad::NoFill());
  hub->InitializeMediation();
  host.Advance(100.f);
  std::vector<int> gaps = LoadGaps();
  ASSERT_GE(gaps.size(), 9u);
  gaps.resize(9);
  EXPECT_EQ(gaps, (std::vector<int>{0, 0, 10, 20, 40, 80, 160, 320, 320}));
  VelmoraSDK::Interstitials* inter = hub->InterAd();
  ASSERT_NE(inter, nullptr);
  ads->SetDefaultLoad(FakeLoad::Fill());
  // Longer than the 32 s cap, so whichever wait is running ends and the next load fills.
  host.Advance(40.f);
  EXPECT_EQ(inter->RetryAttempt(), 0);
  EXPECT_TRUE(host.HasLog("RewardedAds key empty, Aborting"));
}

TEST_F(WaterfallTest, TierThatFilledIsTheOneShownAndTheNextLoadStartsAtTierZero) {
  SetAdUnits({}, {"r0", "r1"});
  ads->ScriptLoad("r0", FakeLoad::NoFill());
  hub->InitializeMediation();
  ASSERT_TRUE(StepUntil([this] { return hub->IsRewardAvailble(); }));
  // The tier index stays on the unit that filled, and the show reads its unit from there.
  EXPECT_EQ(hub->RewardAd()->CurrentAdTiers(), 1);
  hub->ShowRewarded(Recorder());
  host.Advance(3.f);
  ASSERT_EQ(ads->Calls().Of("ShowAd").size(), 1u);
  EXPECT_EQ(ads->Calls().Of("ShowAd")[0].args[1], "r1");
  // The load after the show goes back to r0 instead of staying on the tier that filled last.
  EXPECT_EQ(LoadedUnits().back(), "r0");
}

}  // namespace
