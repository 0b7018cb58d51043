/*
 * Swings a value around its start with a sine that fades out linearly. Begin captures the start,
 * which is also the end, and Evaluate adds a share of the punch to it.
 */
#include "engine/tween/PunchTween.h"

#include "engine/math/Mathf.h"
#include "engine/tween/TweenValues.h"

#include <algorithm>
#include <cmath>

namespace engine {

PunchTween::PunchTween(Ref<Object> target, Getter get, Setter set, Vector3 punch, float duration, int vibrato,
                       float elasticity)
    : Tween(target, duration),
      get_(std::move(get)),
      set_(std::move(set)),
      punch_(punch),
      vibrato_(std::max(1, vibrato)),
      elasticity_(std::clamp(elasticity, 0.f, 1.f)) {
  SetEase(Ease::Linear);
}

bool PunchTween::Begin() {
  if (!get_ || !set_) return false;
  start_ = get_();
  return true;
}

void PunchTween::Evaluate(float eased, float /*linear*/) {
  const float t = std::clamp(eased, 0.f, 1.f);
  if (t >= 1.f) {
    set_(start_);
    return;
  }
  // Each unit of vibrato is half a wave. With vibrato 2 and elasticity 0.5, t = 0.25 gives 0.75 of
  // the punch, and t = 0.75 gives -1 * 0.5 * 0.25 = -0.125 of it.
  float swing = std::sin(Mathf::PI * static_cast<float>(vibrato_) * t);
  if (swing < 0.f) swing *= elasticity_;
  set_(start_ + punch_ * (swing * (1.f - t)));
}

bool PunchTween::StartIsFinite() const { return TweenValues::IsFinite(start_); }
bool PunchTween::EndIsFinite() const { return TweenValues::IsFinite(start_) && TweenValues::IsFinite(punch_); }

}  // namespace engine
