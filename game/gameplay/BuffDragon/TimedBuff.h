#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/Configs/Fwd.h"
#include "game/core/IBuff.h"
#include "game/core/Manager/EventManager.h"

namespace engine {
class SpriteRenderer;
}  // namespace engine

// An item on a dragon node, started when the node is shot: an effect switched on for a while.
// Each shot item adds its time; the effect is a switch, so the first such item to end turns it
// off for the whole level.
class TimedBuff : public engine::Component, public IBuff {
 public:
  struct Effect {
    float duration;  // seconds of scaled time per item
    EventManager::EVENT_TYPE event;
    Configs::TIME_BOOSTER_DISPAY_TIME hudSlot;
  };

  bool IsActive() const override { return _isActive; }
  void SetIsActive(bool isActive) override { _isActive = isActive; }
  void StartBuff() override;
  void EndBuff() override;
  void ResetBuff() override;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  // Keeps the icon upright while the node turns.
  void Update() override;

 protected:
  explicit TimedBuff(Effect effect) : effect_(effect) {}

 private:
  engine::Routine CountDown();

  Effect effect_;
  bool _isActive = false;  // never set by the items
  float _timeLeft = 0.f;
  engine::Ref<engine::SpriteRenderer> _sprite;
  engine::RoutineHandle _countDown;
};
