/*
 * Follows chest rewards from the random split, through the tokens the popup shows, to the stocks
 * they are paid into. GenerateRandomReward turns a TOOL_RANDOM entry into distinct booster kinds,
 * the popup lists the result and shows one token per entry once it is opened, and
 * ItemReward::GrantReward adds an amount to the profile. The popup tests call Launch before Show,
 * and a function passed to Launch prepares the profile.
 */
#include <algorithm>
#include <numeric>
#include <set>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/core/Random.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Configs/Economy.h"
#include "game/ui/Popups/OpenChestPopup.h"
#include "game/ui/Popups/PrincessPassPopup.h"
#include "game/ui/UIElement/ItemReward.h"
#include "tests/game/ui/PopupWorld.h"

namespace popuptest {
namespace {

using Reward = Configs::TYPE_REWARD;

// The four kinds a random entry may become. TOOL_RANDOM is not among them, so an entry left
// unsplit fails the checks that use this.
bool IsBooster(Reward type) {
  return type == Reward::TOOL_SLIP || type == Reward::TOOL_SORT || type == Reward::TOOL_SNIPER ||
         type == Reward::TOOL_FREEZE;
}

// The split is random, so the test checks rules and not fixed results: each part is a booster of
// at least 1, the parts add up to the count, and no kind comes twice.
TEST(RandomSplitTest, AmountsAddUpOverDistinctBoosterKinds) {
  for (int count : {1, 2, 3, 4, 5, 7, 12}) {
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
      SCOPED_TRACE(testing::Message() << "count " << count << " seed " << seed);
      // Seeding before each split lets a failure be repeated from the count and seed in the trace.
      engine::Random::InitState(seed);
      const std::vector<RewardData> split = OpenChestPopup::GenerateRandomReward(count);
      std::set<Reward> kinds;
      int total = 0;
      for (const RewardData& part : split) {
        EXPECT_TRUE(IsBooster(part.TypeReward()));
        EXPECT_GE(part.Value(), 1);
        kinds.insert(part.TypeReward());
        total += part.Value();
      }
      EXPECT_EQ(total, count);
      // The set drops repeated kinds, so equal sizes mean there were none.
      EXPECT_EQ(kinds.size(), split.size()) << "every kind appears once";
      // A count of 2 must give two kinds of 1, not one kind of 2. Larger counts may group, and
      // with four kinds a count of 5 or more has to.
      if (count <= 2) {
        EXPECT_EQ(split.size(), static_cast<std::size_t>(count)) << "one of a kind each";
      }
    }
  }
  // Zero and negative counts give an empty list, not a part with no items in it.
  EXPECT_TRUE(OpenChestPopup::GenerateRandomReward(0).empty());
  EXPECT_TRUE(OpenChestPopup::GenerateRandomReward(-3).empty());
}

class OpenChestPopupTest : public PopupWorld {
 protected:
  // Needs a launched world. Returns null when no popup of that name is found.
  OpenChestPopup* Show(const std::vector<RewardData>& rewards, int tier) {
    UI()->ShowOpenChestPopup(rewards, tier);
    Host().Advance(0.5f);
    engine::GameObject* popup = Find("OpenChestPopup");
    return popup ? popup->GetComponent<OpenChestPopup>() : nullptr;
  }
};

TEST_F(OpenChestPopupTest, RewardsPopOutInOrderWithTheRandomEntrySplit) {
  Launch();
  OpenChestPopup* chest = Show({{Reward::COIN, 100}, {Reward::TOOL_RANDOM, 3}, {Reward::FREE_HEART_TIME, 2}}, 3);
  ASSERT_NE(chest, nullptr);
  EXPECT_TRUE(Shown("OpenButton", chest->gameObject()));
  EXPECT_FALSE(Shown("GetButton", chest->gameObject()));
  const std::vector<RewardData>& rewards = chest->RewardDataList();
  // Coins and heart time keep the two ends, so four entries mean that the 3 random boosters became
  // at least two parts.
  ASSERT_GE(rewards.size(), 4u);
  EXPECT_EQ(rewards.front().TypeReward(), Reward::COIN);
  EXPECT_EQ(rewards.back().TypeReward(), Reward::FREE_HEART_TIME);
  int boosters = 0;
  // Runs from the second entry to the last but one, the place the random entry held.
  for (std::size_t i = 1; i + 1 < rewards.size(); ++i) {
    EXPECT_TRUE(IsBooster(rewards[i].TypeReward()));
    boosters += rewards[i].Value();
  }
  EXPECT_EQ(boosters, 3);

  ASSERT_TRUE(Press("OpenButton", chest->gameObject()));
  Host().Advance(OpenChestPopup::OPEN_DELAY + 1.5f);
  EXPECT_TRUE(Shown("GetButton", chest->gameObject()));
  ASSERT_EQ(chest->ListActive().size(), rewards.size());
  std::vector<std::string> texts;
  for (const auto& token : chest->ListActive()) texts.push_back(TextOf("Value", token->gameObject()));
  // Coins are written as an amount with a plus sign, heart time as hours: 2 becomes "2H".
  EXPECT_EQ(texts.front(), "+100");
  EXPECT_EQ(texts.back(), "2H");
}

// Tiers outside 0 to 8 take the nearest end, so 12 looks like 8 and -2 like 0. The expected sizes
// fit 0.5 + 0.05 per tier: tier 3 gives 0.65 and tier 8 gives 0.9.
TEST_F(OpenChestPopupTest, TheTierPicksTheSkinAndTheSize) {
  struct Case {
    int tier;
    const char* skin;
    float scale;
  } cases[] = {
      {3, "Chest3", 0.65f}, {0, "Chest0", 0.5f}, {8, "Chest8", 0.9f}, {12, "Chest8", 0.9f}, {-2, "Chest0", 0.5f}};
  Launch();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tier);
    // Shown again without closing the previous chest, so the skin and size have to follow the new
    // tier on each show.
    OpenChestPopup* chest = Show({{Reward::COIN, 10}}, c.tier);
    auto* skeleton = chest->gameObject()->GetComponentInChildren<engine::SkeletonGraphic>(true);
    ASSERT_NE(skeleton, nullptr);
    EXPECT_EQ(skeleton->GetSkeleton().Skin(), c.skin);
    EXPECT_NEAR(skeleton->transform()->LocalScale().x, c.scale, 1e-5f);
    EXPECT_EQ(skeleton->GetAnimationState().TimeScale(), 0.f) << "closed until Open";
  }
}

TEST_F(OpenChestPopupTest, TokensGrowToTheirWidthAndTheGrantTableAddsEachKind) {
  Launch([] {
    UserData::SetCoin(0);
    UserData::SetSortTool(0);
    UserData::SetFreezeTool(0);
  });
  OpenChestPopup* chest = Show({{Reward::COIN, 5000}}, 1);
  ASSERT_TRUE(Press("OpenButton", chest->gameObject()));
  ItemReward* token = chest->ListActive().at(0).Get();
  ASSERT_NE(token, nullptr);
  for (float width : {300.f, 100.f}) {
    static_cast<engine::RectTransform*>(token->transform())->SetSizeDelta({width, width});
    token->SetInfo(Reward::COIN, 5000);
    token->MoveIn(token->transform()->Position(), 0.f);
    Host().Advance(1.f);
    engine::GameObject* content = Find("Content", token->gameObject());
    // The content shrinks with the token's width but never grows past its full size, hence the cap
    // at 1.
    EXPECT_NEAR(content->transform()->LocalScale().x, std::min(width / ItemReward::MAX_WIDTH, 1.f), 1e-3f);
  }

  ItemReward::GrantReward(Reward::COIN, 120);
  ItemReward::GrantReward(Reward::TOOL_SORT, 2);
  ItemReward::GrantReward(Reward::TOOL_FREEZE, 1);
  // A random entry has no stock of its own; the sort and freeze counts below stay at what was
  // granted to them directly.
  ItemReward::GrantReward(Reward::TOOL_RANDOM, 4);
  // 120 and not 5120: opening the chest and showing its token paid nothing.
  EXPECT_EQ(UserData::Coin(), 120);
  EXPECT_EQ(UserData::SortTool(), 2);
  EXPECT_EQ(UserData::FreezeTool(), 1);
}

constexpr Reward kEveryKind[] = {Reward::COIN,      Reward::FREE_HEART_TIME, Reward::TOOL_SLIP,
                                 Reward::TOOL_SORT, Reward::TOOL_SNIPER,     Reward::TOOL_FREEZE};

TEST_F(OpenChestPopupTest, EachRewardKindAddsToItsOwnStockAndNoOther) {
  for (Reward kind : kEveryKind) {
    SCOPED_TRACE(Configs::TYPE_REWARD_NAMES[static_cast<std::size_t>(kind)]);
    // Relaunched for each kind, so every grant starts from the same stocks and nothing carries
    // over.
    Launch([] { Stocks::Distinct().Write(); });
    ItemReward::GrantReward(kind, 5);
    // The stocks are compared as a whole, which catches a grant landing in the wrong one as well
    // as a missing one.
    EXPECT_EQ(Stocks::Read(), Stocks::Distinct().With(kind, 5));
  }
}

TEST_F(OpenChestPopupTest, AChestPaysEachPartIntoItsOwnStock) {
  // Amounts that differ per kind, so two parts paid into each other's stocks show.
  std::vector<RewardData> chest;
  Stocks expected = Stocks::Distinct();
  // Steps of 3 give 2, 5, 8, 11, 14 and 17 over the six kinds.
  int amount = 2;
  for (Reward kind : kEveryKind) {
    chest.emplace_back(kind, amount);
    expected = expected.With(kind, amount);
    amount += 3;
  }
  Launch([] {
    Stocks::Distinct().Write();
    UserData::SetPrincessPassLevel(1);
  });
  UI()->ShowPrincessPassPopup();
  Host().Advance(0.5f);
  auto* pass = UI()->PrincessPassPopup();
  ASSERT_NE(pass, nullptr);
  pass->OnClaimReward(chest, nullptr, Configs::CHEST_TIERS::GOLD);
  // Read straight after the claim with no time advanced, so the payment does not wait for the
  // chest to be opened.
  EXPECT_EQ(Stocks::Read(), expected);
}

TEST_F(OpenChestPopupTest, TwoHeartHoursExtendInfiniteHeartsTwice) {
  Launch([] { UserData::SetIsInfinityHeart(false); });
  const engine::DateTime now = engine::Clock::UtcNow();
  // The second grant has to extend the end time set by the first; starting again from now would
  // give one hour, not two.
  ItemReward::GrantReward(Reward::FREE_HEART_TIME, 1);
  ItemReward::GrantReward(Reward::FREE_HEART_TIME, 1);
  EXPECT_TRUE(UserData::IsInfinityHeart());
  const auto end = engine::DateTime::Parse(UserData::HeartTime());
  ASSERT_TRUE(end.has_value());
  // The 5 s margin allows for time passing between reading the clock and the grants.
  EXPECT_NEAR(*end - now, 2 * 3600.0, 5.0);
}

}  // namespace
}  // namespace popuptest
