#include <gtest/gtest.h>

#include <string>

#include "engine/core/Time.h"
#include "game/core/Configs/Scenes.h"
#include "game/ui/Manager/HomeUI.h"
#include "game/ui/Manager/UIManager.h"
#include "game/ui/Popups/ContinuePopup.h"
#include "game/ui/Popups/LosePopup.h"
#include "sdk/Mediation/MediationManager.h"
#include "tests/support/FlowFixture.h"

namespace {

using VelmoraSDK::MediationManager;

// The whole game over the local stand-ins, with every ad filling and staying up three seconds.
class AdSuspensionFlowTest : public FlowFixture {
 protected:
  void PrepareDataDir() override {
    WriteDataFile("remote_config.json", R"({"hien_qc": "true", "enable_inter_lose": "true", "ads_interval": "0",
        "level_show_inter": "0"})");
    testsupport::WriteTestServices(dataDir_,
                                   {{"ad_fill_rate", 1.0}, {"ad_watch_seconds", 3.0}, {"consent_answer", "accept"}});
  }
  template <typename T>
  static T* Shown() {
    T* popup = engine::FindFirstObjectOfType<T>();
    return popup && popup->gameObject()->ActiveInHierarchy() ? popup : nullptr;
  }
  void Tap(const std::string& path) { ASSERT_TRUE(TapUI(path)) << path << " is not shown"; }
};

// A phone suspends the game behind a full-screen ad. Retry after a lost level asks for an
// interstitial; the retried level must not load, let alone play, behind it.
TEST_F(AdSuspensionFlowTest, NothingOfTheRetriedLevelLoadsOrPlaysBehindTheInterstitial) {
  ASSERT_TRUE(RunUntil([] { return MediationManager::IsInitialize(); }, 20.f)) << "mediation never started";
  MediationManager* hub = MediationManager::Instance();
  UserData::SetCurrentLevel(3);
  UserData::SetTutorialStep(2);
  ASSERT_TRUE(RunUntil([] { return InScene(Configs::SCENE_INDEX::HOME) && HomeUI::Instance(); }, 10.f));
  Step(2);
  HomeUI::Instance()->OnClickPlay();
  ASSERT_TRUE(RunUntil([] { return RunningLevel() != nullptr && UIManager::Instance()->IsDoneLoad(); }, 10.f));
  ASSERT_TRUE(RunUntil([hub] { return hub->CheckIntersCondition(false); }, 10.f));
  Step(90);

  RunningLevel()->FreezeDragon(true, false);
  EventManager::EmitEvent(EventManager::EVENT_TYPE::WIN_LOSE, false);
  ASSERT_TRUE(RunUntil([] { return Shown<ContinuePopup>() && !Shown<ContinuePopup>()->IsClick(); }, 5.f));
  Tap("ContinuePopup/Panel/NoThanks");
  ASSERT_TRUE(
      RunUntil([] { return Shown<LosePopup>() && !Shown<LosePopup>()->IsClick() && !Shown<ContinuePopup>(); }, 5.f));
  Host().ClearLogs();
  Tap("LosePopup/Panel/Retry");

  // Frame by frame from the ad's display to its close: the level in place stays as it was (no
  // load, no play) and the game's clock stands still.
  ASSERT_TRUE(RunUntil([this] { return Host().HasLog("INTER Displayed"); }, 5.f)) << "no interstitial after Retry";
  engine::Ref<LevelController> behind(RunningLevel());
  int framesUnderAd = 0;
  for (; framesUnderAd < 60 * 10 && !Host().HasLog("INTER Hidden"); ++framesUnderAd) {
    const float gameTime = engine::Time::UnscaledTime(), scaled = engine::Time::GetTime();
    Step();
    if (Host().HasLog("INTER Hidden")) break;
    EXPECT_EQ(RunningLevel(), behind.Get()) << "a level loaded behind the ad";
    EXPECT_EQ(engine::Time::UnscaledTime(), gameTime) << "the game's clock ran behind the ad";
    EXPECT_EQ(engine::Time::GetTime(), scaled) << "the level played behind the ad";
    if (HasFailure()) break;
  }
  ASSERT_TRUE(Host().HasLog("INTER Hidden"));
  EXPECT_GT(framesUnderAd, 60 * 2) << "the ad stayed up for its three seconds";
  ASSERT_TRUE(RunUntil([] { return RunningLevel() != nullptr && UIManager::Instance()->IsDoneLoad(); }, 10.f))
      << "the retried level never came after the ad";
  const float resumed = engine::Time::GetTime();
  Step(120);
  EXPECT_GT(engine::Time::GetTime(), resumed + 1.f) << "the retried level plays once the ad is gone";
  EXPECT_EQ(outcomes_.size(), 1u) << "and is not lost behind it";
  EXPECT_EQ(UserData::CurrentLevel(), 3);
}

}  // namespace
