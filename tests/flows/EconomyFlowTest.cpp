/*
 * Plays through the purchases and settings of the home screen and the level by tapping interface
 * objects found by path. A test writes a profile, relaunches the app on it, taps its way through
 * the popups and compares the stored user data with what the screen shows. The ad service and the
 * vibrator are fakes, so an ad can be made to fail and vibrations can be counted. The level tests
 * build on the same start and go on from the home screen into a running level.
 */
#include "tests/support/FlowFixture.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/ui/Text.h"
#include "game/core/Configs/Boosters.h"
#include "game/core/Configs/Economy.h"
#include "game/core/Configs/Scenes.h"
#include "game/gameplay/Booster/BoosterHud.h"
#include "game/gameplay/CannonSlot.h"
#include "game/ui/Manager/HomeUI.h"
#include "game/ui/Manager/UIManager.h"
#include "game/ui/Popups/DailyRewardPopup.h"
#include "game/ui/Popups/GetMoreBoosterPopup.h"
#include "game/ui/Popups/RefillPopup.h"
#include "game/ui/Popups/RewardAltOfferPopup.h"
#include "game/ui/Popups/SettingPopup.h"
#include "game/ui/Popups/ShopPopup.h"
#include "game/ui/Popups/UnlockSlotPopup.h"
#include "game/ui/UIElement/LoadingScreen.h"
#include "game/ui/UIElement/Toast.h"
#include "sdk/Mediation/MediationManager.h"
#include "tests/support/fakes/FakeAdMediation.h"
#include "tests/support/fakes/FakeVibrator.h"

namespace {

using Scene = Configs::SCENE_INDEX;

// The home screen and the level with their economy popups, driven by taps, over the shipped scenes
// and a scriptable ad service.
class EconomyFlowTest : public FlowFixture {
 protected:
  // The first configured rewarded unit. at() throws if the list is empty, so a missing setting
  // does not go unnoticed.
  static std::string RewardedUnit() { return engine::Services::Settings().adUnits.rewarded.at(0); }

  void InstallServices() override {
    // Install takes ownership and returns a reference. The pointers kept here only observe the
    // fakes.
    ads_ = &engine::Services::Install(std::make_unique<engine::FakeAdMediation>());
    // A rewarded ad is ready from the start, so a test that wants a failure has to script one.
    ads_->SetReady(engine::AdFormat::Rewarded, RewardedUnit(), true);
    vibrator_ = &engine::Services::Install(std::make_unique<engine::FakeVibrator>());
  }

  // Writes the profile, restarts the app on it and waits for the home screen to be usable. The
  // daily popup has already opened by itself today, so it stays shut.
  void StartHomeWith(const std::function<void()>& profile) {
    // Set before the profile runs, so a test can still override it.
    UserData::SetTimeNotifyDaily(engine::Clock::UtcNow().Date().Format());
    profile();
    // The profile is written while the old world is up, then the app starts again on the saved
    // data. The home screen is thus built from these values and not patched afterwards.
    TearDownWorldKeepingData();
    Launch();
    ASSERT_TRUE(
        RunUntil([] { return InScene(Scene::HOME) && HomeUI::Instance() && Ui() && Ui()->IsDoneLoad(); }, 10.f));
    Step(30);
  }

  static UIManager* Ui() { return Singleton<UIManager>::Instance(); }
  // Looks at the first object of the type and gives null if it is inactive, so a popup that exists
  // but is closed counts as not shown.
  template <typename T>
  static T* Shown() {
    T* popup = engine::FindFirstObjectOfType<T>();
    return popup && popup->gameObject()->ActiveInHierarchy() ? popup : nullptr;
  }
  // Taps, then lets the popup animations of the tap end.
  void Tap(const std::string& path) {
    // A failed ASSERT leaves only this helper. The calling test goes on, so tests check the
    // resulting popup or value themselves.
    ASSERT_TRUE(TapUI(path)) << path << " is not shown";
    Step(30);
  }
  static bool Shows(const std::string& path) { return FindShown(path) != nullptr; }
  // The part before the first slash is looked up among the active objects, the rest as a path
  // below it: "HeartBar/Count" finds HeartBar, then its child Count. Gives null if a part is
  // missing or the object found is hidden, also when it is hidden through a parent.
  static engine::GameObject* FindShown(const std::string& path) {
    const std::size_t slash = path.find('/');
    engine::GameObject* object = FindActive(path.substr(0, slash));
    if (!object || slash == std::string::npos) return object;
    engine::Transform* below = object->transform()->Find(path.substr(slash + 1));
    return below && below->gameObject()->ActiveInHierarchy() ? below->gameObject() : nullptr;
  }
  // With several toasts the last one found wins; without any the text is empty.
  static std::string LastToast() {
    std::string text;
    for (Toast* toast : engine::FindObjectsOfType<Toast>())
      if (auto* label = toast->gameObject()->GetComponentInChildren<engine::Text>()) text = label->GetText();
    return text;
  }

  // Button sounds still playing on the sound manager's effect source.
  static int EffectsPlaying() {
    engine::GameObject* source = FindActive("SoundAudio");
    return source ? source->GetComponent<engine::AudioSource>()->PlayingOneShots() : -1;
  }

  engine::FakeAdMediation* ads_ = nullptr;
  engine::FakeVibrator* vibrator_ = nullptr;
};

TEST_F(EconomyFlowTest, NoHeartLeftPlayOpensTheRefillWhoseCoinsRefillAndTheLevelStarts) {
  StartHomeWith([] {
    UserData::SetCurrentLevel(3);
    UserData::SetCoin(250);
    UserData::SetHeart(0);
    // The countdown began 600 seconds ago. The heart count is still 0 after the tap below, so this
    // much waiting has not earned one.
    UserData::SetTimHeartCountdown(engine::Clock::UtcNow().AddSeconds(-600).Format());
  });
  Tap("PlayButton");
  ASSERT_NE(Shown<RefillPopup>(), nullptr) << "no heart left: the refill popup instead of the level";
  EXPECT_EQ(UserData::Heart(), 0);
  // The refused press must not leave the play button marked as clicked, since it is pressed again
  // later in this test.
  EXPECT_FALSE(HomeUI::Instance()->IsClickPlay());
  EXPECT_EQ(FindShown("RefillPopup/Panel/Content/HeartBack/Hearts")->GetComponent<engine::Text>()->GetText(), "0");
  MaybeScreenshot("refill_popup");

  Tap("RefillPopup/Panel/Content/BuyCoinButton");
  // The refill costs 200 of the 250 coins and fills the hearts to the maximum at once.
  EXPECT_EQ(UserData::Coin(), 50);
  EXPECT_EQ(UserData::Heart(), Configs::HEART_MAX);
  EXPECT_EQ(Shown<RefillPopup>(), nullptr);
  EXPECT_EQ(FindShown("HeartBar/Count")->GetComponent<engine::Text>()->GetText(), "Full");

  Tap("PlayButton");
  // Entering the level takes one heart, already when Play is pressed and before the level is
  // ready.
  EXPECT_EQ(UserData::Heart(), Configs::HEART_MAX - 1);
  ASSERT_TRUE(RunUntil([] { return RunningLevel() != nullptr; }, 10.f)) << "the level never became ready";
}

TEST_F(EconomyFlowTest, ShopSellsABoosterForCoinsAndTheLevelSeesTheStock) {
  StartHomeWith([] {
    UserData::SetCurrentLevel(3);
    UserData::SetCoin(500);
  });
  Tap("ShopButton");
  ASSERT_NE(Shown<ShopPopup>(), nullptr);
  // The shop hides the first two top bars and leaves the last two. Closing it must restore what
  // the screen underneath wants, which is checked for the home screen and then for the daily
  // popup.
  for (int bar : {0, 1}) EXPECT_FALSE(Ui()->TopBar(bar)->ActiveSelf()) << "bar " << bar;
  for (int bar : {2, 3}) EXPECT_TRUE(Ui()->TopBar(bar)->ActiveSelf()) << "bar " << bar;
  MaybeScreenshot("shop_popup");

  Tap("ShopPopup/Panel/Content/List/Row_SORT/BuyButton");
  // The booster costs 160: 500 - 160 = 340.
  EXPECT_EQ(UserData::Coin(), 340);
  EXPECT_EQ(UserData::SortTool(), 1);
  EXPECT_EQ(LastToast(), "Buy Success SORT");

  Tap("ShopPopup/Panel/Frame/CloseButton");
  EXPECT_EQ(Shown<ShopPopup>(), nullptr);
  for (int bar : {0, 1, 2, 3}) EXPECT_TRUE(Ui()->TopBar(bar)->ActiveSelf()) << "home gets every bar back";

  Ui()->ShowDailyRewardPopup();
  Step(30);
  // Called directly, because the daily popup lies over the home screen's own button.
  HomeUI::Instance()->OnClickShop();  // from under the daily popup
  Step(30);
  Tap("ShopPopup/Panel/Frame/CloseButton");
  // Back on the daily popup only bar 3 may show. Returning to the home screen's set of four would
  // be wrong here.
  for (int bar : {0, 1, 2, 3}) EXPECT_EQ(Ui()->TopBar(bar)->ActiveSelf(), bar == 3) << "what the daily popup wants";
  Ui()->DailyPopup()->OnClose();
  Step(30);

  Tap("PlayButton");
  ASSERT_TRUE(RunUntil([] { return RunningLevel() != nullptr; }, 10.f));
  EXPECT_EQ(UserData::SortTool(), 1) << "the bought booster waits in the stock the level reads";
}

TEST_F(EconomyFlowTest, SettingsTogglesPersistAcrossARestart) {
  StartHomeWith([] {
    UserData::SetCurrentLevel(3);
    UserData::SetIsMusic(true);
    UserData::SetIsSound(true);
    UserData::SetIsVibrate(true);
  });
  Tap("SettingsBar");
  ASSERT_NE(Shown<SettingPopup>(), nullptr);
  MaybeScreenshot("settings_popup");
  const std::string rows = "SettingPopup/Panel/Content/";
  EXPECT_TRUE(Shows(rows + "MusicRow/On"));
  Tap(rows + "MusicRow");
  // Music and vibration are switched while sound is left alone, so a row that changed its
  // neighbour's setting would be noticed.
  Tap(rows + "VibrationRow");
  EXPECT_FALSE(UserData::IsMusic());
  EXPECT_TRUE(UserData::IsSound());
  EXPECT_FALSE(UserData::IsVibrate());
  EXPECT_TRUE(Shows(rows + "MusicRow/Off"));
  EXPECT_FALSE(Shows(rows + "MusicRow/On"));
  Tap("SettingPopup/Panel/Frame/CloseButton");
  EXPECT_EQ(Shown<SettingPopup>(), nullptr);

  // An empty profile: the values checked next can only come from what was saved before the
  // restart.
  StartHomeWith([] {});
  EXPECT_FALSE(UserData::IsMusic());
  EXPECT_TRUE(UserData::IsSound());
  EXPECT_FALSE(UserData::IsVibrate());
  Tap("SettingsBar");
  EXPECT_TRUE(Shows(rows + "MusicRow/Off"));
  EXPECT_TRUE(Shows(rows + "SoundRow/On"));
  EXPECT_TRUE(Shows(rows + "VibrationRow/Off"));
}

TEST_F(EconomyFlowTest, SettingRowsApplyTheNewValueBeforeTheirClickSound) {
  StartHomeWith([] {
    UserData::SetCurrentLevel(3);
    UserData::SetIsMusic(true);
    UserData::SetIsSound(true);
    UserData::SetIsVibrate(false);
  });
  Tap("SettingsBar");
  const std::string rows = "SettingPopup/Panel/Content/";
  ASSERT_NE(Shown<SettingPopup>(), nullptr);
  // Lets the sound of opening the popup run out, so the count after the next tap belongs to that
  // tap alone.
  Step(120);
  ASSERT_EQ(EffectsPlaying(), 0);

  // TapUI is used without the 30 frames that Tap adds, as the click sound has to be counted while
  // it is still playing.
  ASSERT_TRUE(TapUI(rows + "MusicRow"));
  EXPECT_EQ(EffectsPlaying(), 1) << "sound on: the row clicks";
  EXPECT_FALSE(FindActive("MusicAudio")->GetComponent<engine::AudioSource>()->IsPlaying()) << "the music stopped";
  Step(120);
  ASSERT_TRUE(TapUI(rows + "SoundRow"));
  EXPECT_FALSE(UserData::IsSound());
  // The order shows here: had the click been played before the setting changed, one sound would
  // still be counted.
  EXPECT_EQ(EffectsPlaying(), 0) << "sound turned off before the click was asked for";

  Tap(rows + "VibrationRow");
  EXPECT_TRUE(UserData::IsVibrate());
  Tap(rows + "VibrationRow");
  EXPECT_FALSE(UserData::IsVibrate());
  // Stops the test unless there are two calls, which keeps the index 1 below in range.
  ASSERT_EQ(vibrator_->Calls().Count("Vibrate"), 2) << "each press vibrates, whatever the new value";
  EXPECT_EQ(vibrator_->Calls().Of("Vibrate")[1].args, std::vector<std::string>{"50"});
}

TEST_F(EconomyFlowTest, FailedRefillAdOffersARetryOverThePopup) {
  StartHomeWith([] {
    UserData::SetCurrentLevel(3);
    UserData::SetHeart(0);
  });
  // The start-up fetch found no remote document; the offer's switch is turned on by hand.
  engine::PreferencesStore::Current().SetInt("enable_reward_alt_offer", 1);
  Tap("PlayButton");
  ASSERT_NE(Shown<RefillPopup>(), nullptr);
  // Scripted before the tap, because the button asks for the ad at once.
  ads_->ScriptShow(RewardedUnit(), engine::FakeShowScript::Failed());
  Tap("RefillPopup/Panel/Content/FreeButton");
  RewardAltOfferPopup* offer = Shown<RewardAltOfferPopup>();
  ASSERT_NE(offer, nullptr);
  EXPECT_NE(Shown<RefillPopup>(), nullptr) << "the refill popup waits underneath";
  MaybeScreenshot("reward_alt_offer_popup");
  // The offer is closed before the refill popup beneath it. Declining both must not give a heart,
  // which the last check on the hearts confirms.
  Tap("RewardAltOfferPopup/Panel/Frame/CloseButton");
  EXPECT_EQ(Shown<RewardAltOfferPopup>(), nullptr);
  Tap("RefillPopup/Panel/Frame/CloseButton");
  EXPECT_EQ(Shown<RefillPopup>(), nullptr);
  EXPECT_EQ(UserData::Heart(), 0);

  // This part has no expectations; it opens the popup for its screenshot.
  Ui()->ShowRatingPopup();
  Step(30);
  MaybeScreenshot("rating_popup");
}

class LevelEconomyFlowTest : public EconomyFlowTest {
 protected:
  // Goes through the home screen and its Play button instead of loading the level directly. The
  // level counts as ready when it is running, the interface has loaded and the transition has
  // opened; until then a tap might not reach the level.
  void EnterLevel(int level, int coins) {
    StartHomeWith([&] {
      UserData::SetCurrentLevel(level);
      UserData::SetCoin(coins);
      UserData::SetTutorialStep(100);
    });
    Tap("PlayButton");
    ASSERT_TRUE(
        RunUntil([] { return RunningLevel() != nullptr && Ui() && Ui()->IsDoneLoad() && TransitionOpen(); }, 10.f))
        << "the level never became ready";
    Step(30);
  }
  // The first locked slot found, or null if the level has none.
  static CannonSlot* LockedSlot() {
    for (CannonSlot* slot : engine::FindObjectsOfType<CannonSlot>())
      if (slot->IsLocked()) return slot;
    return nullptr;
  }
};

TEST_F(LevelEconomyFlowTest, LockedSlotOpensForCoinsOrForAnAd) {
  // Both ways of paying run in one test. Each pass relaunches the app with 500 coins and needs a
  // locked slot again, so opening one must not carry over.
  for (const bool byAd : {false, true}) {
    SCOPED_TRACE(byAd ? "ad" : "coins");
    EnterLevel(4, 500);
    engine::Ref<CannonSlot> slot(LockedSlot());
    ASSERT_TRUE(slot) << "level 4 has a locked slot";
    // The slot is an object in the level, not an interface element, so it is tapped by its world
    // position.
    TapWorld(slot->transform()->Position());
    Step(30);
    UnlockSlotPopup* popup = Shown<UnlockSlotPopup>();
    ASSERT_NE(popup, nullptr) << "a locked slot pressed opens its unlock offer";
    EXPECT_EQ(popup->Slot(), slot.Get());
    if (!byAd) MaybeScreenshot("unlock_slot_popup");

    Tap(byAd ? "UnlockSlotPopup/Panel/Content/UnlockFreeButton" : "UnlockSlotPopup/Panel/Content/UnlockCoinButton");
    // Waits instead of checking right away, as the popup may close some frames after the tap.
    ASSERT_TRUE(RunUntil([] { return Shown<UnlockSlotPopup>() == nullptr; }, 3.f));
    EXPECT_FALSE(slot->IsLocked());
    // The slot costs 400 coins, 500 - 400 = 100, while the ad leaves the coins untouched.
    EXPECT_EQ(UserData::Coin(), byAd ? 500 : 100);
  }
}

TEST_F(LevelEconomyFlowTest, BoosterBoughtInTheLevelStartsAtOnce) {
  EnterLevel(3, 300);
  ASSERT_EQ(UserData::SortTool(), 0);
  Ui()->ShowGetMoreBoosterPopup(Configs::TYPE_TOOL::SORT);
  Step(30);
  ASSERT_NE(Shown<GetMoreBoosterPopup>(), nullptr);
  MaybeScreenshot("get_more_booster_popup");
  int used = 0;
  // The handlers are static and this one refers to a local variable, so the previous set is put
  // back right after the tap. An ASSERT placed between the two calls could leave the test early
  // and keep a handler to a variable that is gone.
  const auto previous = BoosterHud::SetHandlers({[&used] { ++used; }, nullptr, nullptr});
  Tap("GetMoreBoosterPopup/Panel/Content/BuyCoinButton");
  BoosterHud::SetHandlers(previous);
  // The price is 160, as in the shop: 300 - 160 = 140.
  EXPECT_EQ(UserData::Coin(), 140);
  // The stock went from 0 to 1 with the purchase and back to 0 with the use. The final number
  // alone cannot show that, so the refresh count below has to be at least 2.
  EXPECT_EQ(UserData::SortTool(), 0) << "the bought sort ran at once and took its unit";
  EXPECT_GE(used, 2) << "the HUD counts refreshed when the unit came and when the booster took it";
  EXPECT_EQ(Shown<GetMoreBoosterPopup>(), nullptr);
}

}  // namespace
