/*
 * Plays the princess pass, the daily reward and an upgrade through pointer taps on the shown
 * buttons. Two of the tests fill in a profile before home is reached, claim or buy something, tear
 * the world down and read the saved store directly, so a value held just in memory cannot pass.
 * The first of them also launches again and checks what the screens show. The last test leaves
 * home idle and checks that the pass popup is built before it is asked for. Objects found before a
 * teardown belong to the old world and must be looked up again.
 */
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGraphics.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/core/Configs/Boosters.h"
#include "game/core/Configs/Economy.h"
#include "game/core/Configs/PrincessPass.h"
#include "game/core/Configs/ProfileKeys.h"
#include "game/core/Configs/Scenes.h"
#include "game/ui/Manager/HomeUI.h"
#include "game/ui/Manager/UIManager.h"
#include "game/ui/Popups/DailyRewardPopup.h"
#include "game/ui/Popups/OpenChestPopup.h"
#include "game/ui/Popups/PrincessPassIntroPopup.h"
#include "game/ui/Popups/PrincessPassPopup.h"
#include "game/ui/Popups/PrincessPassPurchasePopup.h"
#include "game/ui/Popups/UpgradePopup.h"
#include "game/ui/UIElement/ButtonPrincessPass.h"
#include "game/ui/UIElement/ContentPrincensPass.h"
#include "game/ui/UIElement/ItemPrincessPass.h"
#include "game/ui/UIElement/UpgradeItem.h"
#include "tests/support/FlowFixture.h"

namespace {

// Which pass tiers the flow claims: the first normal tier, and the first normal tier with a chest.
constexpr int kSingleTier = 1;
constexpr int kChestTier = 5;

class PrincessPassFlowTest : public FlowFixture {
 protected:
  // The scene index alone does not prove that the home screen's object exists, so both are waited
  // for. False means the time ran out.
  bool ReachHome() {
    return RunUntil([] { return InScene(Configs::SCENE_INDEX::HOME) && HomeUI::Instance(); }, 8.f);
  }

  // A finger press and release at the middle of a shown button, through the UI raycast.
  void TapButton(engine::Button* button) {
    // A failed ASSERT leaves just this helper and not the test that called it, so the test runs on
    // to its own checks.
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->gameObject()->ActiveInHierarchy()) << button->gameObject()->Name();
    auto* rect = static_cast<engine::RectTransform*>(button->transform());
    auto* graphic = button->gameObject()->GetComponent<engine::Graphic>();
    engine::Canvas* canvas = graphic ? graphic->GetCanvas() : nullptr;
    ASSERT_NE(canvas, nullptr);
    const engine::Rect bounds = engine::CanvasGraphics::ScreenBounds(*canvas->RootCanvas(), *rect);
    const engine::Vector2 point{bounds.x + bounds.width / 2.f, bounds.y + bounds.height / 2.f};
    // Press and release each get a frame of their own. With both set before a single Step, that
    // frame would see a released pointer and no tap.
    engine::Input::SetPointer(point, true);
    Step();
    engine::Input::SetPointer(point, false);
    Step();
  }
  // Inactive buttons count too (the true argument), so a hidden button can be found and checked
  // for being hidden. The search stays under the owner because cells share names such as
  // GetButton.
  static engine::Button* ButtonIn(engine::Component* owner, std::string_view name) {
    for (engine::Button* button : owner->gameObject()->GetComponentsInChildren<engine::Button>(true))
      if (button->gameObject()->Name() == name) return button;
    return nullptr;
  }

  // Null covers a missing manager, a missing popup and a popup that is asleep, so a non-null
  // result also means the pass is showing.
  static PrincessPassPopup* Pass() {
    UIManager* ui = UIManager::Instance();
    auto* pass = ui ? ui->PrincessPassPopup() : nullptr;
    return pass && pass->gameObject()->ActiveInHierarchy() ? pass : nullptr;
  }

  // Matches a row by its tier and not by its place in the list. A tier without a row gives null.
  static ContentPrincensPass* NormalCell(PrincessPassPopup* popup, int tier) {
    for (ItemPrincessPass* row : popup->gameObject()->GetComponentsInChildren<ItemPrincessPass>(true))
      if (row->Tier() == tier) return row->Cell(0);
    return nullptr;
  }

  // Scrolls the list until the cell's row is in view.
  void ScrollTo(PrincessPassPopup* popup, int tier) {
    engine::ScrollRect* scroll = popup->ScrollRect();
    ASSERT_NE(scroll, nullptr);
    const float rows = static_cast<float>(Configs::PRINCESS_PASS_MAX_LEVEL);
    // Tier 1 maps to 0, the bottom of the list, and the last tier to 1, the top. In a list of 30
    // rows tier 5 gives 4 / 29, about 0.14. The list needs at least two rows, or this divides by
    // zero.
    scroll->SetVerticalNormalizedPosition((static_cast<float>(tier) - 1.f) / (rows - 1.f));
    Step(2);
  }
};

TEST_F(PrincessPassFlowTest, ClaimedPassRewardsAreInTheProfileAfterARestart) {
  UserData::SetCurrentLevel(7);
  UserData::SetPrincessPassLevel(kChestTier);
  UserData::SetCoin(0);
  UserData::SetDailyRewardCount(7);
  // Coins start from zero, so the final balance is the sum of the claims. The boosters keep their
  // starting counts, which are noted here to be subtracted later.
  const int slips = UserData::SlipTool(), sorts = UserData::SortTool(), snipers = UserData::SniperTool(),
            freezes = UserData::FreezeTool();
  ASSERT_TRUE(ReachHome());
  Step(90);

  // The first home visit with the pass running introduces it; its button leads to the pass.
  auto* intro = engine::FindFirstObjectOfType<PrincessPassIntroPopup>();
  ASSERT_NE(intro, nullptr);
  Step(30);
  MaybeScreenshot("pass_intro");
  TapButton(ButtonIn(intro, "ViewPassButton"));
  ASSERT_TRUE(RunUntil([] { return Pass() != nullptr; }, 2.f));
  PrincessPassPopup* popup = Pass();
  Step(30);
  MaybeScreenshot("pass");

  ContentPrincensPass* single = NormalCell(popup, kSingleTier);
  ContentPrincensPass* chest = NormalCell(popup, kChestTier);
  ASSERT_NE(single, nullptr);
  ASSERT_NE(chest, nullptr);
  // The two tier constants depend on the reward configuration. If it changes, the test stops here
  // and not at a puzzling total further down.
  ASSERT_EQ(single->Data().ChestTiers(), Configs::CHEST_TIERS::NONE);
  ASSERT_NE(chest->Data().ChestTiers(), Configs::CHEST_TIERS::NONE);

  ScrollTo(popup, kSingleTier);
  TapButton(ButtonIn(single, "GetButton"));
  ASSERT_TRUE(single->IsReceived());
  Step(50);
  MaybeScreenshot("pass_single_reward");
  Step(100);

  ScrollTo(popup, kChestTier);
  TapButton(ButtonIn(chest, "GetButton"));
  ASSERT_TRUE(chest->IsReceived());
  auto* chestPopup = engine::FindFirstObjectOfType<OpenChestPopup>();
  ASSERT_NE(chestPopup, nullptr);
  Step(30);
  TapButton(ButtonIn(chestPopup, "OpenButton"));
  Step(120);
  MaybeScreenshot("chest_opened");

  // The expected totals come from the cells' own reward data. A tier of 100 coins and a chest of
  // 200 coins with 2 random boosters would give coins = 300 and boosters = 2. They are plain
  // numbers, so they outlive the teardown.
  int coins = single->Data().RewardData()[0].Value();
  int boosters = 0;
  for (const RewardData& reward : chest->Data().RewardData()) {
    if (reward.TypeReward() == Configs::TYPE_REWARD::COIN) coins += reward.Value();
    if (reward.TypeReward() == Configs::TYPE_REWARD::TOOL_RANDOM) boosters += reward.Value();
  }
  ASSERT_EQ(single->Data().RewardData()[0].TypeReward(), Configs::TYPE_REWARD::COIN);

  // Killed with the chest still open: nothing of the claims may be lost.
  TearDownWorldKeepingData();
  {
    // Reads back what reached the disk. The enclosing block ends this store's life before the game
    // is launched on the same folder again.
    auto store = engine::PreferencesStore::Open(dataDir_.string());
    EXPECT_EQ(store->GetInt("PrincessPass_norm_" + std::to_string(kSingleTier), 0), 1);
    EXPECT_EQ(store->GetInt("PrincessPass_norm_" + std::to_string(kChestTier), 0), 1);
    EXPECT_EQ(store->GetInt(Configs::COIN, 0), coins);
    // Which booster a random reward turns into is unknown, so the gains of the four kinds are
    // added up: one slip and one freeze match a reward of 2 as well as two snipers do.
    const int gained = store->GetInt(Configs::SLIP_TOOL, 0) - slips + store->GetInt(Configs::SORT_TOOL, 0) - sorts +
                       store->GetInt(Configs::SNIPER_TOOL, 0) - snipers + store->GetInt(Configs::FREEZE_TOOL, 0) -
                       freezes;
    EXPECT_EQ(gained, boosters);
  }

  Launch();
  ASSERT_TRUE(ReachHome());
  Step(90);
  EXPECT_EQ(engine::FindFirstObjectOfType<PrincessPassIntroPopup>(), nullptr) << "the introduction shows once";
  auto* passButton = engine::FindFirstObjectOfType<ButtonPrincessPass>();
  ASSERT_NE(passButton, nullptr);
  EXPECT_TRUE(passButton->gameObject()->transform()->Find("Noti")->gameObject()->ActiveSelf())
      << "tiers 2 to 4 are still unclaimed";
  TapButton(passButton->gameObject()->GetComponent<engine::Button>());
  Step(30);
  popup = Pass();
  ASSERT_NE(popup, nullptr);
  ScrollTo(popup, kChestTier);
  Step(10);
  MaybeScreenshot("pass_claimed");
  EXPECT_TRUE(NormalCell(popup, kSingleTier)->IsReceived());
  EXPECT_TRUE(NormalCell(popup, kChestTier)->IsReceived());
  // ActiveSelf reads the button's own flag, so the check cannot pass merely because something
  // above the button is hidden.
  EXPECT_FALSE(ButtonIn(NormalCell(popup, kChestTier), "GetButton")->gameObject()->ActiveSelf());
  EXPECT_EQ(UserData::Coin(), coins);

  // The premium track costs more than the claims paid: the purchase is refused and nothing is spent.
  TapButton(ButtonIn(popup, "PremiumButton"));
  Step(30);
  auto* purchase = engine::FindFirstObjectOfType<PrincessPassPurchasePopup>();
  ASSERT_NE(purchase, nullptr);
  MaybeScreenshot("pass_purchase");
  TapButton(ButtonIn(purchase, "BuyButton"));
  EXPECT_FALSE(UserData::IsPrincessVipPass());
  EXPECT_EQ(UserData::Coin(), coins);
}

TEST_F(PrincessPassFlowTest, DailyRewardAndAnUpgradeBoughtAtHomeStayAfterARestart) {
  UserData::SetCurrentLevel(4);
  UserData::SetCoin(0);
  UserData::SetDragonOrb(3);
  ASSERT_TRUE(ReachHome());
  Step(90);

  // Due today and never shown: the home screen opens the daily reward by itself.
  auto* daily = engine::FindFirstObjectOfType<DailyRewardPopup>();
  ASSERT_NE(daily, nullptr);
  Step(30);
  MaybeScreenshot("daily");
  TapButton(ButtonIn(daily, "ClaimButton"));
  EXPECT_EQ(UserData::DailyRewardCount(), 1);
  // The amount is taken from the profile as it stands after the claim. It only has to be positive
  // here, and is compared with the saved value at the end.
  const int coins = UserData::Coin();
  EXPECT_GT(coins, 0);
  // The popup closes itself after its delay, and the extra 1 is margin. The lambda keeps using the
  // same pointer, so this relies on closing to switch the popup off, not destroy it.
  ASSERT_TRUE(
      RunUntil([daily] { return !daily->gameObject()->ActiveSelf(); }, DailyRewardPopup::CLAIM_CLOSE_DELAY + 1.f));

  UIManager::Instance()->ShowUpgradePopup();
  Step(30);
  auto* upgrades = engine::FindFirstObjectOfType<UpgradePopup>();
  ASSERT_NE(upgrades, nullptr);
  MaybeScreenshot("upgrades");
  std::vector<UpgradeItem*> rows = upgrades->gameObject()->GetComponentsInChildren<UpgradeItem>();
  ASSERT_FALSE(rows.empty());
  ASSERT_EQ(rows[0]->State(), Configs::UPGRADE_ITEM_STATE::CURRENT);
  // Price and level are copied before the tap, which changes the row. The next check makes sure
  // that the three orbs given above can pay for it.
  const int price = rows[0]->Price(), level = rows[0]->Level();
  ASSERT_LE(price, 3);
  TapButton(ButtonIn(rows[0], "UnlockButton"));
  EXPECT_EQ(UserData::PrincessLevel(), level);
  EXPECT_EQ(rows[0]->State(), Configs::UPGRADE_ITEM_STATE::UNLOCKED);

  TearDownWorldKeepingData();
  auto store = engine::PreferencesStore::Open(dataDir_.string());
  EXPECT_EQ(store->GetInt(Configs::DAILY_REWARD_COUNT, 0), 1);
  EXPECT_EQ(store->GetInt(Configs::COIN, 0), coins);
  EXPECT_EQ(store->GetInt(Configs::PRINCESS_LEVEL, 0), level);
  // The default of -1 tells a missing key from an empty purse: at a price of 3 the expected value
  // is 0, which a default of 0 would match with nothing saved.
  EXPECT_EQ(store->GetInt(Configs::DRAGON_ORB, -1), 3 - price);
}

}  // namespace

// HOME left idle builds the pass, its tier rows and their labels ahead, asleep; the first show
// wakes that same popup, its rows built once.
TEST_F(PrincessPassFlowTest, IdleHomeBuildsThePassAheadAndItsFirstShowWakesIt) {
  UserData::SetCurrentLevel(4);
  // Level 3 puts the border between open and locked cells at tiers 3 and 4, which the end of the
  // test compares.
  UserData::SetPrincessPassLevel(3);
  ASSERT_TRUE(ReachHome());
  Step(30);
  for (Popup* popup : engine::FindObjectsOfType<Popup>())
    if (popup->gameObject()->ActiveInHierarchy()) popup->OnClose();
  Step(120);
  UIManager* ui = UIManager::Instance();
  ASSERT_NE(ui, nullptr);
  PrincessPassPopup* ahead = ui->Cached<PrincessPassPopup>();
  ASSERT_NE(ahead, nullptr) << "built while HOME idled";
  EXPECT_FALSE(ahead->gameObject()->ActiveInHierarchy());
  const auto rows = [](PrincessPassPopup* popup) {
    return popup->gameObject()->GetComponentsInChildren<ItemPrincessPass>(true).size();
  };
  EXPECT_EQ(rows(ahead), static_cast<std::size_t>(Configs::PRINCESS_PASS_MAX_LEVEL));
  int rasterised = 0;
  for (engine::Text* text : ahead->gameObject()->GetComponentsInChildren<engine::Text>(true))
    rasterised += text->RasterizedTexture() != nullptr;
  // Strictly more than one label for each row: with 30 rows, 31 rasterised texts are the least
  // that passes.
  EXPECT_GT(rasterised, Configs::PRINCESS_PASS_MAX_LEVEL) << "its labels rasterised ahead too";

  ui->ShowPrincessPassPopup();
  Step(30);
  // The same pointer proves that the popup was woken and not built a second time. The row count is
  // then repeated because filling the list again on show would raise it.
  ASSERT_EQ(Pass(), ahead);
  EXPECT_EQ(rows(ahead), static_cast<std::size_t>(Configs::PRINCESS_PASS_MAX_LEVEL));
  ContentPrincensPass* unlocked = NormalCell(ahead, 3);
  ContentPrincensPass* locked = NormalCell(ahead, 4);
  ASSERT_TRUE(unlocked && locked);
  EXPECT_TRUE(ButtonIn(unlocked, "GetButton")->gameObject()->ActiveInHierarchy());
  EXPECT_FALSE(ButtonIn(locked, "GetButton")->gameObject()->ActiveInHierarchy());
}
