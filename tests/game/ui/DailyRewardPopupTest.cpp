/*
 * Drives the daily reward popup inside a launched game and checks which day it offers, what a
 * claim pays and when the next claim opens. Tests seed UserData in the Launch callback, show the
 * popup through Open, press ClaimButton and read the stocks back. Two saved values steer the
 * popup: the claim count picks the day, and the stored date decides whether that day can be
 * claimed yet. Time moves in two ways: Advance runs frames for animations and delays, while
 * SetUtcNow jumps the calendar.
 */
#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "game/core/Configs/Boosters.h"
#include "game/core/DataAssets/DailyRewardSO.h"
#include "game/ui/Popups/DailyRewardPopup.h"
#include "game/ui/UIElement/DailyRewardItem.h"
#include "tests/game/ui/PopupWorld.h"

namespace popuptest {
namespace {

// In seconds, the unit SetUtcNow takes, so adding a multiple changes the date and keeps the time
// of day.
constexpr std::int64_t DAY = 86400;

class DailyRewardPopupTest : public PopupWorld {
 protected:
  DailyRewardPopup* Open() {
    UI()->ShowDailyRewardPopup();
    Host().Advance(Popup::POP_DURATION + 0.05f);  // buttons take presses once the opening has ended
    return UI()->DailyPopup();
  }
  // Zero-based, while the cells are named from one: Day(0) holds the data behind the cell "Day1".
  // The list is loaded once and shared by the tests, and at() throws on an index outside it.
  static const DailyRewardSO& Day(int index) {
    static auto days = engine::Resources::LoadData<std::vector<DailyRewardSO>>("DailyRewardSO");
    return days->at(static_cast<std::size_t>(index));
  }
  static engine::GameObject* Cell(DailyRewardPopup* popup, int day) {
    return Find("Day" + std::to_string(day), popup->gameObject());
  }
  static std::string Today() { return engine::Clock::UtcNow().Date().Format(); }
};

TEST_F(DailyRewardPopupTest, FirstOpeningOffersDayOneAtOnce) {
  Launch();
  DailyRewardPopup* popup = Open();
  ASSERT_NE(popup, nullptr);
  // With no claim on record the stored date reads as yesterday, so the one-claim-per-day rule is
  // already met on the first opening.
  EXPECT_EQ(UserData::TimeDailyReward(), engine::Clock::UtcNow().Date().AddDays(-1).Format());
  EXPECT_TRUE(Shown("Border", Cell(popup, 1)));
  EXPECT_FALSE(Shown("Mask", Cell(popup, 1)));
  EXPECT_FALSE(Shown("Border", Cell(popup, 2)));
  EXPECT_TRUE(Shown("ClaimButton", popup->gameObject()));
  EXPECT_FALSE(Shown("BackTomorrow", popup->gameObject()));
  EXPECT_EQ(TextOf("DayText", Cell(popup, 1)), Day(0).DayText());
}

TEST_F(DailyRewardPopupTest, OneClaimPerUtcDayAndSkippedDaysLoseNothing) {
  Launch([] { UserData::SetCoin(0); });
  DailyRewardPopup* popup = Open();
  ASSERT_TRUE(Press("ClaimButton", popup->gameObject()));
  EXPECT_EQ(UserData::DailyRewardCount(), 1);
  EXPECT_EQ(UserData::Coin(), Day(0).RewardCoin());
  EXPECT_EQ(UserData::TimeDailyReward(), Today());
  Host().Advance(DailyRewardPopup::CLAIM_CLOSE_DELAY + 0.5f);
  EXPECT_FALSE(popup->gameObject()->ActiveSelf()) << "the claim closes the popup by itself";

  // Later the same UTC day: the next day is highlighted behind the notice, and cannot be claimed.
  Host().SetUtcNow(Host().UtcNow() + 3600);
  popup = Open();
  EXPECT_TRUE(Shown("Mask", Cell(popup, 1)));
  EXPECT_TRUE(Shown("Border", Cell(popup, 2)));
  EXPECT_FALSE(Shown("ClaimButton", popup->gameObject()));
  EXPECT_TRUE(Shown("BackTomorrow", popup->gameObject()));
  // The button is hidden, so the handler is called directly: the refusal has to hold there too,
  // not only in what is shown.
  popup->OnClickClaim();
  EXPECT_EQ(UserData::DailyRewardCount(), 1);
  EXPECT_EQ(UserData::Coin(), Day(0).RewardCoin());

  // Three days away: the second day is due, not the fifth.
  popup->OnClickBack();
  Host().Advance(0.5f);
  Host().SetUtcNow(Host().UtcNow() + 3 * DAY);
  popup = Open();
  ASSERT_TRUE(Shown("ClaimButton", popup->gameObject()));
  // Launch seeded only the coins, so the slip reward is measured as a difference from the stock
  // before the press.
  const int slips = UserData::SlipTool();
  ASSERT_TRUE(Press("ClaimButton", popup->gameObject()));
  EXPECT_EQ(UserData::DailyRewardCount(), 2);
  // Guards the next check: if the data gave day two another tool, the slip stock would be the
  // wrong one to compare.
  ASSERT_EQ(Day(1).RewardToolType(), Configs::TYPE_TOOL::SLIP);
  EXPECT_EQ(UserData::SlipTool(), slips + Day(1).NumberTool());
}

TEST_F(DailyRewardPopupTest, TheSeventhClaimIsTheLast) {
  Launch([] {
    // Six claims made and the last one yesterday: index 6 is due, which is the cell "Day7".
    UserData::SetDailyRewardCount(6);
    UserData::SetTimeDailyReward(engine::Clock::UtcNow().Date().AddDays(-1).Format());
    UserData::SetCoin(0);
  });
  DailyRewardPopup* popup = Open();
  ASSERT_TRUE(Shown("Border", Cell(popup, 7)));
  ASSERT_TRUE(Press("ClaimButton", popup->gameObject()));
  EXPECT_EQ(UserData::DailyRewardCount(), 7);
  EXPECT_EQ(UserData::Coin(), Day(6).RewardCoin());
  Host().Advance(DailyRewardPopup::CLAIM_CLOSE_DELAY + 0.5f);

  // Two days on, the date no longer stands in the way, so a missing claim button can only come
  // from the full count of seven.
  Host().SetUtcNow(Host().UtcNow() + 2 * DAY);
  popup = Open();
  EXPECT_FALSE(Shown("ClaimButton", popup->gameObject()));
  EXPECT_EQ(TextOf("BackTomorrow", popup->gameObject()), DailyRewardPopup::ALL_CLAIMED_TEXT);
  // There is no eighth cell to point at, and the claim below has to cope with that null item.
  EXPECT_EQ(popup->CurrentItem(), nullptr);
  popup->OnClickClaim();
  EXPECT_EQ(UserData::DailyRewardCount(), 7);
  EXPECT_EQ(UserData::Coin(), Day(6).RewardCoin());
}

TEST_F(DailyRewardPopupTest, ADayWithCoinsAndBoostersPaysBoth) {
  // Zero-based index of the first day that pays both, or -1 while none is found. It doubles as the
  // claim count that makes this day due: with index 4, four claims are on record and "Day5" is
  // next.
  int both = -1;
  for (int i = 0; i < 7 && both < 0; ++i)
    if (Day(i).RewardCoin() > 0 && Day(i).NumberTool() > 0) both = i;
  ASSERT_GE(both, 0) << "the shipped week has a day with coins and boosters";
  Launch([both] {
    UserData::SetDailyRewardCount(both);
    UserData::SetCoin(0);
    UserData::SetSniperTool(0);
  });
  DailyRewardPopup* popup = Open();
  ASSERT_TRUE(Shown("CoinIcon", Cell(popup, both + 1)));
  ASSERT_TRUE(Shown("ToolIcon", Cell(popup, both + 1)));
  ASSERT_EQ(Day(both).RewardToolType(), Configs::TYPE_TOOL::SNIPER);
  ASSERT_TRUE(Press("ClaimButton", popup->gameObject()));
  EXPECT_EQ(UserData::Coin(), Day(both).RewardCoin());
  EXPECT_EQ(UserData::SniperTool(), Day(both).NumberTool());
  // The whole list is compared, so the coins paid alongside must not raise a toast of their own.
  EXPECT_EQ(Toasts(), std::vector<std::string>{"Got " + Day(both).RewardTool() + "!"});
}

TEST_F(DailyRewardPopupTest, EveryDayPaysIntoItsOwnStocks) {
  for (int day = 0; day < 7; ++day) {
    SCOPED_TRACE(Day(day).DayText());
    // Each day gets a launch of its own, so no claim or stock carries over from the day before.
    Launch([day] {
      Stocks::Distinct().Write();
      UserData::SetDailyRewardCount(day);
      UserData::SetTimeDailyReward("");  // nothing claimed today
    });
    DailyRewardPopup* popup = Open();
    ASSERT_TRUE(Press("ClaimButton", popup->gameObject()));
    Host().Advance(DailyRewardPopup::CLAIM_CLOSE_DELAY + 0.5f);
    Stocks expected = Stocks::Distinct();
    expected.coin += Day(day).RewardCoin();
    if (Day(day).NumberTool() > 0) {
      // Stays null for a tool type the switch does not know; the assertion below then stops the
      // test before the pointer is used.
      int* stock = nullptr;
      switch (Day(day).RewardToolType()) {
        case Configs::TYPE_TOOL::SLIP: stock = &expected.slip; break;
        case Configs::TYPE_TOOL::SORT: stock = &expected.sort; break;
        case Configs::TYPE_TOOL::SNIPER: stock = &expected.sniper; break;
        case Configs::TYPE_TOOL::FREEZE: stock = &expected.freeze; break;
      }
      ASSERT_NE(stock, nullptr);
      *stock += Day(day).NumberTool();
    }
    // All stocks are compared together, so a reward that lands in the wrong one fails as surely as
    // a missing reward.
    EXPECT_EQ(Stocks::Read(), expected);
  }
}

}  // namespace
}  // namespace popuptest
