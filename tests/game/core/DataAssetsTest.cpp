/*
 * Loads the shipped data lists and records and checks them against the enums, the sprite atlas and
 * the game's economy. The fixture points Resources at the asset folder and loads the sprites, and
 * the tests then read typed data through its two loaders. Some tests check lookup rules, such as
 * clamping or giving none outside a list, and others check authored numbers, so editing an asset
 * can fail a test without a code change. A few cases parse small inline JSON instead, to reach
 * inputs the assets don't contain.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/render/Sprites.h"
#include "game/core/Configs/Boosters.h"
#include "game/core/Configs/Economy.h"
#include "game/core/Configs/Gameplay.h"
#include "game/core/Configs/PrincessPass.h"
#include "game/core/DataAssets/BoosterDataSO.h"
#include "game/core/DataAssets/BoxColorSO.h"
#include "game/core/DataAssets/CannonSkinSO.h"
#include "game/core/DataAssets/DailyRewardSO.h"
#include "game/core/DataAssets/DataBooterSO.h"
#include "game/core/DataAssets/DragonSkinSO.h"
#include "game/core/DataAssets/PrincessPassDataSO.h"
#include "game/core/DataAssets/RewardAssetsSO.h"
#include "game/core/DataAssets/RewardData.h"
#include "game/core/DataAssets/SpriteSO.h"
#include "game/core/DataAssets/TimeBoosterSO.h"
#include "game/core/DataAssets/UpgradeDataSO.h"

namespace {

using engine::Json;

// Yardstick for the booster price limits below; it is a copy, so it has to be changed by hand when
// the payout for a win changes.
constexpr int LEVEL_COINS = 40;  // what a won level pays

// Holds no data per test. The helpers are static, and what they return belongs to the loaded
// resources.
class DataAssetsTest : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite. Without the atlas, the sprite checks would find
  // no entry under any name.
  static void SetUpTestSuite() {
    engine::Resources::SetRoot(DC_ASSETS_DIR);
    engine::Sprites::LoadDirectory(std::string(DC_ASSETS_DIR) + "/sprites");
  }

  // Returns a reference past the life of the local handle, so it relies on Resources keeping the
  // data loaded. The throw is needed because gtest's ASSERT macros work only in functions
  // returning void; gtest reports the exception as a failure of the running test.
  template <typename T>
  static const std::vector<T>& List(const char* path) {
    auto list = engine::Resources::LoadData<std::vector<T>>(path);
    if (!list) throw std::runtime_error(std::string("data list did not load: ") + path);
    return *list;
  }
  // Same contract as List, for a file that holds one object instead of an array.
  template <typename T>
  static const T& Record(const char* path) {
    auto record = engine::Resources::LoadData<T>(path);
    if (!record) throw std::runtime_error(std::string("data record did not load: ") + path);
    return *record;
  }

  // The sprite resolved to the atlas entry of that name, not to the missing-sprite placeholder.
  static void ExpectSprite(const engine::Sprite& sprite, const std::string& name) {
    EXPECT_TRUE(engine::Sprites::Has(name)) << name;
    EXPECT_EQ(sprite.Name(), name);
  }
  // For sprites whose name is free to change, as long as the atlas has it. The ASSERT leaves only
  // this helper, so the calling test goes on to its next check.
  static void ExpectAtlasSprite(const engine::Sprite& sprite) {
    ASSERT_TRUE(sprite.IsValid());
    EXPECT_TRUE(engine::Sprites::Has(sprite.Name())) << sprite.Name();
  }
};

TEST_F(DataAssetsTest, EveryFileParsesWithTheAuthoredCounts) {
  // The counts are tied to enum ranges and tables elsewhere. Eight reward-box colours match COLOR
  // 0 to 7, for example, and four boosters match TYPE_TOOL 0 to 3, so adding a member to such an
  // enum means adding an asset entry too.
  EXPECT_EQ(List<BoxColorSO>("BoxColorSO").size(), 8u);
  EXPECT_EQ(List<CannonSkinSO>("CannonSkinSO").size(), 1u);
  EXPECT_EQ(List<DragonSkinSO>("DragonSkinSO").size(), 1u);
  EXPECT_EQ(Record<SpriteSO>("SpriteSO").BuffCount(), 3);
  EXPECT_EQ(Record<RewardAssetsSO>("RewardAssetsSO").ChestSpriteCount(), 8);
  EXPECT_EQ(Record<RewardAssetsSO>("RewardAssetsSO").RewardSpriteCount(), 7);
  EXPECT_EQ(List<PrincessPassDataSO>("PrincessPassDataSO").size(),
            static_cast<std::size_t>(Configs::PRINCESS_PASS_MAX_LEVEL));
  EXPECT_EQ(List<DataBooterSO>("DataBooterSO").size(), 4u);
  EXPECT_EQ(List<BoosterDataSO>("BoosterDataSO").size(), 4u);
  EXPECT_EQ(List<DailyRewardSO>("DailyRewardSO").size(), 7u);
  EXPECT_EQ(List<TimeBoosterSO>("TimeBoosterSO").size(), 4u);
  EXPECT_EQ(List<UpgradeDataSO>("UpgradeDataSO").size(), 8u);
}

// The position in this list is the colour number, so its order has to follow the COLOR enum: red
// is entry 2 and purple entry 7.
TEST_F(DataAssetsTest, BoxColoursCoverEverySizeAndAlignmentInTheirOwnColour) {
  const std::vector<std::string> colours{"yellow", "green", "red", "blue", "pink", "cyan", "brown", "purple"};
  const std::map<Configs::BOX_SIZE, std::string> sizes{{Configs::BOX_SIZE::SMALL_4, "small"},
                                                       {Configs::BOX_SIZE::MEDIUM_6, "medium"},
                                                       {Configs::BOX_SIZE::LARGE_10, "large"}};
  const std::map<Configs::BOX_ALIGNMENT, std::string> alignments{{Configs::BOX_ALIGNMENT::DIAGONAL, "diagonal"},
                                                                 {Configs::BOX_ALIGNMENT::HORIZONTAL, "horizontal"},
                                                                 {Configs::BOX_ALIGNMENT::VERTICAL, "vertical"}};
  const auto& boxes = List<BoxColorSO>("BoxColorSO");
  ASSERT_EQ(boxes.size(), colours.size());
  // Walks 8 colours by 3 sizes by 3 alignments, 72 sprites in total. Colour 2 with MEDIUM_6 and
  // VERTICAL, for example, has to give "box/red/medium/vertical".
  for (std::size_t color = 0; color < boxes.size(); ++color) {
    EXPECT_EQ(boxes[color].Index(), static_cast<int>(color));
    for (const auto& [size, sizeName] : sizes)
      for (const auto& [alignment, alignName] : alignments)
        ExpectSprite(boxes[color].GetSprite(size, alignment),
                     "box/" + colours[color] + "/" + sizeName + "/" + alignName);
  }
}

// Each enum ends at 2, so 3 is the first value past the end. An undefined size or alignment has to
// give an invalid sprite, not a neighbouring one.
TEST_F(DataAssetsTest, BoxSpriteOutsideTheEnumsIsNone) {
  const auto& box = List<BoxColorSO>("BoxColorSO").front();
  EXPECT_FALSE(box.GetSprite(static_cast<Configs::BOX_SIZE>(3), Configs::BOX_ALIGNMENT::VERTICAL).IsValid());
  EXPECT_FALSE(box.GetSprite(static_cast<Configs::BOX_SIZE>(-1), Configs::BOX_ALIGNMENT::VERTICAL).IsValid());
  EXPECT_FALSE(box.GetSprite(Configs::BOX_SIZE::SMALL_4, static_cast<Configs::BOX_ALIGNMENT>(3)).IsValid());
}

TEST_F(DataAssetsTest, SkinsHaveOneLookPerColour) {
  const auto& cannons = List<CannonSkinSO>("CannonSkinSO").front().Cannons();
  const auto& dragon = List<DragonSkinSO>("DragonSkinSO").front();
  // These are ASSERTs because the loop indexes the cannon list directly, and a shorter list would
  // be read out of bounds.
  ASSERT_EQ(cannons.size(), 8u);
  ASSERT_EQ(dragon.Nodes().size(), 8u);
  // Sets drop repeated names, so eight entries after the loop prove that no two colours share a
  // sprite.
  std::set<std::string> bullets;
  std::set<std::string> nodes;
  for (int color = 0; color < 8; ++color) {
    const auto& cannon = cannons[static_cast<std::size_t>(color)];
    ExpectAtlasSprite(cannon.Bullet());
    bullets.insert(cannon.Bullet().Name());
    EXPECT_EQ(cannon.Sprites().size(), 3u);
    for (const auto& sprite : cannon.Sprites()) ExpectAtlasSprite(sprite);
    ExpectAtlasSprite(dragon.GetDragonNode(color));
    nodes.insert(dragon.GetDragonNode(color).Name());
  }
  EXPECT_EQ(bullets.size(), 8u) << "every colour has its own bullet";
  EXPECT_EQ(nodes.size(), 8u) << "every colour has its own node";
  // Node lookup does not clamp, unlike chest lookup: one past the last colour and a negative one
  // both give none.
  EXPECT_FALSE(dragon.GetDragonNode(8).IsValid());
  EXPECT_FALSE(dragon.GetDragonNode(-1).IsValid());
}

TEST_F(DataAssetsTest, ChestSpriteClampsTheTierIntoTheList) {
  // A list of five, shorter than the authored eight, makes the upper clamp visible for tiers that
  // are valid in the enum.
  const auto five = Json::parse(R"({"_chestSprites": ["chest/wood", "chest/silver", "chest/gold",
                                    "chest/sapphire", "chest/diamond"]})")
                        .get<RewardAssetsSO>();
  // Tiers count from 1 while the list counts from 0, so tier 2 reads entry 1, silver. Tiers 0 and
  // -4 are raised to the first sprite, and 8 and 99 are lowered to the fifth, diamond.
  const std::vector<std::pair<int, std::string>> cases{{-4, "chest/wood"},   {0, "chest/wood"},    {1, "chest/wood"},
                                                       {2, "chest/silver"},  {5, "chest/diamond"}, {8, "chest/diamond"},
                                                       {99, "chest/diamond"}};
  for (const auto& [tier, name] : cases) EXPECT_EQ(five.GetChestSprite(tier).Name(), name) << "tier " << tier;

  // With no sprites there is no range to clamp into, so the empty list needs its own answer.
  EXPECT_FALSE(RewardAssetsSO{}.GetChestSprite(1).IsValid()) << "no chest sprites gives none";
}

TEST_F(DataAssetsTest, AuthoredChestAndRewardSpritesFollowTheirEnums) {
  const auto& assets = Record<RewardAssetsSO>("RewardAssetsSO");
  const std::vector<std::pair<Configs::CHEST_TIERS, std::string>> chests{
      {Configs::CHEST_TIERS::NONE, "chest/wood"},          {Configs::CHEST_TIERS::WOOD, "chest/wood"},
      {Configs::CHEST_TIERS::SILVER, "chest/silver"},      {Configs::CHEST_TIERS::GOLD, "chest/gold"},
      {Configs::CHEST_TIERS::SAPPHIRE, "chest/sapphire"},  {Configs::CHEST_TIERS::DIAMOND, "chest/diamond"},
      {Configs::CHEST_TIERS::RUBY, "chest/ruby"},          {Configs::CHEST_TIERS::MYSTIC, "chest/mystic"},
      {Configs::CHEST_TIERS::LEGENDARY, "chest/legendary"}};
  // NONE is 0 and WOOD is 1, yet both show wood because the clamp lifts 0 to the first entry.
  // LEGENDARY is 8 and reads the eighth and last sprite.
  for (const auto& [tier, name] : chests) ExpectSprite(assets.GetChestSprite(static_cast<int>(tier)), name);

  const std::vector<std::pair<Configs::TYPE_REWARD, std::string>> rewards{
      {Configs::TYPE_REWARD::COIN, "icon/coin"},
      {Configs::TYPE_REWARD::FREE_HEART_TIME, "icon/heart_infinite"},
      {Configs::TYPE_REWARD::TOOL_SLIP, "icon/booster/slip"},
      {Configs::TYPE_REWARD::TOOL_SORT, "icon/booster/sort"},
      {Configs::TYPE_REWARD::TOOL_SNIPER, "icon/booster/sniper"},
      {Configs::TYPE_REWARD::TOOL_FREEZE, "icon/booster/freeze"},
      {Configs::TYPE_REWARD::TOOL_RANDOM, "icon/gift"}};
  // Reward types index the list directly from 0, without the shift by one used for chests:
  // TOOL_RANDOM is 6 and reads the seventh icon.
  for (const auto& [type, name] : rewards) ExpectSprite(assets.GetRewardSprite(static_cast<int>(type)), name);
  // Here a number outside the list gives none. Only chest tiers are clamped.
  EXPECT_FALSE(assets.GetRewardSprite(7).IsValid());
  EXPECT_FALSE(assets.GetRewardSprite(-1).IsValid());
}

// A default-made reward is zero coins, so code that adds up rewards can take one without changing
// the total.
TEST_F(DataAssetsTest, RewardDataKeepsWhatItWasGiven) {
  const RewardData reward(Configs::TYPE_REWARD::TOOL_SNIPER, 3);
  EXPECT_EQ(reward.TypeReward(), Configs::TYPE_REWARD::TOOL_SNIPER);
  EXPECT_EQ(reward.Value(), 3);
  const RewardData none;
  EXPECT_EQ(none.TypeReward(), Configs::TYPE_REWARD::COIN);
  EXPECT_EQ(none.Value(), 0);
}

TEST_F(DataAssetsTest, RecordsReadEnumsByNameOrNumberAndRejectUnknownValues) {
  EXPECT_EQ(Json::parse(R"({"_typeReward": "TOOL_FREEZE", "_value": 2})").get<RewardData>().TypeReward(),
            Configs::TYPE_REWARD::TOOL_FREEZE);
  // The number is the member's position in TYPE_REWARD, so reordering that enum would silently
  // change the meaning of assets written this way.
  EXPECT_EQ(Json::parse(R"({"_typeReward": 6})").get<RewardData>().TypeReward(), Configs::TYPE_REWARD::TOOL_RANDOM);
  EXPECT_EQ(Json::parse(R"({})").get<DataBooterSO>().Prices(), 0) << "absent members keep their defaults";
  // Bad input has to stop the load instead of falling back to a default: an unknown name, a number
  // past FREEZE (3), and text where a number belongs.
  EXPECT_THROW(Json::parse(R"({"_type_tool": "HAMMER"})").get<DataBooterSO>(), std::exception);
  EXPECT_THROW(Json::parse(R"({"_type_tool": 4})").get<DataBooterSO>(), std::exception);
  EXPECT_THROW(Json::parse(R"({"_prices": "cheap"})").get<DataBooterSO>(), std::exception);
}

// Cells with a chest open the chest popup; single rewards are granted as they are, so a random
// booster count there would grant nothing, and the split only works for up to four kinds.
void ExpectPlayableCell(const PrincessPassContent& cell, int tier, const char* track) {
  // Adds track and tier to each failure below, since the same helper checks a whole list of cells.
  SCOPED_TRACE(std::string(track) + " tier " + std::to_string(tier));
  const auto& rewards = cell.RewardData();
  if (cell.ChestTiers() == Configs::CHEST_TIERS::NONE) {
    // Has to stop here when the list is empty, because front() on an empty vector is undefined.
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_NE(rewards.front().TypeReward(), Configs::TYPE_REWARD::TOOL_RANDOM);
  } else {
    EXPECT_GE(rewards.size(), 2u);
    EXPECT_LE(rewards.size(), 3u);
  }
  for (const auto& reward : rewards) {
    EXPECT_GT(reward.Value(), 0);
    if (reward.TypeReward() == Configs::TYPE_REWARD::TOOL_RANDOM) {
      // The random count is a number of boosters to split over the four kinds, so the limit of 4
      // equals the number of TYPE_TOOL members.
      EXPECT_LE(reward.Value(), 4);
    }
  }
}

// Adds up coin rewards whether the cell grants them directly or from a chest; other reward types
// count as nothing.
int CoinsOf(const PrincessPassContent& cell) {
  int coins = 0;
  for (const auto& reward : cell.RewardData())
    if (reward.TypeReward() == Configs::TYPE_REWARD::COIN) coins += reward.Value();
  return coins;
}

TEST_F(DataAssetsTest, PassTiersArePlayableOnBothTracks) {
  const auto& tiers = List<PrincessPassDataSO>("PrincessPassDataSO");
  int normalCoins = 0;
  int vipCoins = 0;
  for (std::size_t i = 0; i < tiers.size(); ++i) {
    // Tiers are numbered from 1 in messages while the list starts at 0, so entry 0 is reported as
    // tier 1.
    ExpectPlayableCell(tiers[i].NormalContent(), static_cast<int>(i) + 1, "normal");
    ExpectPlayableCell(tiers[i].VipContent(), static_cast<int>(i) + 1, "premium");
    normalCoins += CoinsOf(tiers[i].NormalContent());
    vipCoins += CoinsOf(tiers[i].VipContent());
  }
  EXPECT_NE(tiers.back().NormalContent().ChestTiers(), Configs::CHEST_TIERS::NONE) << "the season ends on a chest";
  EXPECT_EQ(tiers.back().VipContent().ChestTiers(), Configs::CHEST_TIERS::LEGENDARY);
  // Totals over the whole season are compared, so a single tier may still pay more coins on the
  // normal track.
  EXPECT_GT(vipCoins, normalCoins);
  EXPECT_GT(vipCoins, 5000) << "the premium track pays back its 5000-coin price";
}

TEST_F(DataAssetsTest, BoostersCostAFewLevelsAndTheShopAgreesWithThePopup) {
  const auto& boosters = List<BoosterDataSO>("BoosterDataSO");
  const auto& shop = List<DataBooterSO>("DataBooterSO");
  std::map<Configs::TYPE_TOOL, int> popupPrice;
  for (const auto& booster : boosters) {
    // emplace reports false and keeps the first price if a type turns up twice, so a duplicate
    // asset fails here.
    EXPECT_TRUE(popupPrice.emplace(booster.Type(), booster.BoosterPrice()).second) << "one asset per booster";
    // With 40 coins per won level, a price has to lie between 80 and 240 coins, both included.
    EXPECT_GE(booster.BoosterPrice(), 2 * LEVEL_COINS);
    EXPECT_LE(booster.BoosterPrice(), 6 * LEVEL_COINS);
    EXPECT_FALSE(booster.BoosterName().empty());
    EXPECT_FALSE(booster.BoosterDescription().empty());
    ExpectAtlasSprite(booster.BoosterSprite());
  }
  EXPECT_EQ(popupPrice.size(), 4u);
  std::set<Configs::TYPE_TOOL> rows;
  for (const auto& row : shop) {
    EXPECT_TRUE(rows.insert(row.TypeTool()).second);
    // Indexing the map adds a zero for a missing type, so a shop row without a popup counterpart
    // is compared with a price of 0.
    EXPECT_EQ(row.Prices(), popupPrice[row.TypeTool()]) << Configs::ToString(row.TypeTool());
  }
}

TEST_F(DataAssetsTest, DailyRewardsGiveSomethingEveryDay) {
  const auto& days = List<DailyRewardSO>("DailyRewardSO");
  for (std::size_t i = 0; i < days.size(); ++i) {
    const auto& day = days[i];
    SCOPED_TRACE("day " + std::to_string(i + 1));
    EXPECT_EQ(day.Index(), static_cast<int>(i));
    EXPECT_EQ(day.DayText(), "Day " + std::to_string(i + 1));
    EXPECT_TRUE(day.RewardCoin() > 0 || day.NumberTool() > 0);
    // The flag and the count are separate members of the asset's interface and have to agree: a
    // tool day has a positive count, and a day with coins only has none.
    EXPECT_EQ(day.IsRewardTool(), day.NumberTool() > 0);
    if (day.NumberTool() > 0) {
      EXPECT_FALSE(day.RewardTool().empty());
      ExpectAtlasSprite(day.ToolSprite());
    }
    // The coin sprite is required on days without coins as well, while the tool sprite is checked
    // only when there is a tool.
    ExpectAtlasSprite(day.CoinSprite());
  }
  EXPECT_GE(days.back().RewardCoin(), days.front().RewardCoin()) << "the seventh day is the best";
}

TEST_F(DataAssetsTest, TimedEffectFramesFollowTheirKinds) {
  const auto& frames = List<TimeBoosterSO>("TimeBoosterSO");
  // The order is the contract here: a frame's position stands for its kind, so "Fire Rate" has to
  // stay at 3, the number of TIME_BOOSTER_DISPAY_TIME::FIRE_RATE.
  const std::vector<std::string> names{"Sniper", "Freeze", "Slow", "Fire Rate"};
  ASSERT_EQ(frames.size(), names.size());
  for (std::size_t i = 0; i < frames.size(); ++i) {
    EXPECT_EQ(frames[i].Name(), names[i]);
    ExpectAtlasSprite(frames[i].IconSprite());
  }
}

TEST_F(DataAssetsTest, UpgradeLadderRunsFromTwoToNineAtRisingOrbPrices) {
  const auto& steps = List<UpgradeDataSO>("UpgradeDataSO");
  // Starting from 0 makes the first comparison demand a positive price. After that each price has
  // to be strictly higher than the one before, so equal neighbours fail.
  int previousPrice = 0;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    // A step's level is its position plus 2: entry 0 leads to level 2, and entry 7, the last of
    // eight, to level 9.
    EXPECT_EQ(steps[i].Level(), static_cast<int>(i) + 2);
    EXPECT_GT(steps[i].DragonOrbPrice(), previousPrice);
    EXPECT_FALSE(steps[i].Description().empty());
    previousPrice = steps[i].DragonOrbPrice();
  }
  EXPECT_GE(steps.front().DragonOrbPrice(), 2) << "one orb per win: even the first step takes several wins";
}

// The count itself is the first index past the end. With three templates, 0 to 2 are in range, and
// 3 and -1 have to give a null pointer that callers can test for.
TEST_F(DataAssetsTest, BuffTemplatesOutsideTheListAreNone) {
  const auto& buffs = Record<SpriteSO>("SpriteSO");
  EXPECT_EQ(buffs.GetBuff(-1), nullptr);
  EXPECT_EQ(buffs.GetBuff(buffs.BuffCount()), nullptr);
}

}  // namespace
