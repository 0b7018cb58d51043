/*
 * Keeps a list of keys sorted by time and reads values from it with a binary search and a cubic.
 * The constructor drops non-finite keys and sorts the rest, and AddKey inserts in place, so
 * Evaluate relies on the order without checking it.
 */
#include "engine/math/AnimationCurve.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

bool IsFinite(const Keyframe& k) { return std::isfinite(k.time) && std::isfinite(k.value); }

bool EarlierThan(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  auto bad = std::remove_if(keys_.begin(), keys_.end(), [](const Keyframe& k) { return !IsFinite(k); });
  if (bad != keys_.end()) {
    Log::Warning("AnimationCurve: dropped keys with a non-finite time or value");
    keys_.erase(bad, keys_.end());
  }
  // Stable, so keys sharing a time keep their given order and form a step: with (0,0), (1,5),
  // (1,9), (2,9), t just under 1 nears 5 and t = 1 gives 9.
  std::stable_sort(keys_.begin(), keys_.end(), EarlierThan);
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  float span = timeEnd - timeStart;
  float slope = span == 0.f ? 0.f : (valueEnd - valueStart) / span;
  return AnimationCurve({{timeStart, valueStart, 0, slope}, {timeEnd, valueEnd, slope, 0}});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
  return AnimationCurve({{timeStart, value, 0, 0}, {timeEnd, value, 0, 0}});
}

float AnimationCurve::Evaluate(float t) const {
  if (keys_.empty()) {
    if (!warnedEmpty_) Log::Warning("AnimationCurve: evaluated without keys, returning 0");
    warnedEmpty_ = true;
    return 0.f;
  }
  // NaN fails both clamps below, and upper_bound would then return end(), which must not be
  // dereferenced.
  if (std::isnan(t)) {
    if (!warnedNaN_) Log::Warning("AnimationCurve: evaluated at NaN, returning the first key's value");
    warnedNaN_ = true;
    return keys_.front().value;
  }
  if (t <= keys_.front().time) return keys_.front().value;
  if (t >= keys_.back().time) return keys_.back().value;
  auto next =
      std::upper_bound(keys_.begin(), keys_.end(), t, [](float time, const Keyframe& k) { return time < k.time; });
  return EvaluateSegment(*(next - 1), *next, t);
}

// The caller guarantees a.time <= t < b.time, so span is positive.
float AnimationCurve::EvaluateSegment(const Keyframe& a, const Keyframe& b, float t) {
  float span = b.time - a.time;
  // Must come before the sum: at s = 0 an infinite tangent times a zero weight would give NaN.
  if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
  float s = (t - a.time) / span;
  float s2 = s * s, s3 = s2 * s;
  // Tangents are slopes per unit of time, hence the factor span below. With flat tangents, values
  // 0 and 10 and s = 0.25, h01 is 0.15625 and the result 1.5625.
  float h00 = 2.f * s3 - 3.f * s2 + 1.f;
  float h10 = s3 - 2.f * s2 + s;
  float h01 = -2.f * s3 + 3.f * s2;
  float h11 = s3 - s2;
  return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

int AnimationCurve::AddKey(Keyframe key) {
  if (!IsFinite(key)) {
    Log::Warning("AnimationCurve: ignored a key with a non-finite time or value");
    return -1;
  }
  auto at = std::lower_bound(keys_.begin(), keys_.end(), key, EarlierThan);
  if (at != keys_.end() && at->time == key.time) return -1;
  // Taken before the insert, which may reallocate and invalidate `at`.
  auto index = at - keys_.begin();
  keys_.insert(at, key);
  return static_cast<int>(index);
}

}  // namespace engine
