/*
 * Runs the ad flow in the launched app, with the service behaviour set by files written to the
 * data folder. The first test waits for consent to start the mediation, wins a level, then asks
 * for two interstitials and a rewarded ad and compares the answers with the analytics log. The
 * second shows both kinds of ad on a drawn screen and takes pictures. Answers arrive through
 * callbacks, so a test keeps running frames until the expected number has come in.
 */
#include "engine/app/CanvasScreenPresenter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "sdk/Mediation/MediationManager.h"
#include "tests/support/FlowFixture.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

namespace {

using VelmoraSDK::MediationManager;

// The local stand-ins end to end: consent answered on the first launch, the remote switch on,
// every ad filling and watched to the end.
class AdsFlowTest : public FlowFixture {
 protected:
  void PrepareDataDir() override {
    // The remote values are strings, even the numbers and switches. The interval of 20 is what
    // later holds back the second interstitial, and a fill rate of 1.0 makes ad loading
    // predictable.
    WriteDataFile("remote_config.json", R"({"hien_qc": "true", "enable_inter_win": "true",
        "enable_reward_alt_offer": "true", "ads_interval": "20", "level_show_inter": "0"})");
    WriteDataFile("services.json", R"({"ad_fill_rate": 1.0, "ad_watch_seconds": 1.0, "consent_answer": "accept"})");
  }

  int AdImpressionsLogged() const {
    std::ifstream in(dataDir_ / "analytics.jsonl");
    int count = 0;
    for (std::string line; std::getline(in, line);) {
      // Parsing is told not to throw: a line that is not valid JSON gives a discarded value, which
      // is no object and is passed over. A missing file gives a count of 0.
      const auto record = nlohmann::json::parse(line, nullptr, false);
      if (record.is_object() && record.value("name", std::string()) == "ad_impression") ++count;
    }
    return count;
  }
};

TEST_F(AdsFlowTest, ConsentStartsTheAdsAndAWonLevelSeesOnePacedInterstitialAndARewardedAd) {
  ASSERT_TRUE(RunUntil([] { return MediationManager::IsInitialize(); }, 20.f)) << "mediation never started";
  EXPECT_TRUE(Host().HasLog("Check QC Done, value t"));
  MediationManager* hub = MediationManager::Instance();
  ASSERT_NE(hub, nullptr);

  UserData::SetCurrentLevel(1);
  ASSERT_TRUE(RunUntil([] { return RunningLevel() != nullptr; }, 15.f));
  ASSERT_TRUE(PlayByTapping(120.f));
  ASSERT_EQ(outcomes_, std::vector<bool>{true});
  // Both kinds of ad must be ready before the first request, or a refusal could come from loading
  // rather than from pacing.
  ASSERT_TRUE(RunUntil([hub] { return hub->CheckIntersCondition(false) && hub->IsRewardAvailble(); }, 30.f));

  // As the win popup asks: an interstitial, then a second one straight after it.
  std::vector<bool> inter;
  hub->ShowInterstitials(false, [&](bool shown) { inter.push_back(shown); });
  ASSERT_TRUE(RunUntil([&] { return !inter.empty(); }, 10.f));
  // Asked for as soon as the first has answered. A refused request still calls back, with false,
  // so the wait below ends.
  hub->ShowInterstitials(false, [&](bool shown) { inter.push_back(shown); });
  ASSERT_TRUE(RunUntil([&] { return inter.size() == 2; }, 2.f));
  EXPECT_EQ(inter, (std::vector<bool>{true, false})) << "the second is paced out";
  EXPECT_TRUE(Host().HasLog("Interstitial threshold not reacherd"));

  std::vector<bool> rewarded;
  hub->ShowRewarded([&](bool earned) { rewarded.push_back(earned); });
  ASSERT_TRUE(RunUntil([&] { return !rewarded.empty(); }, 10.f));
  EXPECT_EQ(rewarded, std::vector<bool>{true});
  // Gives the log some frames before it is read. Two impressions are expected, one interstitial
  // and one rewarded; the refused request adds none.
  Step(60);
  EXPECT_EQ(AdImpressionsLogged(), 2);
  EXPECT_GT(UserData::TotalRevTimePLayLevel(), 0.f);
}

// What a windowed player sees of an interstitial and a rewarded ad; with DC_FLOW_SCREENSHOTS set.
class AdsLookTest : public AdsFlowTest {
 protected:
  void PrepareDataDir() override {
    // The base files are kept, and an accepted consent answer is added to them.
    AdsFlowTest::PrepareDataDir();
    WriteDataFile("consent.json", R"({"answer": "accept"})");
  }
  // Finds a button by the exact text of its label and presses it directly, without the pointer.
  // Returns false if there is none.
  static bool PressButton(const std::string& label) {
    for (auto* button : engine::FindObjectsOfType<engine::Button>()) {
      auto* text = button->gameObject()->GetComponentInChildren<engine::Text>();
      if (text && text->GetText() == label) {
        button->Press();
        return true;
      }
    }
    return false;
  }
};

TEST_F(AdsLookTest, InterstitialAndRewardedOnTheDrawnPresenter) {
  if (!ScreenshotDir()) GTEST_SKIP() << "set DC_FLOW_SCREENSHOTS to a folder";
  // Replaces the presenter before the first ad is requested, so that both ads are drawn on a
  // canvas.
  engine::Services::Install(std::make_unique<engine::CanvasScreenPresenter>());
  ASSERT_TRUE(RunUntil([] { return MediationManager::IsInitialize(); }, 20.f));
  MediationManager* hub = MediationManager::Instance();
  ASSERT_TRUE(RunUntil([hub] { return hub->CheckIntersCondition(true) && hub->IsRewardAvailble(); }, 10.f));
  Step(60);

  std::vector<bool> answers;
  hub->ShowInterstitials(true, [&](bool v) { answers.push_back(v); });
  Step(30);
  MaybeScreenshot("interstitial");
  // By now 100 frames have passed since the request, and the ad's Close button has to be there, or
  // PressButton returns false and the test stops.
  Step(70);
  ASSERT_TRUE(PressButton("Close"));
  ASSERT_TRUE(RunUntil([&] { return answers.size() == 1; }, 3.f));

  // The answer goes into the same vector, so the wait below is for a second entry.
  hub->ShowRewarded([&](bool v) { answers.push_back(v); });
  Step(30);
  MaybeScreenshot("rewarded");
  Step(70);
  ASSERT_TRUE(PressButton("Close"));
  ASSERT_TRUE(RunUntil([&] { return answers.size() == 2; }, 3.f));
  EXPECT_EQ(answers, (std::vector<bool>{true, true}));
}

}  // namespace
