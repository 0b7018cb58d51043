#pragma once
#include <array>
#include <cstdint>
#include <string_view>

// Hearts, rewards and chests. Enum values are stored and sent as numbers, so members keep their
// declaration order; each name table is indexed by value.
namespace Configs {

inline constexpr int HEART_MAX = 5;
inline constexpr int RESET_TIME_HEART = 30;

enum class TYPE_REWARD : std::int32_t {
  COIN,
  FREE_HEART_TIME,
  TOOL_SLIP,
  TOOL_SORT,
  TOOL_SNIPER,
  TOOL_FREEZE,
  TOOL_RANDOM
};
enum class CHEST_TIERS : std::int32_t { NONE, WOOD, SILVER, GOLD, SAPPHIRE, DIAMOND, RUBY, MYSTIC, LEGENDARY };
enum class FLY_ITEM_TYPE : std::int32_t { COIN, HEART, DRAGON_ORB };
enum class DAILY_REWARD_STATE : std::int32_t { UNAVAILABLE, AVAILABLE, CLAIMED };
enum class RELOAD_TYPE : std::int32_t { UNAVAILABLE, AVAILABLE, CLAIMED };

inline constexpr std::array<std::string_view, 7> TYPE_REWARD_NAMES{
    "COIN", "FREE_HEART_TIME", "TOOL_SLIP", "TOOL_SORT", "TOOL_SNIPER", "TOOL_FREEZE", "TOOL_RANDOM"};
inline constexpr std::array<std::string_view, 9> CHEST_TIERS_NAMES{"NONE",    "WOOD", "SILVER", "GOLD",     "SAPPHIRE",
                                                                   "DIAMOND", "RUBY", "MYSTIC", "LEGENDARY"};

}  // namespace Configs
