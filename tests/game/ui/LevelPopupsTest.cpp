/*
 * Drives the win, continue, lose, replay, pause and give-up popups through a UI root and checks
 * what each press does to the saved profile, the reset event and the time scale. The fixture puts
 * a scriptable ad service under the ads hub, so a rewarded ad can be made to succeed or fail
 * before the press that asks for it. Tests show a popup through the UI manager, advance the host
 * until its opening is over, call the click handlers directly and read the outcome. Tests that
 * loop over a table keep one fixture for all cases, so a case closes what it left open before the
 * next one starts.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Text.h"
#include "game/ui/Popups/ContinuePopup.h"
#include "game/ui/Popups/GiveUpPopup.h"
#include "game/ui/Popups/LosePopup.h"
#include "game/ui/Popups/PausePopup.h"
#include "game/ui/Popups/RefillPopup.h"
#include "game/ui/Popups/ReplayPopup.h"
#include "game/ui/Popups/RewardAltOfferPopup.h"
#include "game/ui/Popups/WinPopup.h"
#include "sdk/Mediation/MediationManager.h"
#include "sdk/VL_Singleton.h"
#include "tests/game/ui/UIFixture.h"
#include "tests/support/fakes/FakeAdMediation.h"

namespace {

using engine::AdFormat;
using engine::FakeShowScript;
using VelmoraSDK::MediationManager;

// The UI root over the shipped level popups, with the ads hub on the scriptable fake service.
class LevelPopupsTest : public UIFixture {
 protected:
  void SetUp() override {
    UIFixture::SetUp();
    // The fake has to be installed and the hub created first, because the ad unit's id is read
    // from the hub. The unit is marked ready before InitializeMediation, so the hub starts with an
    // ad already available.
    ads_ = &engine::Services::Install(std::make_unique<engine::FakeAdMediation>());
    hub_ = engine::GameObject::Create("Ads")->AddComponent<MediationManager>();
    ads_->SetReady(AdFormat::Rewarded, hub_->REWARDED_ID().at(0), true);
    hub_->InitializeMediation();
    ui_ = MakeUi();
    ASSERT_NE(ui_, nullptr);
    EventManager::OnReset.Add({this, 1}, [this] { ++resets_; });
  }

  // The next rewarded ad: watched to the end, or failed (with the alternative offer switched on).
  void NextRewarded(bool earned) {
    engine::PreferencesStore::Current().SetInt("enable_reward_alt_offer", 1);
    const std::string unit = hub_->REWARDED_ID().at(0);
    // Marked ready again for this ad, so the script applies whether or not an earlier show used
    // the ad up.
    ads_->SetReady(AdFormat::Rewarded, unit, true);
    // A watched ad runs for 0.2 s, which leaves a test room to press again before it ends.
    ads_->ScriptShow(unit, earned ? FakeShowScript::Watched(0.2) : FakeShowScript::Failed());
  }

  template <typename T>
  static T* Shown() {
    // Looks at the first T found and returns it only while it is active in the hierarchy, so null
    // covers both a popup that does not exist and one that is hidden.
    T* popup = engine::FindFirstObjectOfType<T>();
    return popup && popup->gameObject()->ActiveInHierarchy() ? popup : nullptr;
  }

  // The alternative offer opened by a failed ad, retried once its lock has run out.
  void EarnThroughAlternativeOffer() {
    RewardAltOfferPopup* offer = Shown<RewardAltOfferPopup>();
    // A failed ASSERT leaves only this helper; the calling test carries on to its own checks.
    ASSERT_NE(offer, nullptr) << "a failed ad opens the alternative offer";
    host.Advance(RewardAltOfferPopup::TIME_RETRY + 1.f);
    // The script must be in place before OnClickAd starts the show.
    NextRewarded(true);
    offer->OnClickAd();
    host.Advance(1.f);
  }

  // As the win step leaves it: the level moved on, the won level's reward owed.
  WinPopup* OpenWin(int currentLevel) {
    UserData::SetCurrentLevel(currentLevel);
    // OpenWin(3) makes level 3 current and owes the reward of level 2. Collecting the reward
    // brings this value to 0.
    UserData::SetOwedWinRewardLevel(currentLevel - 1);
    ui_->ShowWinPopup();
    WinPopup* popup = Shown<WinPopup>();
    host.Advance(1.f);  // the opening
    return popup;
  }

  // Passing true shows the popup's "Unlock" panel in place of "Plain". The result is null when no
  // popup is shown, so callers check it.
  ContinuePopup* OpenContinue(bool isEnableUnlock = false) {
    ui_->ShowContinuePopup(isEnableUnlock);
    ContinuePopup* popup = Shown<ContinuePopup>();
    host.Advance(1.f);
    return popup;
  }

  static bool ToastSays(const std::string& text) {
    // The whole text has to match; a label that merely contains it does not count.
    for (engine::Text* label : engine::FindObjectsOfType<engine::Text>())
      if (label->GetText() == text) return true;
    return false;
  }

  // Owned by the service registry, which took it over in SetUp; the fixture keeps only its
  // address.
  engine::FakeAdMediation* ads_ = nullptr;
  MediationManager* hub_ = nullptr;
  UIManager* ui_ = nullptr;
  // Raised by the OnReset handler. A test that loops over cases sets it back to 0 itself when it
  // counts per case.
  int resets_ = 0;
};

// Whichever route is taken, the reward is paid once: CURRENT_COIN for a plain claim, X2_COIN for
// both double routes, and CURRENT_BALL orbs in each case. Extra presses are made during the ad and
// after the collection, the two moments when a second payment could slip in.
TEST_F(LevelPopupsTest, WinRewardIsPaidOnceThroughEveryRoute) {
  enum class Route { Claim, DoubleWatched, DoubleFailedThenOffer };
  struct Case {
    const char* name;
    Route route;
    int coins;
  };
  const Case cases[] = {
      {"claim", Route::Claim, WinPopup::CURRENT_COIN},
      {"double claim, ad watched", Route::DoubleWatched, WinPopup::X2_COIN},
      {"double claim, ad failed, then the alternative offer's ad", Route::DoubleFailedThenOffer, WinPopup::X2_COIN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both balances start at zero, so what is read at the end is exactly what this case paid.
    UserData::SetCoin(0);
    UserData::SetDragonOrb(0);
    UserData::SetTimeRewardAltOffer("");
    WinPopup* popup = OpenWin(3);
    ASSERT_NE(popup, nullptr);
    // IsClick is the popup's press guard: false while it accepts a press, true once it has acted
    // on one.
    ASSERT_FALSE(popup->IsClick());
    switch (c.route) {
      case Route::Claim: popup->OnClickClaim(false); break;
      case Route::DoubleWatched:
        NextRewarded(true);
        popup->OnClickClaim(true);
        popup->OnClickClaim(false);  // during the ad
        host.Advance(1.f);
        break;
      case Route::DoubleFailedThenOffer:
        NextRewarded(false);
        popup->OnClickClaim(true);
        host.Advance(0.5f);
        EXPECT_EQ(UserData::Coin(), 0) << "a failed ad pays nothing";
        EXPECT_FALSE(popup->IsClick()) << "and hands the buttons back";
        EarnThroughAlternativeOffer();
        break;
    }
    // Presses while the popup moves on pay nothing more.
    popup->OnClickClaim(false);
    popup->OnClickClaim(true);
    host.Advance(0.5f);
    EXPECT_EQ(UserData::Coin(), c.coins);
    EXPECT_EQ(UserData::DragonOrb(), WinPopup::CURRENT_BALL);
    EXPECT_EQ(UserData::OwedWinRewardLevel(), 0) << "nothing is owed once collected";
    // Collecting does not close the popup at once; it waits MOVE_ON_DELAY, and the extra second
    // covers the closing itself.
    host.Advance(WinPopup::MOVE_ON_DELAY + 1.f);
    EXPECT_FALSE(Shown<WinPopup>()) << "the popup moved on";
    // An offer still on screen is dismissed, so no later case can find it through Shown.
    if (RewardAltOfferPopup* offer = Shown<RewardAltOfferPopup>()) offer->OnClickClose();
    host.Advance(1.f);
  }
}

// Showing the popup raises the reset event at once, while its buttons wait for the opening: a
// press with no time advanced leaves 200 coins, and the same press a second later pays.
TEST_F(LevelPopupsTest, WinPopupEndsTheLevelsEffectsAndWaitsForItsOpening) {
  UserData::SetCoin(200);
  // Set up by hand because OpenWin would advance past the opening that this test presses in.
  UserData::SetCurrentLevel(4);
  UserData::SetOwedWinRewardLevel(3);
  ui_->ShowWinPopup();
  EXPECT_EQ(resets_, 1);
  WinPopup* popup = Shown<WinPopup>();
  ASSERT_NE(popup, nullptr);
  popup->OnClickClaim(false);
  EXPECT_EQ(UserData::Coin(), 200) << "a press during the opening is ignored";
  host.Advance(1.f);
  popup->OnClickClaim(false);
  EXPECT_EQ(UserData::Coin(), 200 + WinPopup::CURRENT_COIN);
}

// "win_layout_lv1" shapes only the popup after the first level, which it recognises by the level
// counter having already moved on to 2.
TEST_F(LevelPopupsTest, FirstWinLayoutFollowsTheRemoteSetting) {
  struct Case {
    int layout;
    int currentLevel;
    bool reversed;
    bool doubleShown;
  };
  // At level 2, layout 1 reverses the button row and keeps the double claim, while layout 2
  // reverses it and hides the double claim. The last two rows use layouts 2 and 1 at levels 3 and
  // 5, where the usual arrangement must come back.
  const Case cases[] = {
      {0, 2, false, true}, {1, 2, true, true}, {2, 2, true, false}, {2, 3, false, true}, {1, 5, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "layout " << c.layout << ", level " << c.currentLevel);
    engine::PreferencesStore::Current().SetInt("win_layout_lv1", c.layout);
    WinPopup* popup = OpenWin(c.currentLevel);
    ASSERT_NE(popup, nullptr);
    const engine::Transform* buttons = popup->transform()->Find("Panel/Buttons");
    EXPECT_EQ(buttons->gameObject()->GetComponent<engine::HorizontalLayoutGroup>()->ReverseArrangement(), c.reversed);
    EXPECT_EQ(buttons->Find("ClaimX2")->gameObject()->ActiveSelf(), c.doubleShown);
    // Claiming makes the popup move on, so the next case opens it afresh under its own setting.
    popup->OnClickClaim(false);
    host.Advance(WinPopup::MOVE_ON_DELAY + 1.f);
  }
}

TEST_F(LevelPopupsTest, ReviveCostsExactlyItsPriceAndTooFewCoinsKeepThePopupUsable) {
  struct Case {
    int coins;
    bool revived;
    int left;
  };
  // The price is 200, so 200 coins revive and leave 0, 199 are refused and stay whole, and 1000
  // leave 800. The first two cases sit on either side of the limit.
  for (const Case c : {Case{200, true, 0}, Case{199, false, 199}, Case{1000, true, 800}}) {
    SCOPED_TRACE(c.coins);
    UserData::SetCoin(c.coins);
    ContinuePopup* popup = OpenContinue();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->transform()->Find("Panel/Coin/Label")->gameObject()->GetComponent<engine::Text>()->GetText(),
              "200");
    popup->OnClickUnLockCoin();
    host.Advance(1.f);
    EXPECT_EQ(UserData::Coin(), c.left);
    // A popup that is gone means the revive went through; one still shown means it was refused.
    EXPECT_EQ(Shown<ContinuePopup>() == nullptr, c.revived);
    if (!c.revived) {
      EXPECT_TRUE(ToastSays("Not Enough Coin!"));
      EXPECT_FALSE(popup->IsClick());
      popup->OnClickClose();
      host.Advance(1.f);
    }
    // Declining the revive opens the lose popup, which has to go before the next case starts.
    if (LosePopup* lose = Shown<LosePopup>()) lose->OnClickHome();
    host.Advance(1.f);
  }
}

// A failed ad has to leave the popup open with its guard released. The ad behind the alternative
// offer then revives, and the coin press that follows must be ignored.
TEST_F(LevelPopupsTest, FailedReviveAdRevivesOnceThroughTheAlternativeOffer) {
  UserData::SetCoin(500);
  ContinuePopup* popup = OpenContinue(true);
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->transform()->Find("Panel/Unlock")->gameObject()->ActiveSelf());
  EXPECT_FALSE(popup->transform()->Find("Panel/Plain")->gameObject()->ActiveSelf());
  NextRewarded(false);
  popup->OnClickUnLockFree();
  host.Advance(0.5f);
  EXPECT_TRUE(Shown<ContinuePopup>()) << "a failed ad revives nothing";
  EXPECT_FALSE(popup->IsClick());
  EarnThroughAlternativeOffer();
  popup->OnClickUnLockCoin();  // the popup is on its way out: no second revive
  host.Advance(1.f);
  EXPECT_FALSE(Shown<ContinuePopup>());
  // 500 covers the price of 200, so an accepted coin press would show up here as 300.
  EXPECT_EQ(UserData::Coin(), 500);
}

// The lose popup appears within the press itself, while the continue popup still plays its close,
// so for a while both are shown.
TEST_F(LevelPopupsTest, DeclinedReviveOpensTheLosePopupBeforeClosing) {
  ContinuePopup* popup = OpenContinue();
  ASSERT_NE(popup, nullptr);
  popup->OnClickClose();
  EXPECT_TRUE(Shown<LosePopup>());
  EXPECT_TRUE(Shown<ContinuePopup>()) << "the continue popup is still closing";
  host.Advance(1.f);
  EXPECT_FALSE(Shown<ContinuePopup>());
  // Losing raises no reset; a retry from the lose popup does.
  EXPECT_EQ(resets_, 0);
}

// A retry or replay costs a heart unless infinite hearts run; with none left the refill popup
// opens and the popup stays usable.
TEST_F(LevelPopupsTest, RetryAndReplayFollowTheHeartRule) {
  struct Case {
    const char* name;
    bool replay;
    int hearts;
    bool infinite;
    bool goesAhead;
    int heartsAfter;
  };
  // A retry with 3 hearts leaves 2 and a replay with 1 leaves 0. Infinite hearts leave the count
  // alone: 2 stays 2, and even 0 goes ahead.
  const Case cases[] = {
      {"retry, 3 hearts", false, 3, false, true, 2},  {"retry, no heart", false, 0, false, false, 0},
      {"retry, infinite", false, 0, true, true, 0},   {"replay, 1 heart", true, 1, false, true, 0},
      {"replay, no heart", true, 0, false, false, 0}, {"replay, infinite", true, 2, true, true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UserData::SetHeart(c.hearts);
    UserData::SetIsInfinityHeart(c.infinite);
    resets_ = 0;
    // The base pointer lets the checks after the two branches serve either popup.
    Popup* popup = nullptr;
    if (c.replay) {
      ui_->ShowReplayPopup();
      host.Advance(1.f);
      ReplayPopup* replay = Shown<ReplayPopup>();
      ASSERT_NE(replay, nullptr);
      replay->OnClickReplay();
      popup = replay;
      EXPECT_EQ(replay->IsClick(), c.goesAhead) << "a refused replay hands the buttons back";
    } else {
      ui_->ShowLosePopup();
      host.Advance(1.f);
      LosePopup* lose = Shown<LosePopup>();
      ASSERT_NE(lose, nullptr);
      lose->OnClickRetry();
      popup = lose;
      EXPECT_EQ(lose->IsClick(), c.goesAhead) << "a refused retry hands the buttons back";
    }
    EXPECT_EQ(UserData::Heart(), c.heartsAfter);
    EXPECT_EQ(resets_, c.goesAhead ? 1 : 0);
    EXPECT_EQ(Shown<RefillPopup>() != nullptr, !c.goesAhead);
    host.Advance(1.f);
    // A closed popup is deactivated, and its pointer is still read here to see that.
    EXPECT_EQ(popup->gameObject()->ActiveSelf(), !c.goesAhead);
    if (RefillPopup* refill = Shown<RefillPopup>()) refill->OnClose();
    // Only a refused popup is still active here. It is closed after the refill popup, so the next
    // case starts with neither on screen.
    if (popup->gameObject()->ActiveSelf()) popup->OnClickHide(true, nullptr);
    host.Advance(1.f);
  }
}

// The time scale drops to 0 with the pause popup, stays there through the give-up confirmation and
// returns to 1 once the player chooses to go on. The second pass takes the same path but confirms.
TEST_F(LevelPopupsTest, PauseStopsTheGameAndHomeAsksToGiveUpFirst) {
  ui_->ShowPausePopup();
  // Read before any time has passed: the show itself stops the game. The popups still open and
  // close afterwards, although the scale is 0.
  EXPECT_EQ(engine::Time::TimeScale(), 0.f);
  host.Advance(1.f);
  PausePopup* pause = Shown<PausePopup>();
  ASSERT_NE(pause, nullptr);
  pause->OnClickHome();
  host.Advance(1.f);
  GiveUpPopup* giveUp = Shown<GiveUpPopup>();
  ASSERT_NE(giveUp, nullptr);
  EXPECT_EQ(engine::Time::TimeScale(), 0.f) << "the confirmation holds the pause";
  EXPECT_EQ(resets_, 0);
  giveUp->OnClickContinue();
  host.Advance(1.f);
  EXPECT_FALSE(Shown<GiveUpPopup>());
  EXPECT_EQ(resets_, 0) << "playing on gives nothing up";
  EXPECT_EQ(engine::Time::TimeScale(), 1.f);

  ui_->ShowPausePopup();
  host.Advance(1.f);
  Shown<PausePopup>()->OnClickHome();
  host.Advance(1.f);
  Shown<GiveUpPopup>()->OnClickGiveUp();
  // The first pass left the count at 0, so this one reset comes from the confirmation.
  EXPECT_EQ(resets_, 1);
}

TEST_F(LevelPopupsTest, GiveUpWithoutAStepOnlyCloses) {
  // A null step is accepted: confirming then simply closes the popup, and pressing twice does no
  // harm.
  ui_->ShowGiveUpPopup(nullptr);
  host.Advance(1.f);
  GiveUpPopup* giveUp = Shown<GiveUpPopup>();
  ASSERT_NE(giveUp, nullptr);
  giveUp->OnClickGiveUp();
  giveUp->OnClickGiveUp();
  host.Advance(1.f);
  EXPECT_FALSE(Shown<GiveUpPopup>());

  int ran = 0;
  ui_->ShowGiveUpPopup([&ran] { ++ran; });
  host.Advance(1.f);
  Shown<GiveUpPopup>()->OnClickGiveUp();
  // The popup is still found because no time has passed for it to close; the repeated press must
  // not run the step again.
  Shown<GiveUpPopup>()->OnClickGiveUp();
  EXPECT_EQ(ran, 1);
}

}  // namespace
