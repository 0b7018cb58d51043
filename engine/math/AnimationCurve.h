#pragma once
#include "engine/math/Keyframe.h"

#include <vector>

namespace engine {

// A scalar curve over time: cubic Hermite between neighbouring keys, flat outside the keys.
// Keys stay sorted by time. Evaluate never allocates.
class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys may come in any order; keys with a non-finite time or value are dropped with a warning.
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // Straight line between two keys (tangents equal to its slope).
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  // The same value from timeStart to timeEnd (and, being clamped, everywhere).
  static AnimationCurve Constant(float timeStart, float timeEnd, float value);

  // Value at time t. No keys: 0; NaN t: the first key's value; each case warns once per curve.
  float Evaluate(float t) const;

  // Inserts in time order and returns the key's index; -1 (nothing added) when a key already sits
  // at that time or the key is not finite.
  int AddKey(Keyframe key);
  // A key with flat tangents.
  int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0, 0}); }

  const std::vector<Keyframe>& Keys() const { return keys_; }
  int Length() const { return static_cast<int>(keys_.size()); }

 private:
  static float EvaluateSegment(const Keyframe& a, const Keyframe& b, float t);

  std::vector<Keyframe> keys_;
  mutable bool warnedEmpty_ = false;
  mutable bool warnedNaN_ = false;
};

}  // namespace engine
