#pragma once
#include <cstdint>

#include "sdk/VL_Config.h"

// Names of the values the profile stores. Stored profiles depend on these exact strings,
// misspellings and the crossed daily pair included.
namespace Configs {
// Inline, so a key reads Configs::COIN while an enum's member of the same name (SOUND_INDEX::COIN)
// declared beside it does not shadow it.
inline namespace profile_keys {

inline constexpr const char* CURRENT_LEVEL = VelmoraSDK::VL_Config::CURRENT_LEVEL;
inline constexpr const char* PRINCESS_PASS_LEVEL = "PrincessPassLevel";
inline constexpr const char* PRINCESS_PASS_TIME = "PrincessPassTime";
inline constexpr const char* PRINCESS_VIP_PASS = "PrincessVipPass";
inline constexpr const char* PLAY_COUNT = "PlayCount";
inline constexpr const char* SESSION_COUNT = "SessionCount";
inline constexpr const char* LAST_LEVEL = "LastLevel";
inline constexpr const char* CURRENT_BG = "CurrentBackGround";
inline constexpr const char* CURRENT_THEME = "CurrentTheme";
inline constexpr const char* TUTORIAL_STEP = "TutorialStep";
inline constexpr const char* WIN_COUNT = "WinCount";
inline constexpr const char* LEVEL_THRESHOLD_COUNT = "LevelThresholdCount";
inline constexpr const char* LAST_RATE_LEVEL = "LastRateLevel";
inline constexpr const char* IS_RATED = "IsRated";
inline constexpr const char* COIN = "Coin";
inline constexpr const char* DRAGON_ORB = "DragonOrb";
// The level whose win reward is earned but not yet collected; 0 when none is owed.
inline constexpr const char* OWED_WIN_REWARD_LEVEL = "OwedWinRewardLevel";
inline constexpr const char* HEART = "Heart";
inline constexpr const char* SPIN_COUNT = "spin_count";
inline constexpr const char* IS_SOUND = "IsSound";
inline constexpr const char* IS_MUSIC = "IsMusic";
inline constexpr const char* IS_VIBRATE = "IsVibrate";
inline constexpr const char* RATE_BUFFER = "RateBuffer";
inline constexpr const char* IS_PLAYED = "IsPlayed";
inline constexpr const char* IS_FIST_OPEN = "IsFirstOpen";
inline constexpr const char* LAST_LEVEL_RECEIVE_REWARD = "LastLevelReceiveReward";
inline constexpr const char* IS_FIRST_LOGIN = "IsFirstLogin";
inline constexpr const char* REWARD_BOX_COUINT = "RewardBoxCount";
inline constexpr const char* TIME_DAILY_REWARD = "DailyCountReward";
inline constexpr const char* TIME_FIRST_LOGIN = "TimeFirstLogin";
inline constexpr const char* TIME_NOTIFY_DAILY_REWARD = "TimeNotiDailyReward";
inline constexpr const char* DAILY_REWARD_COUNT = "DailyRewardCount";
inline constexpr const char* LANGUAGE_ID = "languageId";
inline constexpr const char* CHECK_LANGUAGE = "checkLanguage";
inline constexpr const char* SLIP_TOOL = "slipTool";
inline constexpr const char* SORT_TOOL = "sortTool";
inline constexpr const char* SNIPER_TOOL = "sniperTool";
inline constexpr const char* FREEZE_TOOL = "freezeTool";
inline constexpr const char* PRINCESS_LEVEL = "princessLevel";
inline constexpr const char* FIRST_TIME_BACK_HOME = "fristTimeBackHome";
inline constexpr const char* HEART_TIME = "heartTimePlay";
inline constexpr const char* TIME_REWARD_ALT_OFFER = "timeRewardAltOffer";
inline constexpr const char* INFINITY_HEART = "infinityHeart";
inline constexpr const char* CAN_RECEIVE_REFILL = "canReceiveRefill";
inline constexpr const char* TIMER_KEY = "CountdownHeartStartTime";
inline constexpr const char* TOTAL_REVENUE_TIME = VelmoraSDK::VL_Config::TOTAL_REVENUE_TIME;

}  // namespace profile_keys

enum class BOOLEAN : std::int32_t { FALSE, TRUE };

}  // namespace Configs
