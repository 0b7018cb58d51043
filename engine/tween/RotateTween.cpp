/*
 * Interpolates Euler angles axis by axis between a captured start and a target worked out in
 * Begin. A relative turn adds the end to the start and ignores the mode.
 */
#include "engine/tween/RotateTween.h"

#include "engine/math/Mathf.h"
#include "engine/tween/TweenValues.h"

#include <algorithm>
#include <cmath>

namespace engine {

RotateTween::RotateTween(Ref<Object> target, Getter get, Setter set, Vector3 end, float duration, RotateMode mode)
    : Tween(target, duration), get_(std::move(get)), set_(std::move(set)), end_(end), mode_(mode) {}

bool RotateTween::Begin() {
  if (!get_ || !set_) return false;
  start_ = get_();
  if (IsRelative()) {
    to_ = start_ + end_;
  } else if (mode_ == RotateMode::Fast) {
    // The target is unwrapped, not normalised: from 350 to 10 the difference is 20, so to_ is 370
    // and the setter receives 370 at the end.
    to_ = {start_.x + Mathf::DeltaAngle(start_.x, end_.x), start_.y + Mathf::DeltaAngle(start_.y, end_.y),
           start_.z + Mathf::DeltaAngle(start_.z, end_.z)};
  } else {
    to_ = end_;
  }
  return true;
}

void RotateTween::Evaluate(float eased, float /*linear*/) {
  set_(eased == 1.f ? to_ : Vector3::Lerp(start_, to_, eased));
}

// The largest single-axis change, so a turn of (90, 30, 0) measures 90 and not the vector length
// of about 95.
float RotateTween::Distance() const {
  const Vector3 d = to_ - start_;
  return std::max({std::fabs(d.x), std::fabs(d.y), std::fabs(d.z)});
}

bool RotateTween::StartIsFinite() const { return TweenValues::IsFinite(start_); }
bool RotateTween::EndIsFinite() const { return TweenValues::IsFinite(end_); }

}  // namespace engine
