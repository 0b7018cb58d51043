/*
 * Runs the slow item: StartBuff switches the effect on by event and starts a countdown, which ends
 * in EndBuff, where the effect goes off and the item is destroyed. The reset event takes the same
 * way out early.
 */
#include "BuffDragon/SlowBuff.h"

#include <algorithm>

#include "Booster/BoosterHud.h"
#include "BuffDragon/BuffItem.h"
#include "Manager/EventManager.h"
#include "Utils/Utils.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

void SlowBuff::StartBuff() {
  Utils::Vibrate(BuffItem::VIBRATE_MS);
  if (engine::SpriteRenderer* icon = _sprite.Get()) icon->SetEnabled(false);
  BuffItem::MoveUnderLevel(*this);
  // Added, not set: starting again before the end extends the time left.
  _timeLeft += DURATION;
  EventManager::EmitEvent(EventManager::EVENT_TYPE::ITEM_SLOW, true);
  StopRoutine(_countDown);
  _countDown = StartRoutine(CountDown());
  BoosterHud::ShowBoosterTimeFrame(Configs::TIME_BOOSTER_DISPAY_TIME::SLOW, static_cast<int>(DURATION));
}

void SlowBuff::EndBuff() {
  // Sends a plain off, with no count of other slow items still running.
  EventManager::EmitEvent(EventManager::EVENT_TYPE::ITEM_SLOW, false);
  BuffItem::DestroyLater(*this);
}

void SlowBuff::ResetBuff() { EndBuff(); }

void SlowBuff::Awake() { _sprite = BuffItem::FindIcon(*this); }

void SlowBuff::OnEnable() { EventManager::OnReset.Add(this, &SlowBuff::ResetBuff); }

void SlowBuff::OnDisable() { EventManager::OnReset.Remove(this, &SlowBuff::ResetBuff); }

void SlowBuff::Update() { BuffItem::KeepUpright(*this); }

engine::Routine SlowBuff::CountDown() {
  while (_timeLeft > 0.f) {
    co_await engine::NextFrame{};
    _timeLeft = std::max(0.f, _timeLeft - engine::Time::DeltaTime());
  }
  _countDown = {};
  EndBuff();
}
