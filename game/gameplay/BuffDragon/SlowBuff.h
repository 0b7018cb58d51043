/*
 * Gives TimedBuff the slow item's duration, event and HUD frame; the behaviour itself is
 * inherited.
 */
#pragma once
#include "game/core/Configs/Boosters.h"
#include "game/gameplay/BuffDragon/TimedBuff.h"

// Dragons crawl slower for 5 s.
class SlowBuff : public TimedBuff {
 public:
  static constexpr float DURATION = 5.f;

  SlowBuff() : TimedBuff({DURATION, EventManager::EVENT_TYPE::ITEM_SLOW, Configs::TIME_BOOSTER_DISPAY_TIME::SLOW}) {}
};
