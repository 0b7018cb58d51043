#pragma once
#include <cstdint>

// The princess: her pass (a level track with rewards) and her animations. Enum values are stored
// and sent as numbers, so members keep their declaration order.
namespace Configs {

inline constexpr int PRINCESS_PASS_MAX_LEVEL = 30;
inline constexpr int PRINCESS_PASS_START = 5;

enum class PRINCESS_PASS_STATE : std::int32_t { LOCKED, EXPIRED, ONGOING };
enum class PRINCESS_ANIM_STATE : std::int32_t { IDLE, RUN, FALL, DIE, LAUGH, SCARY_IDLE, VICTORY, RUN_SMILE };

}  // namespace Configs
