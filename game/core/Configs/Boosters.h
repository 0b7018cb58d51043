#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/core/Configs/Names.h"

// Tools (boosters), their timed effects and the princess upgrades. Enum values are stored and
// sent as numbers, so members keep their declaration order.
namespace Configs {

inline constexpr int ENABLE_TOOL_LEVEL = 2;

enum class TYPE_TOOL : std::int32_t { SLIP, SORT, SNIPER, FREEZE };
enum class TIME_BOOSTER_DISPAY_TIME : std::int32_t { SNIPER, FREEZE, SLOW, FIRE_RATE };
enum class UPGRADE_ITEM_STATE : std::int32_t { UNLOCKED, CURRENT, LOCKED };
enum class UPGRAGE_TYPE : std::int32_t { NONE, INVINCIBLE, REVIVE, REPEL, CANNON_RANGE, FREEZE };

inline constexpr std::array<std::string_view, 4> TYPE_TOOL_NAMES{"SLIP", "SORT", "SNIPER", "FREEZE"};
inline constexpr std::array<std::string_view, 4> TIME_BOOSTER_NAMES{"SNIPER", "FREEZE", "SLOW", "FIRE_RATE"};

inline std::string ToString(TYPE_TOOL value) { return detail::NameOf(TYPE_TOOL_NAMES, value); }
inline std::string ToString(TIME_BOOSTER_DISPAY_TIME value) { return detail::NameOf(TIME_BOOSTER_NAMES, value); }

}  // namespace Configs
