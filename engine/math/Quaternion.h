#pragma once
#include "engine/math/Vector.h"

#include <cmath>
#include <numbers>

namespace engine {

// Rotation. Euler angles are degrees applied z, then x, then y (the order the design's engine uses),
// so a y of 180 mirrors a sprite and z alone is the 2D rotation.
struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;

  static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }

  static Quaternion AngleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.Normalized();
    float h = degrees * std::numbers::pi_v<float> / 360.f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
  }

  static Quaternion Euler(Vector3 e) {
    return AngleAxis(e.y, {0, 1, 0}) * AngleAxis(e.x, {1, 0, 0}) * AngleAxis(e.z, {0, 0, 1});
  }
  static Quaternion Euler(float ex, float ey, float ez) { return Euler(Vector3{ex, ey, ez}); }

  Quaternion operator*(const Quaternion& q) const {
    return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
            w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
  }

  Vector3 operator*(Vector3 v) const {
    Vector3 u{x, y, z};
    Vector3 t = Vector3::Cross(u, v) * 2.f;
    return v + t * w + Vector3::Cross(u, t);
  }

  Quaternion Inverse() const { return {-x, -y, -z, w}; }

  // Degrees in [0, 360) per axis, inverse of Euler() for the z-x-y order.
  Vector3 EulerAngles() const {
    constexpr float kDeg = 180.f / std::numbers::pi_v<float>;
    float sinX = 2.f * (w * x - y * z);
    float ex, ey, ez;
    if (std::fabs(sinX) >= 0.99999f) {
      ex = std::copysign(90.f, sinX);
      ey = std::atan2(2.f * (x * z - w * y), 1.f - 2.f * (y * y + z * z)) * kDeg * -1.f;
      ez = 0;
    } else {
      ex = std::asin(sinX) * kDeg;
      ey = std::atan2(2.f * (x * z + w * y), 1.f - 2.f * (x * x + y * y)) * kDeg;
      ez = std::atan2(2.f * (x * y + w * z), 1.f - 2.f * (x * x + z * z)) * kDeg;
    }
    auto wrap = [](float a) {
      a = std::fmod(a, 360.f);
      if (a < 0) a += 360.f;
      if (a >= 359.9995f) a = 0;
      return a;
    };
    return {wrap(ex), wrap(ey), wrap(ez)};
  }
};

}  // namespace engine
