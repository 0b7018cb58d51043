/*
 * Shakes a value through a list of random offsets around its start. Begin draws the whole list
 * from the seed, and Evaluate only interpolates between neighbours, so the random state does not
 * depend on the frame rate.
 */
#include "engine/tween/ShakeTween.h"

#include "engine/math/Mathf.h"
#include "engine/tween/TweenValues.h"

#include <algorithm>
#include <cmath>

namespace engine {

ShakeTween::ShakeTween(Ref<Object> target, Getter get, Setter set, float duration, ShakeParams params,
                       std::uint32_t seed)
    : Tween(target, duration), get_(std::move(get)), set_(std::move(set)), params_(params), seed_(seed ? seed : 1u) {
  SetEase(Ease::Linear);
}

// A xorshift step would stay at 0 for ever from a zero state, hence the constructor's replacement
// by 1. The top 24 bits fit a float exactly, which keeps the result below 1.
float ShakeTween::NextUnit() {
  seed_ ^= seed_ << 13;
  seed_ ^= seed_ >> 17;
  seed_ ^= seed_ << 5;
  return static_cast<float>(seed_ >> 8) / static_cast<float>(1u << 24);
}

bool ShakeTween::Begin() {
  if (!get_ || !set_) return false;
  start_ = get_();
  // Vibrato 10 over 0.5 seconds gives 5 shakes and 6 offsets, the first and last zero. The minimum
  // of 2 leaves at least one offset that moves, and clamping before the cast keeps the int in
  // range.
  const float shakes = std::round(static_cast<float>(std::max(params_.vibrato, 1)) * Duration());
  const int count = static_cast<int>(std::clamp(shakes, 2.f, 1000.f));
  const float spread = std::clamp(params_.randomness, 0.f, 180.f);
  offsets_.assign(static_cast<std::size_t>(count) + 1, Vector3{});
  float angle = NextUnit() * 360.f;
  for (int i = 1; i < count; ++i) {
    // Each shake heads roughly opposite to the last: a spread of 90 turns it by 90 to 270 degrees.
    if (i > 1) angle += 180.f + (NextUnit() * 2.f - 1.f) * spread;
    const float fade = params_.fadeOut ? static_cast<float>(count - i) / static_cast<float>(count) : 1.f;
    const float a = angle * Mathf::Deg2Rad;
    offsets_[static_cast<std::size_t>(i)] = {std::cos(a) * params_.strength.x * fade,
                                             std::sin(a) * params_.strength.y * fade,
                                             (NextUnit() * 2.f - 1.f) * params_.strength.z * fade};
  }
  return true;
}

void ShakeTween::Evaluate(float eased, float /*linear*/) {
  const float t = std::clamp(eased, 0.f, 1.f);
  // Returning here also keeps i + 1 inside the list. With 6 offsets, t = 0.5 gives 2.5, halfway
  // between offsets 2 and 3.
  if (t >= 1.f) {
    set_(start_);
    return;
  }
  const float at = t * static_cast<float>(offsets_.size() - 1);
  const auto i = static_cast<std::size_t>(at);
  set_(start_ + Vector3::Lerp(offsets_[i], offsets_[i + 1], at - static_cast<float>(i)));
}

float ShakeTween::Distance() const { return params_.strength.Magnitude(); }

bool ShakeTween::StartIsFinite() const { return TweenValues::IsFinite(start_); }
bool ShakeTween::EndIsFinite() const {
  return TweenValues::IsFinite(start_) && TweenValues::IsFinite(params_.strength);
}

}  // namespace engine
