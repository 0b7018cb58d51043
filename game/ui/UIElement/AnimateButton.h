#pragma once
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

// Press and bounce feedback on a button's own scale, in real time, with a short lock against
// repeated bounces.
class AnimateButton : public engine::Component {
 public:
  static constexpr float BOUNCE = 0.2f;
  static constexpr float PRESS = 0.1f;
  static constexpr float BOUNCE_OUT_DURATION = 0.05f;
  static constexpr float BOUNCE_BACK_DURATION = 0.15f;

  // A squash (ScaleIn) or a swell (ScaleOut) and back; ignored while locked.
  void ScaleIn();
  void ScaleOut();
  // Follows every press and release; the lock does not apply.
  void OnPress(bool isPress);

  bool IsEnable() const { return _enable; }
  float RestScale() const { return _scale; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Fields: "_spamDuration" (seconds).
  void Deserialize(const engine::Json& fields, engine::PrefabContext& context);

 private:
  void Bounce(float peak);
  void ResetToRest();
  engine::Routine PressLock();

  float _spamDuration = 0.2f;
  bool _enable = true;
  float _scale = 1.f;
  engine::RoutineHandle _lock;
};
