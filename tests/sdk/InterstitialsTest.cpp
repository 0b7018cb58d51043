/*
 * Sends interstitial requests through the mediation hub against a scripted ad service and checks
 * the gates in front of an ad: pacing interval, level, load state and an ad already showing. A
 * request that passes puts up the splash cover, shows the ad, takes the cover down and answers
 * true; a refused or failed one answers false. Remote settings are stored before mediation starts,
 * and time is then advanced so that loading, display and close can play out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "sdk/VL_Config.h"
#include "sdk/VL_Data.h"
#include "tests/support/AdsTestFixture.h"

namespace {

using engine::AdFormat;
using engine::FakeShowScript;
using VelmoraSDK::MediationManager;

class InterstitialsTest : public sdk_test::AdsTest {
 protected:
  void SetInterval(int seconds) { SetRemoteInt("ads_interval", seconds); }
  // Counts calls to the service, so an attempt that fails to display counts too.
  int Shows() const { return ads->Calls().Count("ShowAd"); }
};

TEST_F(InterstitialsTest, PacingCountsUnscaledSecondsSinceStartAndRestartsAtClose) {
  SetInterval(30);
  StartMediation();
  engine::Time::SetTimeScale(0.f);  // a pausing popup: the clock keeps counting
  host.Advance(10.f);
  hub->ShowInterstitials(false, Recorder());
  host.Step();
  EXPECT_EQ(Shows(), 0);
  // Slightly more than 10 of the 30 seconds have passed, so just under 20 remain and the text
  // begins with 19.
  EXPECT_TRUE(host.HasLog("Interstitial threshold not reacherd 19."));
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_FALSE(answers[0].value);

  // 10 and 21 make 31 seconds, just past the interval.
  host.Advance(21.f);
  engine::Time::SetTimeScale(1.f);
  hub->ShowInterstitials(false, Recorder());
  // Checked without a step: the cover and both flags must be set before the request returns.
  EXPECT_EQ(splash, std::vector<bool>{true}) << "the cover goes up before the ad";
  EXPECT_TRUE(MediationManager::IsShowingAds());
  EXPECT_TRUE(MediationManager::IsBlockResume);
  host.Advance(3.f);
  EXPECT_EQ(Shows(), 1);
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_TRUE(answers[1].value);
  EXPECT_EQ(splash, (std::vector<bool>{true, false}));
  // The clock restarted at the close. Had it run on from the start it would read about 34.
  EXPECT_LT(hub->InterAd()->TimeInter(), 3.f);
  EXPECT_EQ(attribution->EventNames().back(), "af_inters_api_called") << "the next ad is loading";

  hub->ShowInterstitials(false, Recorder());
  host.Step();
  EXPECT_EQ(Shows(), 1) << "paced out again after the close";
}

TEST_F(InterstitialsTest, LevelGateIgnoresEarlyLevelsUnlessResuming) {
  SetRemoteInt("level_show_inter", 3);
  StartMediation();
  struct Case {
    int level;
    bool isResume;
    bool shows;
  };
  // With the setting at 3, level 3 is still held back and level 4 is the first to show. A resume
  // request passes even at level 1.
  for (const Case c : {Case{1, false, false}, Case{3, false, false}, Case{4, false, true}, Case{1, true, true}}) {
    SCOPED_TRACE(c.level);
    // Waits for the ad to load again after a previous case. Asking as a resume keeps the level
    // gate out of the wait.
    ASSERT_TRUE(StepUntil([this] { return hub->CheckIntersCondition(true); }));
    Store().SetInt(VelmoraSDK::VL_Config::CURRENT_LEVEL, c.level);
    const int before = Shows();
    answers.clear();
    hub->ShowInterstitials(c.isResume, Recorder());
    host.Advance(3.f);
    EXPECT_EQ(Shows() - before, c.shows ? 1 : 0);
    ASSERT_EQ(answers.size(), 1u) << "every request is answered";
    EXPECT_EQ(answers[0].value, c.shows);
  }
}

TEST_F(InterstitialsTest, DisplayFailureHidesTheCoverKeepsTheClockAndReloadsTheSameTier) {
  SetInterval(5);
  StartMediation();
  host.Advance(6.f);
  ads->ScriptShow(InterUnit(), FakeShowScript::Failed());
  hub->ShowInterstitials(false, Recorder());
  host.Step(3);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_FALSE(answers[0].value);
  EXPECT_EQ(splash, (std::vector<bool>{true, false}));
  // A failed display does not restart the pacing clock, so the player's next request need not wait
  // out the interval again.
  EXPECT_GT(hub->InterAd()->TimeInter(), 5.f);
  ASSERT_TRUE(StepUntil([this] { return hub->CheckIntersCondition(false); }));
  hub->ShowInterstitials(false, Recorder());
  host.Advance(3.f);
  // The failed attempt and the successful one make two.
  EXPECT_EQ(Shows(), 2) << "not paced out after a failure";
}

TEST_F(InterstitialsTest, NotLoadedAnswersFalseWithoutShowingTheCover) {
  StartMediation();
  ads->SetReady(AdFormat::Interstitial, InterUnit(), false);
  // A resume request skips the level gate, which leaves the missing ad as the reason for the
  // refusal.
  hub->ShowInterstitials(true, Recorder());
  host.Step(2);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_FALSE(answers[0].value);
  // Load state is checked before the cover goes up, so a refusal causes no flicker.
  EXPECT_TRUE(splash.empty());
  EXPECT_TRUE(host.HasLog("Interstitial Ad not ready"));
}

TEST_F(InterstitialsTest, DisplayMilestonesStopAtTwenty) {
  StartMediation();
  // Starting from 19, the two shows bring the count to 20 and 21. The plain event goes out both
  // times, the numbered one at 20 but not at 21, while the stored count keeps rising.
  VelmoraSDK::VL_Data::SetAFInterDisplayedTime(19);
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(StepUntil([this] { return hub->CheckIntersCondition(true); }));
    // A request without a callback is allowed.
    hub->ShowInterstitials(true, nullptr);
    host.Advance(3.f);
  }
  const auto names = attribution->EventNames();
  EXPECT_EQ(std::count(names.begin(), names.end(), "af_inters_displayed"), 2);
  EXPECT_EQ(std::count(names.begin(), names.end(), "af_inters_displayed_20_times"), 1);
  EXPECT_EQ(std::count(names.begin(), names.end(), "af_inters_displayed_21_times"), 0);
  EXPECT_EQ(VelmoraSDK::VL_Data::AFInterDisplayedTime(), 21);
}

TEST_F(InterstitialsTest, SecondRequestWhileOneShowsIsRefused) {
  StartMediation();
  std::vector<bool> firstAnswers, secondAnswers;
  hub->ShowInterstitials(true, [&](bool v) { firstAnswers.push_back(v); });
  // Two frames put the first ad on screen but do not finish it, so the next request meets an ad in
  // progress.
  host.Step(2);
  hub->ShowInterstitials(true, [&](bool v) { secondAnswers.push_back(v); });
  host.Advance(3.f);
  EXPECT_EQ(firstAnswers, std::vector<bool>{true});
  // The second request is refused outright, not queued, and the first callback still gets its own
  // answer.
  EXPECT_EQ(secondAnswers, std::vector<bool>{false});
  EXPECT_EQ(Shows(), 1);
}

}  // namespace
