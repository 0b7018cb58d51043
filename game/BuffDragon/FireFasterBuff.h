#pragma once
#include "Utils/IBuff.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class SpriteRenderer;
}  // namespace engine

// An item on a dragon node, started when the node is shot: cannons reload faster for 3 s. The
// effect is a switch: the first such item to end turns it off for the whole level.
class FireFasterBuff : public engine::Component, public IBuff {
 public:
  static constexpr float DURATION = 3.f;  // seconds of scaled time per item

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

 private:
  engine::Routine CountDown();

  bool _isActive = false;  // never set by the items
  float _timeLeft = 0.f;
  engine::Ref<engine::SpriteRenderer> _sprite;
  engine::RoutineHandle _countDown;
};
