#pragma once
#include <cstdint>

namespace Configs {

// Build indices of the scenes the player registers.
enum class SCENE_INDEX : std::int32_t { LOAD, HOME, GAMEPLAY };

}  // namespace Configs
