#pragma once
#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

// Scalar helpers with the design engine's conventions: angles in degrees, t clamped where the name says so.
struct Mathf {
  static constexpr float PI = std::numbers::pi_v<float>;
  static constexpr float Deg2Rad = PI / 180.f;
  static constexpr float Rad2Deg = 180.f / PI;
  static constexpr float Epsilon = 1.17549435e-38f;

  static constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
  static constexpr int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
  static constexpr float Clamp01(float v) { return Clamp(v, 0.f, 1.f); }

  // t is clamped to [0,1].
  static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  // Where v lies between a and b, clamped to [0,1]; 0 when a == b.
  static constexpr float InverseLerp(float a, float b, float v) { return a == b ? 0.f : Clamp01((v - a) / (b - a)); }

  // Equal within a relative tolerance, with a small absolute floor for values near zero.
  static bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.f);
  }

  // Steps from current towards target by at most maxDelta, never overshooting.
  static float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
  }

  // Wraps t into [0, length); unlike fmod, negative t wraps upwards.
  static float Repeat(float t, float length) {
    if (length == 0.f) return 0.f;
    return Clamp(t - std::floor(t / length) * length, 0.f, length);
  }

  // 1 for zero and positive values, as the design's engine does.
  static constexpr float Sign(float v) { return v >= 0.f ? 1.f : -1.f; }

  // Shortest signed difference from current to target, degrees in [-180, 180].
  static float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.f);
    return delta > 180.f ? delta - 360.f : delta;
  }

  // Interpolates along the shorter way round; t is clamped.
  static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

  // Hermite ease from `from` to `to`; t is clamped.
  static constexpr float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = t * t * (3.f - 2.f * t);
    return from + (to - from) * t;
  }
};

}  // namespace engine
