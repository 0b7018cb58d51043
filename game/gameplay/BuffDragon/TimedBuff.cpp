/*
 * Switches an effect on by event, holds it for a set time and switches it off again. StartBuff
 * emits true and starts CountDown on the item itself; at zero, EndBuff emits false and schedules
 * the destruction, and OnReset takes the same way out.
 */
#include "game/gameplay/BuffDragon/TimedBuff.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/Utils.h"
#include "game/gameplay/Booster/BoosterHud.h"
#include "game/gameplay/BuffDragon/BuffItem.h"

void TimedBuff::StartBuff() {
  Utils::Vibrate(BuffItem::VIBRATE_MS);
  if (engine::SpriteRenderer* icon = _sprite.Get()) icon->SetEnabled(false);
  // The countdown runs on this object, so it has to leave its node before the wait begins.
  BuffItem::MoveUnderLevel(*this);
  // _timeLeft belongs to this one item: only a second start of the same item adds up here.
  _timeLeft += effect_.duration;
  EventManager::EmitEvent(effect_.event, true);
  StopRoutine(_countDown);
  _countDown = StartRoutine(CountDown());
  BoosterHud::ShowBoosterTimeFrame(effect_.hudSlot, static_cast<int>(effect_.duration));
}

void TimedBuff::EndBuff() {
  EventManager::EmitEvent(effect_.event, false);
  BuffItem::DestroyLater(*this);
}

void TimedBuff::ResetBuff() { EndBuff(); }

void TimedBuff::Awake() { _sprite = BuffItem::FindIcon(*this); }

void TimedBuff::OnEnable() { EventManager::OnReset.Add(this, &TimedBuff::ResetBuff); }

void TimedBuff::OnDisable() { EventManager::OnReset.Remove(this, &TimedBuff::ResetBuff); }

void TimedBuff::Update() { BuffItem::KeepUpright(*this); }

engine::Routine TimedBuff::CountDown() {
  while (_timeLeft > 0.f) {
    co_await engine::NextFrame{};
    _timeLeft = std::max(0.f, _timeLeft - engine::Time::DeltaTime());
  }
  _countDown = {};
  EndBuff();
}
