/*
 * Moves a point along a straight line and adds a parabola on y for each hop. Begin fixes both ends
 * of the line; Evaluate uses eased progress for the travel and linear progress for the hops.
 */
#include "engine/tween/JumpTween.h"

#include "engine/tween/TweenValues.h"

#include <algorithm>
#include <cmath>

namespace engine {

JumpTween::JumpTween(Ref<Object> target, Getter get, Setter set, Vector3 end, float power, int jumps, float duration)
    : Tween(target, duration),
      get_(std::move(get)),
      set_(std::move(set)),
      end_(end),
      power_(power),
      jumps_(std::max(1, jumps)) {}

bool JumpTween::Begin() {
  if (!get_ || !set_) return false;
  start_ = get_();
  to_ = IsRelative() ? start_ + end_ : end_;
  return true;
}

void JumpTween::Evaluate(float eased, float linear) {
  // Both tests are needed: an overshooting ease can pass through 1 in mid-travel, where the hop
  // must still show.
  if (eased == 1.f && linear >= 1.f) {
    set_(to_);
    return;
  }
  Vector3 p = Vector3::Lerp(start_, to_, eased);
  // With 2 jumps and linear 0.25, hops is 0.5, so f is 0.5 and 4 * f * (1 - f) is 1: the top of
  // the first hop.
  const float hops = std::clamp(linear, 0.f, 1.f) * static_cast<float>(jumps_);
  const float f = hops - std::floor(hops);
  p.y += power_ * 4.f * f * (1.f - f);
  set_(p);
}

bool JumpTween::StartIsFinite() const { return TweenValues::IsFinite(start_); }
bool JumpTween::EndIsFinite() const { return TweenValues::IsFinite(to_) && std::isfinite(power_); }

}  // namespace engine
