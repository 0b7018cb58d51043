#pragma once
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/core/IBooster.h"

// Widens the cannons' target box for a while. A second start extends the time left.
class BoosterSniper : public engine::Component, public IBooster {
 public:
  static constexpr float DEFAULT_DURATION = 10.f;  // also the seconds every start adds to the frame

  bool IsActive() const override { return _isActive; }
  void SetIsActive(bool isActive) override { _isActive = isActive; }
  // duration 0 lasts 10 s.
  void StartBooster(float duration) override;
  void TriggerBooster() override;
  void EndBooster() override;
  // RESET ends the effect but leaves the countdown running.
  void ResetBooster() override;

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine CountDown();

  bool _isActive = false;  // never set by the sniper itself
  float _timeLeft = 0.f;
  engine::RoutineHandle _countDown;
};
