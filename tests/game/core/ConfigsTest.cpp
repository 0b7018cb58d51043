/*
 * Pins the parts of the game's configuration that other data depends on: enum numbers, enum names
 * as text, profile key spellings and the order of the language list. The checks compare constants
 * with literal values written out here, so the tests need no fixture and can run in any order. A
 * failure means that a declaration changed, and data already stored under the old number or
 * spelling may no longer match it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "game/core/Configs/Boosters.h"
#include "game/core/Configs/Economy.h"
#include "game/core/Configs/Gameplay.h"
#include "game/core/Configs/Languages.h"
#include "game/core/Configs/Levels.h"
#include "game/core/Configs/Popups.h"
#include "game/core/Configs/PrincessPass.h"
#include "game/core/Configs/ProfileKeys.h"
#include "game/core/Configs/Scenes.h"
#include "game/core/Configs/Settings.h"
#include "game/core/Configs/Sounds.h"

namespace {

// One pinned enum member: its label for failure messages, its number as compiled, and the number
// it has to keep.
struct Numbered {
  const char* name;
  std::int32_t value;
  std::int32_t expected;
};

// Scoped enums don't convert to integers implicitly, so the table goes through this cast. Being
// constexpr, it also works in constant initialisers.
template <typename E>
constexpr std::int32_t N(E e) {
  return static_cast<std::int32_t>(e);
}

namespace C = Configs;

// Profiles and analytics store these as numbers, so each member's position is a format.
const Numbered kNumbering[] = {
    {"SCENE_INDEX::GAMEPLAY", N(C::SCENE_INDEX::GAMEPLAY), 2},
    {"COLOR::RED", N(C::COLOR::RED), 2},
    {"COLOR::PURPLE", N(C::COLOR::PURPLE), 7},
    {"BOX_SIZE::LARGE_10", N(C::BOX_SIZE::LARGE_10), 2},
    {"BOX_ALIGNMENT::VERTICAL", N(C::BOX_ALIGNMENT::VERTICAL), 2},
    {"DIRECTION::TOP_LEFT", N(C::DIRECTION::TOP_LEFT), 4},
    {"DIRECTION::BOT_RIGHT", N(C::DIRECTION::BOT_RIGHT), 7},
    {"TYPE_TOOL::SLIP", N(C::TYPE_TOOL::SLIP), 0},
    {"TYPE_TOOL::FREEZE", N(C::TYPE_TOOL::FREEZE), 3},
    {"TYPE_REWARD::TOOL_SLIP", N(C::TYPE_REWARD::TOOL_SLIP), 2},
    {"TYPE_REWARD::TOOL_RANDOM", N(C::TYPE_REWARD::TOOL_RANDOM), 6},
    {"SOUND_INDEX::CAR_CRASH", N(C::SOUND_INDEX::CAR_CRASH), 9},
    {"SOUND_INDEX::FROZEN_BREAK", N(C::SOUND_INDEX::FROZEN_BREAK), 10},
    {"MUSIC_INDEX::GAME_PLAY", N(C::MUSIC_INDEX::GAME_PLAY), 1},
    {"LOAD_TYPE::RETRY", N(C::LOAD_TYPE::RETRY), 2},
    {"POPUP_ACTION::USE_ADS", N(C::POPUP_ACTION::USE_ADS), 3},
    {"PRINCESS_PASS_STATE::ONGOING", N(C::PRINCESS_PASS_STATE::ONGOING), 2},
    {"CHEST_TIERS::LEGENDARY", N(C::CHEST_TIERS::LEGENDARY), 8},
    {"FLY_ITEM_TYPE::DRAGON_ORB", N(C::FLY_ITEM_TYPE::DRAGON_ORB), 2},
    {"SETTING_BUTTON::VIBRATE", N(C::SETTING_BUTTON::VIBRATE), 2},
    {"UPGRADE_ITEM_STATE::LOCKED", N(C::UPGRADE_ITEM_STATE::LOCKED), 2},
    {"UPGRAGE_TYPE::CANNON_RANGE", N(C::UPGRAGE_TYPE::CANNON_RANGE), 4},
    {"UPGRAGE_TYPE::FREEZE", N(C::UPGRAGE_TYPE::FREEZE), 5},
    {"DAILY_REWARD_STATE::CLAIMED", N(C::DAILY_REWARD_STATE::CLAIMED), 2},
    {"PRINCESS_ANIM_STATE::SCARY_IDLE", N(C::PRINCESS_ANIM_STATE::SCARY_IDLE), 5},
    {"PRINCESS_ANIM_STATE::RUN_SMILE", N(C::PRINCESS_ANIM_STATE::RUN_SMILE), 7},
    {"TIME_BOOSTER_DISPAY_TIME::FIRE_RATE", N(C::TIME_BOOSTER_DISPAY_TIME::FIRE_RATE), 3},
    {"TYPE_POPUP::RATING", N(C::TYPE_POPUP::RATING), 10},
    {"TYPE_POPUP::WIN_POPUP", N(C::TYPE_POPUP::WIN_POPUP), 18},
    {"STATUS_POS_WAIT::CONTAIN", N(C::STATUS_POS_WAIT::CONTAIN), 1},
    {"TYPE_COUNTRY::BRAZIL", N(C::TYPE_COUNTRY::BRAZIL), 4},
    {"BOOLEAN::TRUE", N(C::BOOLEAN::TRUE), 1},
    {"RELOAD_TYPE::CLAIMED", N(C::RELOAD_TYPE::CLAIMED), 2},
};

// Pinning a late member guards those before it. PURPLE is 7, so a colour inserted anywhere ahead
// of it makes PURPLE 8 and fails its row. A member appended after the last pinned one goes
// unnoticed, so a new last member needs a row of its own.
TEST(ConfigsTest, EnumerationsNumberFromZeroInDeclarationOrder) {
  for (const Numbered& row : kNumbering) {
    EXPECT_EQ(row.value, row.expected) << row.name;
  }
}

TEST(ConfigsTest, ToStringGivesMemberNamesThatServicesLowerCase) {
  // Lower-casing happens on the caller's side: ToString gives "USE_COIN", and the loop below turns
  // it into "use_coin". Renaming a member therefore changes the text that is sent.
  std::string text = Configs::ToString(Configs::POPUP_ACTION::USE_COIN);
  // std::tolower is undefined for negative values other than EOF, hence the unsigned char
  // parameter.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  EXPECT_EQ(text, "use_coin");
  EXPECT_EQ(Configs::ToString(Configs::POPUP_ACTION::OPEN), "OPEN");
  EXPECT_EQ(Configs::ToString(Configs::POPUP_ACTION::USE_ADS), "USE_ADS");
  EXPECT_EQ(Configs::ToString(Configs::TYPE_TOOL::SLIP), "SLIP");
  EXPECT_EQ(Configs::ToString(Configs::TYPE_TOOL::FREEZE), "FREEZE");
}

// TYPE_TOOL ends at FREEZE, which is 3, so 4 is the first number without a name. It comes back as
// digits, as does a negative value, instead of an empty text or an exception.
TEST(ConfigsTest, ToStringOfUndefinedValueGivesItsNumber) {
  EXPECT_EQ(Configs::ToString(static_cast<Configs::TYPE_TOOL>(4)), "4");
  EXPECT_EQ(Configs::ToString(static_cast<Configs::POPUP_ACTION>(-1)), "-1");
}

// Stored profiles were written under these exact spellings; "correcting" one loses the data.
TEST(ConfigsTest, ProfileKeysKeepTheirStoredSpelling) {
  // Left is the constant the code uses, right the text found in stored profiles. The two differ on
  // purpose in places, so renaming a constant is harmless while changing its text is not.
  const std::pair<std::string_view, std::string_view> keys[] = {
      {Configs::TIME_DAILY_REWARD, "DailyCountReward"}, {Configs::DAILY_REWARD_COUNT, "DailyRewardCount"},
      {Configs::IS_FIST_OPEN, "IsFirstOpen"},           {Configs::FIRST_TIME_BACK_HOME, "fristTimeBackHome"},
      {Configs::REWARD_BOX_COUINT, "RewardBoxCount"},   {Configs::TIMER_KEY, "CountdownHeartStartTime"},
      {Configs::HEART_TIME, "heartTimePlay"},           {Configs::SPIN_COUNT, "spin_count"},
  };
  for (const auto& [actual, expected] : keys) EXPECT_EQ(actual, expected);
}

TEST(ConfigsTest, LanguageMapKeepsFillOrderWithUniqueLanguages) {
  const auto& codes = Configs::COUTRY_CODES;
  std::set<std::string_view> languages;
  // Duplicates are looked for in the language names only; two languages may share a code.
  for (const auto& [language, code] : codes) {
    EXPECT_TRUE(languages.insert(language).second) << language;
    EXPECT_FALSE(code.empty()) << language;
  }
  // The pinned positions catch a reordering as well as a changed pair: an entry added before
  // English moves it from 10 to 11, and the later positions shift with it.
  EXPECT_EQ(codes.front(), Configs::LanguageCode("Afrikaans", "ZA"));
  EXPECT_EQ(codes[10], Configs::LanguageCode("English", "US"));
  EXPECT_EQ(codes[16], Configs::LanguageCode("Greek", "JR"));
  EXPECT_EQ(codes[28], Configs::LanguageCode("Portuguese", "BZ"));
  EXPECT_EQ(codes[41], Configs::LanguageCode("Traditional Chinese", "CN"));
  EXPECT_EQ(codes.back(), Configs::LanguageCode("Unknown", "NONE"));
}

}  // namespace
