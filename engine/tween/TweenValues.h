/*
 * Gives floats, vectors and colours one set of function names, so that a template can blend,
 * offset, measure and check values by overload without knowing the type.
 */
#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

#include <cmath>

namespace engine {

// The arithmetic a value tween needs, for every type it can drive.
struct TweenValues {
  // t is not clamped, so an ease that overshoots carries through: from 0 to 10 at t 1.1 gives 11.
  static float Lerp(float a, float b, float t) { return a + (b - a) * t; }
  static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return Vector2::Lerp(a, b, t); }
  static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return Vector3::Lerp(a, b, t); }
  static Color Lerp(Color a, Color b, float t) { return Color::Lerp(a, b, t); }

  static float Add(float a, float b) { return a + b; }
  static Vector2 Add(Vector2 a, Vector2 b) { return a + b; }
  static Vector3 Add(Vector3 a, Vector3 b) { return a + b; }
  static Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }

  static float Distance(float a, float b) { return std::fabs(b - a); }
  static float Distance(Vector2 a, Vector2 b) { return Vector2::Distance(a, b); }
  static float Distance(Vector3 a, Vector3 b) { return Vector3::Distance(a, b); }
  static float Distance(Color a, Color b) {
    // Alpha weighs as much as each colour channel: transparent black to opaque white is the square
    // root of 4, so 2.
    const float dr = b.r - a.r, dg = b.g - a.g, db = b.b - a.b, da = b.a - a.a;
    return std::sqrt(dr * dr + dg * dg + db * db + da * da);
  }

  // NaN and both infinities fail, and one bad component fails the whole value.
  static bool IsFinite(float v) { return std::isfinite(v); }
  static bool IsFinite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
  static bool IsFinite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
  static bool IsFinite(Color c) {
    return std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b) && std::isfinite(c.a);
  }
};

}  // namespace engine
