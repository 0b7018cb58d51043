#pragma once
#include <cstdint>

namespace Configs {

// Positions in the sound manager's clip lists (the LOAD scene names the clips in this order).
enum class SOUND_INDEX : std::int32_t {
  BUTTON_UI,
  COIN,
  POPUP_APPEAR,
  MOVING,
  GUN_APPEAR,
  GUN_SHOOT,
  EXPLODE,
  WIN,
  LOSE,
  CAR_CRASH,
  FROZEN_BREAK
};
enum class MUSIC_INDEX : std::int32_t { HOME, GAME_PLAY };

}  // namespace Configs
