/*
 * Runs one long flow through the home scene, where each stage starts from the state the previous
 * one left: start-up, two popups, toast and coins, then the scene transition. Stages advance by
 * stepping frames, so every check reads the state reached after a fixed number of steps.
 */
#include "tests/support/FlowFixture.h"

#include "engine/core/Time.h"
#include "engine/ui/UIImage.h"
#include "game/core/Configs/Economy.h"
#include "game/core/Configs/Scenes.h"
#include "game/ui/Manager/UIManager.h"
#include "game/ui/Popups/Popup.h"
#include "game/ui/UIElement/FlyItem.h"
#include "game/ui/UIElement/LoadingScreen.h"
#include "game/ui/UIElement/SwitchScene.h"
#include "game/ui/UIElement/Toast.h"

namespace {

// The home screen's UI root over a real start-up: loading, stacked pausing popups, a toast and
// coins flying to their counter.
class HomeFlowTest : public FlowFixture {
 protected:
  static UIManager* Ui() { return Singleton<UIManager>::Instance(); }
  static Popup* PopupNamed(const char* name) {
    for (Popup* popup : engine::FindObjectsOfType<Popup>())
      if (popup->gameObject()->Name() == name) return popup;
    return nullptr;
  }
  template <typename T>
  static int CountActive() {
    // Pooled icons still exist after landing, so the zero counts below rely on the search passing
    // over deactivated objects.
    return static_cast<int>(engine::FindObjectsOfType<T>().size());
  }
};

TEST_F(HomeFlowTest, StartUpShowsTheBarOnceThenHomeRunsItsPopupsToastsAndFlyingCoins) {
  // Second level: the first would be sent straight into a level.
  UserData::SetCurrentLevel(2);
  int homeLoads = 0;
  int doneFlips = 0;
  bool wasDone = false;
  bool barSeen = false;
  const engine::Object* lastRoot = nullptr;
  // All 240 steps run even once home is reached, so a second load or a second end of loading would
  // still be counted.
  for (int frame = 0; frame < 60 * 4; ++frame) {
    Step();
    if (InScene(Configs::SCENE_INDEX::HOME) && Ui()) {
      if (lastRoot != Ui()) {
        lastRoot = Ui();
        ++homeLoads;
      }
      LoadingScreen* loading = Ui()->GetLoadingScreen();
      if (loading && loading->gameObject()->ActiveInHierarchy() && loading->LoadingProgress()->FillAmount() > 0.2f) {
        if (!barSeen) MaybeScreenshot("home_loading_bar");
        barSeen = true;
      }
      // Counts changes from false to true, not frames: false, true, true, false, true would give
      // 2.
      if (Ui()->IsDoneLoad() && !wasDone) ++doneFlips;
      wasDone = Ui()->IsDoneLoad();
    }
  }
  ASSERT_TRUE(InScene(Configs::SCENE_INDEX::HOME));
  EXPECT_EQ(homeLoads, 1);
  EXPECT_TRUE(barSeen);
  EXPECT_EQ(doneFlips, 1) << "the loading ends exactly once";
  EXPECT_FALSE(Ui()->GetLoadingScreen()->gameObject()->ActiveSelf());

  UIManager* ui = Ui();
  ui->ShowSettingPopup();
  Step(30);
  ui->ShowRefillPopup();
  Step(30);
  Popup* setting = PopupNamed("SettingPopup");
  Popup* refill = PopupNamed("RefillPopup");
  ASSERT_NE(setting, nullptr);
  ASSERT_NE(refill, nullptr);
  EXPECT_EQ(engine::Time::TimeScale(), 0.f);
  EXPECT_EQ(ui->TimeScaleCount(), 2);
  MaybeScreenshot("home_two_popups");

  // Closing the upper popup takes the count from 2 to 1, so time stays stopped. Its closing must
  // therefore finish within 30 steps at time scale 0.
  refill->OnClose();
  Step(30);
  EXPECT_EQ(engine::Time::TimeScale(), 0.f) << "the lower popup still holds the game";
  EXPECT_FALSE(refill->gameObject()->ActiveSelf());
  setting->OnClose();
  Step(30);
  EXPECT_EQ(engine::Time::TimeScale(), 1.f);
  EXPECT_EQ(ui->TimeScaleCount(), 0);

  ui->ShowToast("Not Enough Coin!");
  ui->ShowFlyItemEffect(Configs::FLY_ITEM_TYPE::COIN, {0, -3, 0}, 6);
  Step(20);
  EXPECT_EQ(CountActive<Toast>(), 1);
  EXPECT_EQ(CountActive<FlyItem>(), 6);
  MaybeScreenshot("home_toast_and_coins");
  Step(100);
  EXPECT_EQ(CountActive<Toast>(), 0);
  EXPECT_EQ(CountActive<FlyItem>(), 0) << "every icon has landed and gone back to the pool";
  // Six were requested, so six must be idle; an icon destroyed on landing would lower this number.
  EXPECT_EQ(ui->IdleFlyItems(), 6);

  ui->ShowSwitchScene(true, true, nullptr);
  Step(15);
  MaybeScreenshot("home_transition_half_closed");
  Step(90);
  EXPECT_FALSE(ui->GetSwitchScene()->gameObject()->ActiveSelf());
}

}  // namespace
