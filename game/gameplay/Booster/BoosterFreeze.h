#pragma once
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/IBooster.h"

namespace engine {
class CanvasGroup;
}  // namespace engine

// Stops every dragon for a while under a frost overlay. A second start extends the time left.
class BoosterFreeze : public engine::Component, public IBooster {
 public:
  bool IsActive() const override { return _isActive; }
  void SetIsActive(bool isActive) override { _isActive = isActive; }
  // duration 0 takes the remote "duration_freeze".
  void StartBooster(float duration) override;
  void TriggerBooster() override;
  void EndBooster() override;
  // RESET ends the effect but leaves the countdown running.
  void ResetBooster() override;

  void OnEnable() override;
  void OnDisable() override;

  // Fields: "_canvasGroup" (@CanvasGroup of the frost overlay).
  void Deserialize(const engine::Json& fields, engine::PrefabContext& context);

 private:
  engine::Routine CountDown();

  engine::Ref<engine::CanvasGroup> _canvasGroup;  // frost overlay
  bool _isActive = false;
  float _timeLeft = 0.f;
  float _duration = 3.f;
  engine::RoutineHandle _countDown;
};
