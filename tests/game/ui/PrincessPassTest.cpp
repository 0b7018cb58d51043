/*
 * Plays the princess pass through the launched home scene: a test prepares the profile, opens the
 * popup, presses buttons and compares the stored profile with what is shown. Launch has to come
 * before Open, since the UI manager belongs to the launched world. Expected rewards are read from
 * the same data asset through Tier, so the tests follow its contents instead of fixed tier
 * numbers. Claims are checked on both sides, in the preferences store and on the cell, because a
 * reward must be paid exactly once even if the popup is reopened or the world ends.
 */
#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Configs/Economy.h"
#include "game/core/Configs/PrincessPass.h"
#include "game/core/DataAssets/PrincessPassDataSO.h"
#include "game/ui/Popups/OpenChestPopup.h"
#include "game/ui/Popups/PrincessPassPopup.h"
#include "game/ui/Popups/PrincessPassPurchasePopup.h"
#include "game/ui/UIElement/ButtonPrincessPass.h"
#include "game/ui/UIElement/ContentPrincensPass.h"
#include "game/ui/UIElement/ItemPrincessPass.h"
#include "tests/game/ui/PopupWorld.h"

namespace popuptest {
namespace {

using PassState = Configs::PRINCESS_PASS_STATE;
// In seconds, the unit SeasonEnd adds to the clock.
constexpr std::int64_t HOUR = 3600;

class PrincessPassTest : public PopupWorld {
 protected:
  // The half second lets the opening finish so that buttons can be pressed. Tests also call it
  // again after editing the profile, to have the popup show the new values.
  PrincessPassPopup* Open() {
    UI()->ShowPrincessPassPopup();
    Host().Advance(0.5f);
    return UI()->PrincessPassPopup();
  }
  // True takes in inactive rows as well. The bars test relies on the order of the result: index 4
  // is tier 5.
  static std::vector<ItemPrincessPass*> Rows(PrincessPassPopup* popup) {
    return popup->gameObject()->GetComponentsInChildren<ItemPrincessPass>(true);
  }
  // Matches the row's own tier number rather than its position. Track 0 is the normal track and
  // track 1 the premium one; an unknown tier gives null.
  static ContentPrincensPass* CellOf(PrincessPassPopup* popup, int tier, int track) {
    for (ItemPrincessPass* row : Rows(popup))
      if (row->Tier() == tier) return row->Cell(track);
    return nullptr;
  }
  // Searches under the cell because the same button name occurs in many cells and in the chest
  // popup. False means that the cell is missing or its button cannot be pressed now.
  static bool ClaimByHand(PrincessPassPopup* popup, int tier, int track) {
    ContentPrincensPass* cell = CellOf(popup, tier, track);
    return cell && Press("GetButton", cell->gameObject());
  }
  // Tiers count from 1 and the list from 0, so tier 1 is element 0. The list is loaded once and
  // kept in a static, which keeps the returned reference valid across launches. A tier of 0 or -1
  // makes at() throw, so a search result has to be checked before it is passed in.
  static const PrincessPassDataSO& Tier(int tier) {
    static auto tiers = engine::Resources::LoadData<std::vector<PrincessPassDataSO>>("PrincessPassDataSO");
    return tiers->at(static_cast<std::size_t>(tier - 1));
  }
  // The first tier whose cell on `track` holds a single reward of kind `type`.
  static int SingleTier(int track, Configs::TYPE_REWARD type) {
    // Chests are skipped because claiming one opens another popup. With one reward in the cell,
    // the expected payment is simply that reward's value. The result is -1 when no tier fits.
    for (int tier = 1; tier <= Configs::PRINCESS_PASS_MAX_LEVEL; ++tier) {
      const PrincessPassContent& content = track == 0 ? Tier(tier).NormalContent() : Tier(tier).VipContent();
      if (content.ChestTiers() == Configs::CHEST_TIERS::NONE && content.RewardData().size() == 1 &&
          content.RewardData()[0].TypeReward() == type)
        return tier;
    }
    return -1;
  }
  // Gives the lowest tier with a chest on the track, or -1 when the track has none.
  static int ChestTier(int track) {
    for (int tier = 1; tier <= Configs::PRINCESS_PASS_MAX_LEVEL; ++tier) {
      const PrincessPassContent& content = track == 0 ? Tier(tier).NormalContent() : Tier(tier).VipContent();
      if (content.ChestTiers() != Configs::CHEST_TIERS::NONE) return tier;
    }
    return -1;
  }
  // Produces the text form the profile stores for the season's end. A negative offset puts the end
  // in the past: -HOUR is a season that ended an hour ago.
  static std::string SeasonEnd(std::int64_t fromNow) {
    return engine::DateTime::FromUnixSeconds(engine::Clock::UtcNow().UnixSeconds() + fromNow).Format();
  }
};

TEST_F(PrincessPassTest, TheSeasonStartsWhenThePassFirstShows) {
  Launch([] { UserData::SetCurrentLevel(6); });
  EXPECT_EQ(UserData::GetPrincessPassState(), PassState::ONGOING);
  // The season counts as ongoing before any end is stored; the end is written when the popup first
  // shows.
  EXPECT_EQ(UserData::PrincessPassTime(), "");
  const engine::DateTime now = engine::Clock::UtcNow();
  PrincessPassPopup* popup = Open();
  ASSERT_NE(popup, nullptr);
  const auto end = engine::DateTime::Parse(UserData::PrincessPassTime());
  ASSERT_TRUE(end.has_value());
  // The clock was read before the popup opened, so the 2 s tolerance covers the time in between
  // and the loss of fractions in the stored text.
  EXPECT_NEAR(*end - now, PrincessPassPopup::SEASON_DAYS * 86400.0, 2.0);
  EXPECT_EQ(Rows(popup).size(), static_cast<std::size_t>(Configs::PRINCESS_PASS_MAX_LEVEL));
  EXPECT_EQ(TextOf("TextDays", popup->gameObject()), "21 days");
}

TEST_F(PrincessPassTest, TimeLeftShowsDaysThenTheLastDaysCountdownThenTheEnd) {
  // The day label rounds up: 30 hours are 1.25 days and read "2 days". Below one day the countdown
  // takes its place, and past the end neither is shown.
  struct Case {
    std::int64_t left;
    bool days, timer, ended;
    const char* text;
  } cases[] = {
      {30 * HOUR, true, false, false, "2 days"},
      {23 * HOUR, false, true, false, "23:00:00"},
      {-HOUR, false, false, true, ""},
  };
  Launch();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.left);
    UserData::SetPrincessPassTime(SeasonEnd(c.left));
    PrincessPassPopup* popup = Open();
    EXPECT_EQ(Shown("TextDays", popup->gameObject()), c.days);
    EXPECT_EQ(Shown("Timer", popup->gameObject()), c.timer);
    EXPECT_EQ(Shown("SeasonEnded", popup->gameObject()), c.ended);
    EXPECT_EQ(Shown("SeasonRunning", popup->gameObject()), !c.ended);
    if (c.days) {
      EXPECT_EQ(TextOf("TextDays", popup->gameObject()), c.text);
    }
    if (c.timer) {
      // Compares hours and minutes only, "23:00", since the seconds depend on when the label was
      // last written.
      EXPECT_EQ(TextOf("Timer", popup->gameObject()).substr(0, 5), std::string(c.text).substr(0, 5));
    }
  }
}

TEST_F(PrincessPassTest, TheLastSecondsRunOutIntoTheSeasonEnd) {
  Launch();
  UserData::SetPrincessPassTime(SeasonEnd(2));
  PrincessPassPopup* popup = Open();
  ASSERT_TRUE(Shown("Timer", popup->gameObject()));
  // The popup stays open while the end passes: 0.5 s in Open plus 2.5 s here exceed the 2 s left.
  // It has to switch over without being shown again.
  Host().Advance(2.5f);
  EXPECT_TRUE(Shown("SeasonEnded", popup->gameObject()));
  EXPECT_FALSE(Shown("SeasonRunning", popup->gameObject()));
}

TEST_F(PrincessPassTest, SkipsCostFiveHundredAndStopAtTheLastTier) {
  Launch([] {
    // One tier below the last, with coins for one skip: 600 - 500 leaves 100, and the button goes
    // away at tier 30.
    UserData::SetPrincessPassLevel(29);
    UserData::SetCoin(600);
  });
  PrincessPassPopup* popup = Open();
  ASSERT_TRUE(Press("SkipButton", popup->gameObject()));
  EXPECT_EQ(UserData::PrincessPassLevel(), 30);
  EXPECT_EQ(UserData::Coin(), 100);
  EXPECT_EQ(popup->Level(), 30);
  EXPECT_FALSE(Shown("SkipButton", popup->gameObject()));

  // Back on a low tier, so the 100 coins left are now the only reason for a refusal. The refusal
  // must change neither the level nor the coins.
  UserData::SetPrincessPassLevel(3);
  popup = Open();
  popup->OnClickSkipTiers();
  EXPECT_EQ(Toasts(), std::vector<std::string>{"Not enogh coins"});
  EXPECT_EQ(UserData::PrincessPassLevel(), 3);
  EXPECT_EQ(UserData::Coin(), 100);
}

TEST_F(PrincessPassTest, TheBarsMarkTheReachedTier) {
  Launch([] { UserData::SetPrincessPassLevel(5); });
  PrincessPassPopup* popup = Open();
  auto* progress = static_cast<engine::RectTransform*>(Find("Progress", popup->gameObject())->transform());
  // At level 5 the bar spans two base heights for each of the four tiers below plus one more: 2 *
  // 4 + 1 = 9 base heights.
  EXPECT_FLOAT_EQ(progress->Size().y, 2.f * PrincessPassPopup::BASE_HEIGHT * 4.f + PrincessPassPopup::BASE_HEIGHT);
  engine::Transform* lock = Find("LockBar", popup->gameObject())->transform();
  EXPECT_EQ(lock->GetSiblingIndex(), lock->Parent()->ChildCount() - 1);
  // Rows count from 0, so these are tier 5, just reached, and tier 6, the first one not reached.
  EXPECT_TRUE(Shown("FrameCompleted", Rows(popup)[4]->gameObject()));
  EXPECT_FALSE(Shown("FrameCompleted", Rows(popup)[5]->gameObject()));
}

TEST_F(PrincessPassTest, PremiumCellsNeedThePremiumTrack) {
  Launch([] {
    UserData::SetPrincessPassLevel(3);
    UserData::SetCoin(PrincessPassPurchasePopup::COST_COIN);
  });
  PrincessPassPopup* popup = Open();
  // The first and last reached tiers: reaching a tier opens its normal cell, but the premium cell
  // stays locked until the track is bought.
  for (int tier : {1, 3}) {
    EXPECT_TRUE(Shown("LockMask", CellOf(popup, tier, 1)->gameObject()));
    EXPECT_FALSE(Shown("GetButton", CellOf(popup, tier, 1)->gameObject()));
    EXPECT_TRUE(Shown("GetButton", CellOf(popup, tier, 0)->gameObject()));
  }
  EXPECT_FALSE(Shown("GetButton", CellOf(popup, 4, 0)->gameObject())) << "tier 4 is not reached";

  ASSERT_TRUE(Press("PremiumButton", popup->gameObject()));
  Host().Advance(0.5f);
  // Searched in the whole world, as the purchase popup is not looked for inside the pass popup.
  ASSERT_TRUE(Press("BuyButton", Find("PrincessPassPurchasePopup")));
  Host().Advance(0.5f);
  EXPECT_TRUE(UserData::IsPrincessVipPass());
  EXPECT_EQ(UserData::Coin(), 0);
  // The pass popup was not reopened after the purchase, so it has to update its button and cells
  // while it is showing.
  EXPECT_FALSE(Shown("PremiumButton", popup->gameObject()));
  for (int tier : {1, 2, 3}) {
    EXPECT_FALSE(Shown("LockMask", CellOf(popup, tier, 1)->gameObject()));
    EXPECT_TRUE(Shown("GetButton", CellOf(popup, tier, 1)->gameObject()));
  }
}

TEST_F(PrincessPassTest, TwoQuickPressesOnThePremiumPurchaseChargeOnce) {
  // Enough coins for two purchases, so a second charge would go through if only the balance were
  // checked. A single charge leaves the price plus 10.
  Launch([] { UserData::SetCoin(2 * PrincessPassPurchasePopup::COST_COIN + 10); });
  UI()->ShowPrincessPassPurchasePopup();
  Host().Advance(0.5f);
  auto* purchase = Find("PrincessPassPurchasePopup")->GetComponent<PrincessPassPurchasePopup>();
  // Called directly with no time in between, which bypasses the shown and interactable checks of
  // Press. The popup itself has to ignore the second call.
  purchase->OnClickBuyCoin();
  purchase->OnClickBuyCoin();
  EXPECT_EQ(UserData::Coin(), PrincessPassPurchasePopup::COST_COIN + 10);
  EXPECT_TRUE(UserData::IsPrincessVipPass());
}

TEST_F(PrincessPassTest, ARefusedPurchaseTakesAPressAgain) {
  Launch([] { UserData::SetCoin(PrincessPassPurchasePopup::COST_COIN - 1); });
  UI()->ShowPrincessPassPurchasePopup();
  Host().Advance(0.5f);
  auto* purchase = Find("PrincessPassPurchasePopup")->GetComponent<PrincessPassPurchasePopup>();
  purchase->OnClickBuyCoin();
  EXPECT_EQ(Toasts(), std::vector<std::string>{"Not enough coins"});
  EXPECT_FALSE(UserData::IsPrincessVipPass());
  // The same open popup is used again: whatever stops a second purchase must not stay in force
  // after a refusal.
  UserData::SetCoin(PrincessPassPurchasePopup::COST_COIN);
  purchase->OnClickBuyCoin();
  EXPECT_TRUE(UserData::IsPrincessVipPass());
  EXPECT_EQ(UserData::Coin(), 0);
}

TEST_F(PrincessPassTest, ThePremiumTrackCostsFiveThousandCoinsToTheCoin) {
  struct Case {
    int coins;
    bool bought;
    int coinsAfter;
  } cases[] = {{5000, true, 0}, {4999, false, 4999}, {5001, true, 1}};
  // One coin either side of the price and the price itself, each in a newly launched world so that
  // no toast carries over.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.coins);
    Launch([&c] {
      UserData::SetCoin(c.coins);
      // Every launch in a test opens the same data folder, so without this the track bought in the
      // first case would still be owned in the second.
      UserData::SetIsPrincessVipPass(false);
    });
    UI()->ShowPrincessPassPurchasePopup();
    Host().Advance(0.5f);
    Find("PrincessPassPurchasePopup")->GetComponent<PrincessPassPurchasePopup>()->OnClickBuyCoin();
    EXPECT_EQ(UserData::IsPrincessVipPass(), c.bought);
    EXPECT_EQ(UserData::Coin(), c.coinsAfter);
    EXPECT_EQ(Toasts(), c.bought ? std::vector<std::string>{} : std::vector<std::string>{"Not enough coins"});
  }
}

TEST_F(PrincessPassTest, AClaimedCellIsStoredPaidAndShownClaimed) {
  // Tier data can be read before Launch because SetUp has already set the resource root.
  const int tier = SingleTier(0, Configs::TYPE_REWARD::COIN);
  ASSERT_GT(tier, 0);
  const int coins = Tier(tier).NormalContent().RewardData()[0].Value();
  Launch([tier] {
    UserData::SetPrincessPassLevel(tier);
    // Starting from zero makes the balance equal to what the claim paid.
    UserData::SetCoin(0);
  });
  PrincessPassPopup* popup = Open();
  ASSERT_TRUE(ClaimByHand(popup, tier, 0));
  EXPECT_EQ(UserData::Coin(), coins) << "paid at the claim, before the token flies";
  // The claim is stored per track and tier, with 1 for claimed; for tier 4 of the normal track the
  // key would be PrincessPass_norm_4.
  EXPECT_EQ(engine::PreferencesStore::Current().GetInt("PrincessPass_norm_" + std::to_string(tier), 0), 1);
  ContentPrincensPass* cell = CellOf(popup, tier, 0);
  EXPECT_FALSE(Shown("GetButton", cell->gameObject()));
  EXPECT_TRUE(Shown("IconReceived", cell->gameObject()));
  Host().Advance(3.f);
  EXPECT_EQ(UserData::Coin(), coins) << "the token's collect effect pays nothing more";
  // A repeated collect on a claimed cell must pay nothing, which the balance after reopening
  // confirms.
  cell->OnReceived();
  popup->OnClickClose();
  Host().Advance(0.5f);

  popup = Open();
  EXPECT_TRUE(CellOf(popup, tier, 0)->IsReceived());
  EXPECT_TRUE(Shown("IconReceived", CellOf(popup, tier, 0)->gameObject()));
  EXPECT_EQ(UserData::Coin(), coins);
}

TEST_F(PrincessPassTest, ClaimsSurviveAKillRightAfterThem) {
  const int single = SingleTier(0, Configs::TYPE_REWARD::TOOL_SLIP);
  const int chest = ChestTier(0);
  ASSERT_GT(single, 0);
  ASSERT_GT(chest, 0);
  Launch([&] {
    // The higher of the two tiers, so that both cells are reached and can be claimed.
    UserData::SetPrincessPassLevel(std::max(single, chest));
    UserData::SetCoin(0);
    UserData::SetSlipTool(0);
  });
  PrincessPassPopup* popup = Open();
  ASSERT_TRUE(ClaimByHand(popup, single, 0));
  ASSERT_TRUE(ClaimByHand(popup, chest, 0));
  // No time is advanced between the presses and this call, so payment and claimed marks must
  // already be in the store when each press returns.
  EndWorld();

  // Reopens the same data folder without changing the profile, as a restart after the kill would.
  Launch();
  int coins = 0;
  for (const RewardData& reward : Tier(chest).NormalContent().RewardData())
    if (reward.TypeReward() == Configs::TYPE_REWARD::COIN) coins += reward.Value();
  EXPECT_EQ(UserData::Coin(), coins);
  // A lower bound only, because the chest may hold slip tools too.
  EXPECT_GE(UserData::SlipTool(), Tier(single).NormalContent().RewardData()[0].Value());
  popup = Open();
  EXPECT_TRUE(CellOf(popup, single, 0)->IsReceived());
  EXPECT_TRUE(CellOf(popup, chest, 0)->IsReceived());
}

TEST_F(PrincessPassTest, AChestClaimOpensTheChestWithItsRewardsAlreadyPaid) {
  const int chest = ChestTier(0);
  Launch([chest] {
    UserData::SetPrincessPassLevel(chest);
    UserData::SetCoin(0);
  });
  PrincessPassPopup* popup = Open();
  ASSERT_TRUE(ClaimByHand(popup, chest, 0));
  Host().Advance(0.5f);
  engine::GameObject* chestPopup = Find("OpenChestPopup");
  ASSERT_NE(chestPopup, nullptr);
  ASSERT_TRUE(chestPopup->ActiveSelf());
  // Taken before the chest is opened, so a payment made by OpenButton or GetButton would show as a
  // difference at the end.
  const int paid = UserData::Coin();
  EXPECT_GT(paid, 0);
  ASSERT_TRUE(Press("OpenButton", chestPopup));
  // The Get button can be pressed only after the opening delay; the extra half second gives it
  // time to appear.
  Host().Advance(OpenChestPopup::OPEN_DELAY + 0.5f);
  ASSERT_TRUE(Press("GetButton", chestPopup));
  Host().Advance(OpenChestPopup::CLOSE_DELAY + 0.5f);
  EXPECT_FALSE(chestPopup->ActiveSelf());
  EXPECT_EQ(UserData::Coin(), paid) << "Get only shows what the claim paid";
}

TEST_F(PrincessPassTest, HomeButtonFollowsTheSeasonAndTheUnclaimedTiers) {
  Launch([] { UserData::SetCurrentLevel(3); });
  auto* button = Find("ButtonPrincessPass")->GetComponent<ButtonPrincessPass>();
  ASSERT_NE(button, nullptr);
  // The profile is changed behind the button's back in this test, so each change is followed by an
  // explicit CheckState.
  button->CheckState();
  EXPECT_TRUE(Shown("Locked", button->gameObject()));
  EXPECT_FALSE(Shown("Unlocked", button->gameObject()));
  button->OnClickPrincessPass();
  EXPECT_EQ(Toasts(), std::vector<std::string>{"Unlock at level 5"});

  UserData::SetCurrentLevel(8);
  // Two tiers reached and nothing claimed, with the season already over: rewards still waiting
  // keep the button on screen.
  UserData::SetPrincessPassLevel(2);
  UserData::SetPrincessPassTime(SeasonEnd(-HOUR));
  button->CheckState();
  EXPECT_EQ(button->State(), PassState::EXPIRED);
  EXPECT_TRUE(button->gameObject()->ActiveSelf()) << "an unclaimed reached tier keeps the button";
  EXPECT_TRUE(Shown("Noti", button->gameObject()));
  EXPECT_TRUE(Shown("Unlocked", button->gameObject()));

  // Marks both reached normal tiers as claimed directly in the store. The premium cells stay
  // unclaimed, but that track was not bought, so nothing is left to collect and the button hides.
  engine::PreferencesStore::Current().SetInt("PrincessPass_norm_1", 1);
  engine::PreferencesStore::Current().SetInt("PrincessPass_norm_2", 1);
  button->CheckState();
  EXPECT_FALSE(button->gameObject()->ActiveSelf());
}

}  // namespace
}  // namespace popuptest
