/*
 * Holds the game's shared numbers, profile keys, enumerations and their texts as compile-time
 * members of a struct that carries no state. The name tables are indexed by enum value, and the
 * ToString overloads read them through NameOf, which also copes with values outside a table.
 * Configs is a struct here and a namespace in the headers under Configs/, so one source file
 * cannot include both kinds. Since the members are static constexpr, they are implicitly inline
 * and need no definition in a source file.
 */
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "engine/math/Vector.h"
#include "sdk/VL_Config.h"

// Shared constants, layer names, profile key names and enumerations. Enum values are stored in
// profiles and sent to services as numbers, so members keep their declaration order.
struct Configs {
  // Taken from the SDK instead of repeated, as are the CURRENT_LEVEL and TOTAL_REVENUE_TIME keys,
  // so the game and the SDK cannot drift apart on them.
  static constexpr int START_LEVEL = VelmoraSDK::VL_Config::START_LEVEL;
  static constexpr int TOTAL_LEVEL = 200;
  static constexpr int LOOP_START = 10;
  static constexpr float BOARDING_INTERVAL = 0.075f;
  static constexpr int TOTAL_COLOR = 10;
  static constexpr int ENABLE_TOOL_LEVEL = 2;
  static constexpr int HEART_MAX = 5;
  static constexpr int RESET_TIME_HEART = 30;
  static constexpr int PRINCESS_PASS_MAX_LEVEL = 30;
  static constexpr int PRINCESS_PASS_START = 5;

  static constexpr const char* LAYER_DEFAULT = "Default";
  // The one layer whose constant and text differ in more than case and underscores: code says BOX,
  // the layer is called "AmmoBox".
  static constexpr const char* LAYER_BOX = "AmmoBox";
  static constexpr const char* LAYER_UI = "UI";
  static constexpr const char* LAYER_PATH = "Path";
  static constexpr const char* LAYER_DRAGON_NODE = "DragonNode";
  static constexpr const char* LAYER_CANNON_SLOT = "CannonSlot";

  // Stored profiles depend on these exact strings, misspellings and the crossed daily pair included.
  static constexpr const char* CURRENT_LEVEL = VelmoraSDK::VL_Config::CURRENT_LEVEL;
  static constexpr const char* PRINCESS_PASS_LEVEL = "PrincessPassLevel";
  static constexpr const char* PRINCESS_PASS_TIME = "PrincessPassTime";
  static constexpr const char* PRINCESS_VIP_PASS = "PrincessVipPass";
  static constexpr const char* PLAY_COUNT = "PlayCount";
  static constexpr const char* SESSION_COUNT = "SessionCount";
  static constexpr const char* LAST_LEVEL = "LastLevel";
  static constexpr const char* CURRENT_BG = "CurrentBackGround";
  static constexpr const char* CURRENT_THEME = "CurrentTheme";
  static constexpr const char* TUTORIAL_STEP = "TutorialStep";
  static constexpr const char* WIN_COUNT = "WinCount";
  static constexpr const char* LEVEL_THRESHOLD_COUNT = "LevelThresholdCount";
  static constexpr const char* LAST_RATE_LEVEL = "LastRateLevel";
  static constexpr const char* IS_RATED = "IsRated";
  static constexpr const char* COIN = "Coin";
  static constexpr const char* DRAGON_ORB = "DragonOrb";
  // The level whose win reward is earned but not yet collected; 0 when none is owed.
  static constexpr const char* OWED_WIN_REWARD_LEVEL = "OwedWinRewardLevel";
  static constexpr const char* HEART = "Heart";
  static constexpr const char* SPIN_COUNT = "spin_count";
  static constexpr const char* IS_SOUND = "IsSound";
  static constexpr const char* IS_MUSIC = "IsMusic";
  static constexpr const char* IS_VIBRATE = "IsVibrate";
  static constexpr const char* RATE_BUFFER = "RateBuffer";
  static constexpr const char* IS_PLAYED = "IsPlayed";
  // Only the text reaches a profile. The constant's own spelling can change freely in code, while
  // a change to the text would make the stored value unreachable.
  static constexpr const char* IS_FIST_OPEN = "IsFirstOpen";
  static constexpr const char* LAST_LEVEL_RECEIVE_REWARD = "LastLevelReceiveReward";
  static constexpr const char* IS_FIRST_LOGIN = "IsFirstLogin";
  static constexpr const char* REWARD_BOX_COUINT = "RewardBoxCount";
  // This text and the one of DAILY_REWARD_COUNT differ only in word order, "DailyCountReward"
  // against "DailyRewardCount". They are two separate entries: swapping the texts to suit the
  // constant names would make existing profiles yield the time as the count and the count as the
  // time.
  static constexpr const char* TIME_DAILY_REWARD = "DailyCountReward";
  static constexpr const char* TIME_FIRST_LOGIN = "TimeFirstLogin";
  static constexpr const char* TIME_NOTIFY_DAILY_REWARD = "TimeNotiDailyReward";
  static constexpr const char* DAILY_REWARD_COUNT = "DailyRewardCount";
  static constexpr const char* LANGUAGE_ID = "languageId";
  static constexpr const char* CHECK_LANGUAGE = "checkLanguage";
  static constexpr const char* SLIP_TOOL = "slipTool";
  static constexpr const char* SORT_TOOL = "sortTool";
  static constexpr const char* SNIPER_TOOL = "sniperTool";
  static constexpr const char* FREEZE_TOOL = "freezeTool";
  static constexpr const char* PRINCESS_LEVEL = "princessLevel";
  static constexpr const char* FIRST_TIME_BACK_HOME = "fristTimeBackHome";
  static constexpr const char* HEART_TIME = "heartTimePlay";
  static constexpr const char* TIME_REWARD_ALT_OFFER = "timeRewardAltOffer";
  static constexpr const char* INFINITY_HEART = "infinityHeart";
  static constexpr const char* CAN_RECEIVE_REFILL = "canReceiveRefill";
  static constexpr const char* TIMER_KEY = "CountdownHeartStartTime";
  static constexpr const char* TOTAL_REVENUE_TIME = VelmoraSDK::VL_Config::TOTAL_REVENUE_TIME;

  // The bootstrap casts the scene enumeration to int to get the index it registers a scene under,
  // so a scene's position in the list is also its identity.
  enum class SCENE_INDEX : std::int32_t { LOAD, HOME, GAMEPLAY };
  enum class COLOR : std::int32_t { YELLOW, GREEN, RED, BLUE, PINK, CYAN, BROWN, PURPLE };
  // The stored value is the position, not the number in the name: SMALL_4 is 0, MEDIUM_6 is 1 and
  // LARGE_10 is 2.
  enum class BOX_SIZE : std::int32_t { SMALL_4, MEDIUM_6, LARGE_10 };
  enum class BOX_ALIGNMENT : std::int32_t { DIAGONAL, HORIZONTAL, VERTICAL };
  enum class DIRECTION : std::int32_t {
    UP, DOWN, LEFT, RIGHT, TOP_LEFT, TOP_RIGHT, BOT_LEFT, BOT_RIGHT
  };
  enum class TYPE_TOOL : std::int32_t { SLIP, SORT, SNIPER, FREEZE };
  // The four tools appear here in TYPE_TOOL's order but two places later: SLIP is 0 there and
  // TOOL_SLIP is 2 here, FREEZE is 3 there and TOOL_FREEZE is 5 here. A plain cast between the two
  // enums therefore gives the wrong item, and TOOL_RANDOM has no counterpart among the tools.
  enum class TYPE_REWARD : std::int32_t {
    COIN, FREE_HEART_TIME, TOOL_SLIP, TOOL_SORT, TOOL_SNIPER, TOOL_FREEZE, TOOL_RANDOM
  };
  enum class SOUND_INDEX : std::int32_t {
    BUTTON_UI, COIN, POPUP_APPEAR, MOVING, GUN_APPEAR, GUN_SHOOT, EXPLODE, WIN, LOSE, CAR_CRASH,
    FROZEN_BREAK
  };
  enum class MUSIC_INDEX : std::int32_t { HOME, GAME_PLAY };
  enum class LOAD_TYPE : std::int32_t { START, RELOAD, RETRY };
  enum class POPUP_ACTION : std::int32_t { OPEN, CLOSE, USE_COIN, USE_ADS };
  enum class PRINCESS_PASS_STATE : std::int32_t { LOCKED, EXPIRED, ONGOING };
  // NONE takes 0, so a zeroed value means no chest and the real tiers count from 1 (WOOD) to 8
  // (LEGENDARY).
  enum class CHEST_TIERS : std::int32_t {
    NONE, WOOD, SILVER, GOLD, SAPPHIRE, DIAMOND, RUBY, MYSTIC, LEGENDARY
  };
  enum class FLY_ITEM_TYPE : std::int32_t { COIN, HEART, DRAGON_ORB };
  enum class SETTING_BUTTON : std::int32_t { MUSIC, SOUND, VIBRATE };
  // UNLOCKED is 0 here, so a value-initialised state reads as unlocked, not locked.
  enum class UPGRADE_ITEM_STATE : std::int32_t { UNLOCKED, CURRENT, LOCKED };
  enum class UPGRAGE_TYPE : std::int32_t {
    NONE, INVINCIBLE, REVIVE, REPEL, CANNON_RANGE, FREEZE
  };
  enum class DAILY_REWARD_STATE : std::int32_t { UNAVAILABLE, AVAILABLE, CLAIMED };
  enum class PRINCESS_ANIM_STATE : std::int32_t {
    IDLE, RUN, FALL, DIE, LAUGH, SCARY_IDLE, VICTORY, RUN_SMILE
  };
  // Shares the names SNIPER and FREEZE with TYPE_TOOL but not their numbers: they are 0 and 1
  // here, 2 and 3 there. Convert by name, not by cast.
  enum class TIME_BOOSTER_DISPAY_TIME : std::int32_t { SNIPER, FREEZE, SLOW, FIRE_RATE };
  // The members happen to be in alphabetical order, but a new one belongs at the end: placed by
  // its letter, it would raise the number of each popup after it. WIN_POPUP is 18 now, so the next
  // is 19.
  enum class TYPE_POPUP : std::int32_t {
    COUNTINUE_POPUP, DAILY_REWARD_POPUP, GET_MORE_BOOSTER_POPUP, GIVE_UP_POPUP, LOSE_POPUP,
    OPEN_CHEST_POPUP, PAUSE_POPUP, PRINCESS_PASS_INTRO, PRINCESS_PASS_POPUP,
    PRINCESS_PASS_PURCHASE, RATING, REFILL_POPUP, REPLAY_POPUP, REWARD_ALT_OFFER_POPUP,
    SETTING_POPUP, SHOP_POPUP, UNLOCK_SLOT, UPGRADE_POPUP, WIN_POPUP
  };

  enum class STATUS_POS_WAIT : std::int32_t { EMPTY, CONTAIN };
  enum class TYPE_COUNTRY : std::int32_t { ENGLISH, VIETNAM, RUSIA, SPANISH, BRAZIL };
  enum class BOOLEAN : std::int32_t { FALSE, TRUE };
  enum class RELOAD_TYPE : std::int32_t { UNAVAILABLE, AVAILABLE, CLAIMED };

  static constexpr engine::Vector3 SEAT_SPACE{0.15f, 0.0f, -0.5f};
  static constexpr engine::Vector3 BOARD_TEMP_POS{0.0f, 0.0f, 2.0f};
  static constexpr engine::Vector3 DEF_BOARD_ANGLE{0.0f, -20.0f, 0.0f};

  // Device language name -> two-letter code, in fill order. Several languages share a code.
  using LanguageCode = std::pair<std::string_view, std::string_view>;
  // Stored as pairs in an array, so finding a language means a search and not an index. The size
  // is written out: an entry beyond 44 fails to compile until it is raised. "Chinese", "Simplified
  // Chinese" and "Traditional Chinese" all give "CN", so a code cannot be turned back into one
  // language, and "Unknown" gives the four-letter "NONE".
  static constexpr std::array<LanguageCode, 44> COUTRY_CODES{{
      {"Afrikaans", "ZA"}, {"Arabic", "SA"}, {"Basque", "US"}, {"Belarusian", "BY"},
      {"Bulgarian", "BJ"}, {"Catalan", "ES"}, {"Chinese", "CN"}, {"Czech", "CZ"}, {"Danish", "DK"},
      {"Dutch", "BE"}, {"English", "US"}, {"Estonian", "EE"}, {"Faroese", "FU"}, {"Finnish", "FI"},
      {"French", "FR"}, {"German", "DE"}, {"Greek", "JR"}, {"Hebrew", "IL"}, {"Icelandic", "IS"},
      {"Indonesian", "ID"}, {"Italian", "IT"}, {"Hindi", "IN"}, {"Japanese", "JP"},
      {"Korean", "KR"}, {"Latvian", "LV"}, {"Lithuanian", "LT"}, {"Norwegian", "NO"},
      {"Polish", "PL"}, {"Portuguese", "BZ"}, {"Romanian", "RO"}, {"Russian", "RU"},
      {"Serbo-Croatian", "SP"}, {"Slovak", "SK"}, {"Slovenian", "SI"}, {"Spanish", "MX"},
      {"Swedish", "SE"}, {"Thai", "TH"}, {"Turkish", "TR"}, {"Ukrainian", "UA"},
      {"Vietnamese", "VN"}, {"Simplified Chinese", "CN"}, {"Traditional Chinese", "CN"},
      {"Hungarian", "HU"}, {"Unknown", "NONE"},
  }};

  // Each enum's member names, indexed by value: prefabs, data files, the level tools and the
  // services all read and write these texts.
  static constexpr std::array<std::string_view, 8> COLOR_NAMES{"YELLOW", "GREEN", "RED",   "BLUE",
                                                               "PINK",   "CYAN",  "BROWN", "PURPLE"};
  // The compiler rejects more names than the stated size but accepts fewer and leaves the rest
  // empty. When an enum grows, raise the size and add the text together, at the same position.
  static constexpr std::array<std::string_view, 3> BOX_SIZE_NAMES{"SMALL_4", "MEDIUM_6", "LARGE_10"};
  // Straight directions fill 0 to 3 and diagonals 4 to 7, so "BOT_LEFT" is found at 6.
  static constexpr std::array<std::string_view, 8> DIRECTION_NAMES{"UP",       "DOWN",      "LEFT",     "RIGHT",
                                                                   "TOP_LEFT", "TOP_RIGHT", "BOT_LEFT", "BOT_RIGHT"};
  static constexpr std::array<std::string_view, 4> TYPE_TOOL_NAMES{"SLIP", "SORT", "SNIPER", "FREEZE"};
  static constexpr std::array<std::string_view, 7> TYPE_REWARD_NAMES{
      "COIN", "FREE_HEART_TIME", "TOOL_SLIP", "TOOL_SORT", "TOOL_SNIPER", "TOOL_FREEZE", "TOOL_RANDOM"};
  static constexpr std::array<std::string_view, 9> CHEST_TIERS_NAMES{
      "NONE", "WOOD", "SILVER", "GOLD", "SAPPHIRE", "DIAMOND", "RUBY", "MYSTIC", "LEGENDARY"};
  static constexpr std::array<std::string_view, 4> POPUP_ACTION_NAMES{"OPEN", "CLOSE", "USE_COIN", "USE_ADS"};

  // Member name as users and services see it ("SLIP", "USE_COIN"); an undefined value gives its
  // number, so a bad cast still yields readable text.
  static std::string ToString(TYPE_TOOL value) { return NameOf(TYPE_TOOL_NAMES, value); }
  // The overload is picked by enum type at compile time. An enum class does not convert
  // implicitly, so passing one without an overload, such as COLOR, is a compile error and not a
  // wrong text.
  static std::string ToString(POPUP_ACTION value) { return NameOf(POPUP_ACTION_NAMES, value); }
  static std::string ToString(TIME_BOOSTER_DISPAY_TIME value) { return NameOf(TIME_BOOSTER_NAMES, value); }

 private:
  // Can be declared below its use in ToString, because member function bodies are compiled as if
  // the whole struct were already known.
  static constexpr std::array<std::string_view, 4> TIME_BOOSTER_NAMES{"SNIPER", "FREEZE", "SLOW",
                                                                      "FIRE_RATE"};

  // N comes from the table passed in, so the bound check follows each table's own size.
  template <std::size_t N, typename E>
  static std::string NameOf(const std::array<std::string_view, N>& names, E value) {
    const auto index = static_cast<std::int32_t>(value);
    // The negative test comes before the cast to an unsigned type. With the four tool names, 2
    // gives "SNIPER", while 4 gives "4" and -1 gives "-1" without touching the table.
    if (index < 0 || static_cast<std::size_t>(index) >= N) return std::to_string(index);
    return std::string(names[static_cast<std::size_t>(index)]);
  }
};
