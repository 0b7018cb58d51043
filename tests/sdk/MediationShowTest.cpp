#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "SdkTestFixture.h"
#include "engine/core/Time.h"
#include "engine/services/FakeAdMediation.h"

namespace {

using engine::AdFormat;
using engine::FakeShowScript;
using VelmoraSDK::MediationManager;

class MediationShowTest : public sdk_test::SdkTest {
 protected:
  void SetUp() override {
    SdkTest::SetUp();
    ads = &engine::Services::Install(std::make_unique<engine::FakeAdMediation>());
    hub = engine::GameObject::Create("Ads")->AddComponent<MediationManager>();
  }

  // Records each answer with the frame it came on.
  std::function<void(bool)> Recorder() {
    return [this](bool value) { answers.push_back({value, engine::Time::FrameCount()}); };
  }
  struct Answer {
    bool value;
    std::int64_t frame;
  };

  engine::FakeAdMediation* ads = nullptr;
  MediationManager* hub = nullptr;
  std::vector<Answer> answers;
};

TEST_F(MediationShowTest, RewardedAnswersOnceWithWhetherTheRewardWasEarned) {
  struct Case {
    const char* name;
    bool ready;
    std::optional<FakeShowScript> script;
    bool expected;
  };
  const std::vector<Case> cases{
      {"watched", true, FakeShowScript::Watched(0.2), true},
      {"reward after hidden", true, FakeShowScript::RewardAfterHidden(0.2), false},
      {"left early", true, FakeShowScript::LeftEarly(0.2), false},
      {"display failed", true, FakeShowScript::Failed(), false},
      {"not loaded", false, std::nullopt, false},
  };
  for (const Case& c : cases) {
    answers.clear();
    ads->SetReady(AdFormat::Rewarded, MediationManager::REWARDED_ID(), c.ready);
    if (c.script) ads->ScriptShow(MediationManager::REWARDED_ID(), *c.script);
    const std::int64_t asked = engine::Time::FrameCount();
    hub->ShowRewarded(Recorder());
    EXPECT_TRUE(answers.empty()) << c.name << ": never inside the call";
    host.Advance(2.f);
    ASSERT_EQ(answers.size(), 1u) << c.name;
    EXPECT_EQ(answers[0].value, c.expected) << c.name;
    EXPECT_GT(answers[0].frame, asked) << c.name;
  }
}

TEST_F(MediationShowTest, SecondRewardedRequestWhileOneShowsIsRefusedAndTheFirstStillAnswered) {
  ads->SetReady(AdFormat::Rewarded, MediationManager::REWARDED_ID(), true);
  ads->ScriptShow(MediationManager::REWARDED_ID(), FakeShowScript::Watched(0.5));
  std::vector<bool> first, second;
  hub->ShowRewarded([&](bool v) { first.push_back(v); });
  host.Step();
  hub->ShowRewarded([&](bool v) { second.push_back(v); });
  host.Advance(2.f);
  EXPECT_EQ(first, std::vector<bool>{true});
  EXPECT_EQ(second, std::vector<bool>{false});
}

TEST_F(MediationShowTest, InterstitialAnswersTrueWhenClosedFalseWhenNotShown) {
  ads->SetReady(AdFormat::Interstitial, MediationManager::INTERSTITIAL_ID(), true);
  hub->ShowInterstitials(true, Recorder());
  host.Advance(2.f);
  hub->ShowInterstitials(true, Recorder());
  host.Advance(0.1f);
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_TRUE(answers[0].value);
  EXPECT_FALSE(answers[1].value) << "the shown ad was used up";
  hub->ShowInterstitials(true, nullptr);
  host.Advance(0.1f);
}

TEST_F(MediationShowTest, NoAnswerReachesADestroyedHub) {
  ads->SetReady(AdFormat::Rewarded, MediationManager::REWARDED_ID(), true);
  ads->ScriptShow(MediationManager::REWARDED_ID(), FakeShowScript::Watched(0.2));
  hub->ShowRewarded(Recorder());
  engine::Object::Destroy(hub->gameObject());
  host.Step();
  ASSERT_TRUE(answers.empty());
  host.Advance(2.f);
  EXPECT_TRUE(answers.empty());
}

}  // namespace
