/*
 * Widens the cannons' range for a limited time. StartBooster switches the range on, adds to
 * _timeLeft and restarts CountDown, which drains that time and calls EndBooster at zero; OnReset
 * leads to EndBooster too.
 */
#include "game/gameplay/Booster/BoosterSniper.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "game/core/Configs/Boosters.h"
#include "game/core/Manager/EventManager.h"
#include "game/core/UserData.h"
#include "game/core/Utils.h"
#include "game/gameplay/Booster/BoosterHud.h"
#include "game/gameplay/Booster/BoosterLevel.h"
#include "game/gameplay/LevelController.h"

void BoosterSniper::StartBooster(float duration) {
  if (!BoosterLevel::RequireLevel("BoosterSniper")) return;
  // The old countdown goes first, so that two never drain _timeLeft together.
  StopRoutine(_countDown);
  TriggerBooster();
  // With 4 s left, a start with duration 0 gives 14 s.
  _timeLeft += duration > 0.f ? duration : DEFAULT_DURATION;
  _countDown = StartRoutine(CountDown());
  UserData::SetSniperTool(UserData::SniperTool() - 1);
  BoosterHud::UpdateBooster();
  BoosterHud::ShowBoosterTimeFrame(Configs::TIME_BOOSTER_DISPAY_TIME::SNIPER, static_cast<int>(DEFAULT_DURATION));
}

void BoosterSniper::TriggerBooster() {
  Utils::Vibrate(50);
  if (LevelController* level = BoosterLevel::Level()) level->UpdateCannonRange(true);
}

void BoosterSniper::EndBooster() {
  // A reset can arrive while no level is running, so the level is looked up and tested again here.
  if (LevelController* level = BoosterLevel::Level()) level->UpdateCannonRange(false);
}

void BoosterSniper::ResetBooster() { EndBooster(); }

void BoosterSniper::OnEnable() { EventManager::OnReset.Add(this, &BoosterSniper::ResetBooster); }

void BoosterSniper::OnDisable() { EventManager::OnReset.Remove(this, &BoosterSniper::ResetBooster); }

engine::Routine BoosterSniper::CountDown() {
  while (_timeLeft > 0.f) {
    co_await engine::NextFrame{};
    _timeLeft = std::max(0.f, _timeLeft - engine::Time::DeltaTime());
  }
  _countDown = {};
  EndBooster();
}
