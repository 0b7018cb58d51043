#pragma once
#include <cstdint>

#include "sdk/VL_Config.h"

// Level numbering and how a level is entered. Enum values are stored and sent as numbers, so
// members keep their declaration order.
namespace Configs {

inline constexpr int START_LEVEL = VelmoraSDK::VL_Config::START_LEVEL;
inline constexpr int TOTAL_LEVEL = 200;
inline constexpr int LOOP_START = 10;

enum class LOAD_TYPE : std::int32_t { START, RELOAD, RETRY };

}  // namespace Configs
