/*
 * Checks the upgrade popup against the ladder of steps in UpgradeDataSO: which state each row
 * shows, and what buying a step does to orbs, level and toasts. A test launches with a princess
 * level, opens the popup and reads its UpgradeItem rows, which stand in the same order as the
 * ladder. Prices and levels mostly come from the loaded data, so tuning them seldom touches the
 * tests.
 */
#include "game/core/Configs/Boosters.h"
#include "game/core/DataAssets/UpgradeDataSO.h"
#include "game/ui/Popups/UpgradePopup.h"
#include "game/ui/UIElement/UpgradeItem.h"
#include "tests/game/ui/PopupWorld.h"

namespace popuptest {
namespace {

using State = Configs::UPGRADE_ITEM_STATE;

class UpgradePopupTest : public PopupWorld {
 protected:
  // Steps one frame after the show so the rows are up to date. Inactive rows are included; a popup
  // that cannot be found gives an empty list.
  std::vector<UpgradeItem*> Open() {
    UI()->ShowUpgradePopup();
    Host().Step();
    engine::GameObject* popup = Find("UpgradePopup");
    return popup ? popup->GetComponentsInChildren<UpgradeItem>(true) : std::vector<UpgradeItem*>{};
  }
  static const std::vector<UpgradeDataSO>& Ladder() {
    // Loaded on the first call and shared by the tests of this class for the rest of the run.
    static auto steps = engine::Resources::LoadData<std::vector<UpgradeDataSO>>("UpgradeDataSO");
    return *steps;
  }
  static std::vector<State> States(const std::vector<UpgradeItem*>& rows) {
    std::vector<State> states;
    for (UpgradeItem* row : rows) states.push_back(row->State());
    return states;
  }
};

TEST_F(UpgradePopupTest, RowsShowOwnedNextAndLockedSteps) {
  Launch([] { UserData::SetPrincessLevel(1); });
  std::vector<UpgradeItem*> rows = Open();
  ASSERT_EQ(rows.size(), Ladder().size());
  ASSERT_EQ(Ladder().front().Level(), 2);
  // A player at level 1 owns nothing on a ladder that starts at level 2, so the first row is next
  // and the rest are locked.
  std::vector<State> expected(rows.size(), State::LOCKED);
  expected[0] = State::CURRENT;
  EXPECT_EQ(States(rows), expected);
  EXPECT_TRUE(Shown("UnlockButton", rows[0]->gameObject()));
  EXPECT_FALSE(Shown("Tick", rows[0]->gameObject()));
  EXPECT_EQ(TextOf("Price", rows[0]->gameObject()), std::to_string(Ladder()[0].DragonOrbPrice()));

  UserData::SetPrincessLevel(Ladder().back().Level());
  rows = Open();
  EXPECT_EQ(States(rows), std::vector<State>(rows.size(), State::UNLOCKED));
  for (UpgradeItem* row : rows) {
    EXPECT_TRUE(Shown("Tick", row->gameObject()));
    EXPECT_FALSE(Shown("UnlockButton", row->gameObject()));
  }
}

TEST_F(UpgradePopupTest, StepsAreBoughtInOrderForTheirPrice) {
  const int price = Ladder()[0].DragonOrbPrice();
  Launch([] { UserData::SetPrincessLevel(1); });
  std::vector<UpgradeItem*> rows = Open();
  ASSERT_GE(rows.size(), 3u);

  UserData::SetDragonOrb(1000);
  // Two steps ahead of the player, with plenty of orbs, so the refusal can only come from the
  // order.
  rows[2]->OnClickUnlock();
  EXPECT_EQ(Toasts(), std::vector<std::string>{"Unlock Before Level!"});
  EXPECT_EQ(UserData::DragonOrb(), 1000) << "a locked step never looks at the orbs";
  EXPECT_EQ(UserData::PrincessLevel(), 1);
  // Outlasts the toast, so the next check finds only the new message.
  Host().Advance(2.5f);

  // One orb short, then the exact price: the limit is inclusive and leaves 0.
  UserData::SetDragonOrb(price - 1);
  rows[0]->OnClickUnlock();
  EXPECT_EQ(Toasts(), std::vector<std::string>{"Not Enough Dragon Orb!"});
  EXPECT_EQ(UserData::DragonOrb(), price - 1);
  EXPECT_EQ(UserData::PrincessLevel(), 1);
  Host().Advance(2.5f);

  UserData::SetDragonOrb(price);
  ASSERT_TRUE(Press("UnlockButton", rows[0]->gameObject()));
  EXPECT_EQ(Toasts(), std::vector<std::string>{"Level Up"});
  EXPECT_EQ(UserData::DragonOrb(), 0);
  // Read from the store itself, to show that the purchase was saved and not just held in memory.
  EXPECT_EQ(engine::PreferencesStore::Current().GetInt("princessLevel", 0), Ladder()[0].Level());
  EXPECT_EQ(rows[0]->State(), State::UNLOCKED);
  EXPECT_TRUE(Shown("Tick", rows[0]->gameObject()));
  EXPECT_EQ(rows[1]->State(), State::CURRENT);
}

TEST_F(UpgradePopupTest, ALaterOpeningReusesTheRowsAndShowsStepsBoughtMeanwhile) {
  Launch([] { UserData::SetPrincessLevel(1); });
  std::vector<UpgradeItem*> first = Open();
  engine::GameObject* popup = Find("UpgradePopup");
  ASSERT_NE(popup, nullptr);
  popup->GetComponent<UpgradePopup>()->OnClickBack();
  Host().Advance(0.5f);
  // Levels 2, 3 and 4 belong to rows 0 to 2, which makes row 3 the next step.
  UserData::SetPrincessLevel(4);
  std::vector<UpgradeItem*> second = Open();
  // Compares pointers: the second opening must refresh the same row objects, not build new ones.
  EXPECT_EQ(second, first);
  EXPECT_EQ(second[0]->State(), State::UNLOCKED);
  EXPECT_EQ(second[2]->State(), State::UNLOCKED);
  EXPECT_EQ(second[3]->State(), State::CURRENT);
}

}  // namespace
}  // namespace popuptest
