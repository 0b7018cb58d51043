#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "engine/math/Vector.h"

// The board: box colours, sizes and arrows. Enum values are stored and sent as numbers, so
// members keep their declaration order; each name table is indexed by value and read by the
// prefabs, the data files and the level tools.
namespace Configs {

inline constexpr float BOARDING_INTERVAL = 0.075f;
inline constexpr int TOTAL_COLOR = 10;

enum class COLOR : std::int32_t { YELLOW, GREEN, RED, BLUE, PINK, CYAN, BROWN, PURPLE };
enum class BOX_SIZE : std::int32_t { SMALL_4, MEDIUM_6, LARGE_10 };
enum class BOX_ALIGNMENT : std::int32_t { DIAGONAL, HORIZONTAL, VERTICAL };
enum class DIRECTION : std::int32_t { UP, DOWN, LEFT, RIGHT, TOP_LEFT, TOP_RIGHT, BOT_LEFT, BOT_RIGHT };
enum class STATUS_POS_WAIT : std::int32_t { EMPTY, CONTAIN };

inline constexpr std::array<std::string_view, 8> COLOR_NAMES{"YELLOW", "GREEN", "RED",   "BLUE",
                                                             "PINK",   "CYAN",  "BROWN", "PURPLE"};
inline constexpr std::array<std::string_view, 3> BOX_SIZE_NAMES{"SMALL_4", "MEDIUM_6", "LARGE_10"};
// The level generator reads this table from here, so keep it on one statement.
inline constexpr std::array<std::string_view, 8> DIRECTION_NAMES{"UP",       "DOWN",      "LEFT",     "RIGHT",
                                                                 "TOP_LEFT", "TOP_RIGHT", "BOT_LEFT", "BOT_RIGHT"};

inline constexpr engine::Vector3 SEAT_SPACE{0.15f, 0.0f, -0.5f};
inline constexpr engine::Vector3 BOARD_TEMP_POS{0.0f, 0.0f, 2.0f};
inline constexpr engine::Vector3 DEF_BOARD_ANGLE{0.0f, -20.0f, 0.0f};

}  // namespace Configs
