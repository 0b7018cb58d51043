/*
 * Gives TimedBuff the fire-rate item's duration, event and HUD frame; the behaviour itself is
 * inherited.
 */
#pragma once
#include "game/core/Configs/Boosters.h"
#include "game/gameplay/BuffDragon/TimedBuff.h"

// Cannons reload faster for 3 s.
class FireFasterBuff : public TimedBuff {
 public:
  static constexpr float DURATION = 3.f;

  FireFasterBuff()
      : TimedBuff(
            {DURATION, EventManager::EVENT_TYPE::ITEM_FIRED_FASTER, Configs::TIME_BOOSTER_DISPAY_TIME::FIRE_RATE}) {}
};
