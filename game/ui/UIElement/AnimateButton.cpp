/*
 * Plays press and bounce tweens around a rest scale captured in Awake. Bounces share a timed lock,
 * while OnPress bypasses it, and enabling or disabling the button returns it to rest and unlocked.
 */
#include "game/ui/UIElement/AnimateButton.h"

#include "engine/content/PrefabContext.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

void AnimateButton::Deserialize(const engine::Json& fields, engine::PrefabContext& context) {
  context.Read(fields, FIELD(_spamDuration));
}

// Only x is read, and ResetToRest applies it to all three axes, so the button is expected to be
// scaled uniformly.
void AnimateButton::Awake() { _scale = transform()->LocalScale().x; }

void AnimateButton::OnEnable() { ResetToRest(); }

void AnimateButton::OnDisable() {
  ResetToRest();
  if (_lock) StopRoutine(_lock);
  _lock = {};
}

void AnimateButton::ResetToRest() {
  _enable = true;
  engine::Tweens::Kill(transform());
  transform()->SetLocalScale({_scale, _scale, _scale});
}

void AnimateButton::ScaleIn() { Bounce(_scale - BOUNCE); }

void AnimateButton::ScaleOut() { Bounce(_scale + BOUNCE); }

// With a rest scale of 1 the peak is 0.8 for ScaleIn and 1.2 for ScaleOut.
void AnimateButton::Bounce(float peak) {
  if (!_enable) return;
  _lock = StartRoutine(PressLock());
  engine::Ref<engine::Transform> self(transform());
  const float rest = _scale;
  engine::Tweens::Scale(transform(), peak, BOUNCE_OUT_DURATION)
      .SetEase(engine::Ease::OutSine)
      .SetUpdate(true)
      .OnComplete([self, rest] {
        if (engine::Transform* t = self.Get())
          engine::Tweens::Scale(t, rest, BOUNCE_BACK_DURATION).SetEase(engine::Ease::InSine).SetUpdate(true);
      });
}

void AnimateButton::OnPress(bool isPress) {
  engine::Tweens::Kill(transform());
  const float target = isPress ? _scale - PRESS : _scale;
  const float duration = isPress ? BOUNCE_OUT_DURATION : BOUNCE_BACK_DURATION;
  engine::Tweens::Scale(transform(), target, duration).SetEase(engine::Ease::OutSine).SetUpdate(true);
}

engine::Routine AnimateButton::PressLock() {
  _enable = false;
  // Real time lets the lock run out even while game time is stopped.
  co_await engine::WaitForSecondsRealtime(_spamDuration);
  _enable = true;
  _lock = {};
}
