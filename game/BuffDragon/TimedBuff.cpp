/*
 * Runs the fire-rate item from StartBuff to EndBuff: one event turns the faster fire on, a
 * per-frame countdown measures the time, and a second event turns it off before the item is
 * destroyed.
 */
#include "BuffDragon/FireFasterBuff.h"

#include <algorithm>

#include "Booster/BoosterHud.h"
#include "BuffDragon/BuffItem.h"
#include "Manager/EventManager.h"
#include "Utils/Utils.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

void FireFasterBuff::StartBuff() {
  Utils::Vibrate(BuffItem::VIBRATE_MS);
  // Only the icon goes; the component stays alive to count down.
  if (engine::SpriteRenderer* icon = _sprite.Get()) icon->SetEnabled(false);
  BuffItem::MoveUnderLevel(*this);
  _timeLeft += DURATION;
  EventManager::EmitEvent(EventManager::EVENT_TYPE::ITEM_FIRED_FASTER, true);
  // With 1.2 s left, a second start makes 4.2 s; the old countdown must stop, or two would drain
  // _timeLeft at double speed.
  StopRoutine(_countDown);
  _countDown = StartRoutine(CountDown());
  BoosterHud::ShowBoosterTimeFrame(Configs::TIME_BOOSTER_DISPAY_TIME::FIRE_RATE, static_cast<int>(DURATION));
}

void FireFasterBuff::EndBuff() {
  EventManager::EmitEvent(EventManager::EVENT_TYPE::ITEM_FIRED_FASTER, false);
  BuffItem::DestroyLater(*this);
}

void FireFasterBuff::ResetBuff() { EndBuff(); }

void FireFasterBuff::Awake() { _sprite = BuffItem::FindIcon(*this); }

void FireFasterBuff::OnEnable() { EventManager::OnReset.Add(this, &FireFasterBuff::ResetBuff); }

void FireFasterBuff::OnDisable() { EventManager::OnReset.Remove(this, &FireFasterBuff::ResetBuff); }

void FireFasterBuff::Update() { BuffItem::KeepUpright(*this); }

engine::Routine FireFasterBuff::CountDown() {
  while (_timeLeft > 0.f) {
    co_await engine::NextFrame{};
    _timeLeft = std::max(0.f, _timeLeft - engine::Time::DeltaTime());
  }
  // The routine is ending, so its handle is dropped before EndBuff.
  _countDown = {};
  EndBuff();
}
