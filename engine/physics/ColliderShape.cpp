/*
 * Builds world shapes with their bounds. Each factory returns a default shape of Kind::None if the
 * input is non-finite or too small; Box works out its corners and hands them to Quad for those
 * checks.
 */
#include "engine/physics/ColliderShape.h"

#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }
}  // namespace

ColliderShape ColliderShape::Box(Vector2 center, Vector2 size, float angleDegrees) {
  const float a = angleDegrees * Mathf::Deg2Rad;
  // Half-axes of the turned box: size (4, 2) at 90 degrees gives ux (0, 2) and uy (-1, 0), so the
  // corners span (-1, -2) to (1, 2).
  const Vector2 ux{std::cos(a) * size.x * 0.5f, std::sin(a) * size.x * 0.5f};
  const Vector2 uy{-std::sin(a) * size.y * 0.5f, std::cos(a) * size.y * 0.5f};
  ColliderShape s = Quad({center - ux - uy, center + ux - uy, center + ux + uy, center - ux + uy});
  if (s.IsValid()) s.center = center;  // exact, not the rounded mean of the corners
  return s;
}

ColliderShape ColliderShape::Quad(const std::array<Vector2, 4>& corners) {
  ColliderShape s;
  for (Vector2 c : corners)
    if (!Finite(c)) return s;
  const Vector2 side0 = corners[1] - corners[0];
  const Vector2 side1 = corners[3] - corners[0];
  const float longest = std::max(side0.Magnitude(), side1.Magnitude());
  // Returning here also keeps the next test from dividing by zero. Perpendicular sides of 10 and
  // 0.0005 pass this one but fail the next, at a thickness of 0.0005.
  if (longest < kMinExtent) return s;
  // Thickness across the longest side: a sliver would collapse in Box2D's hull.
  if (std::fabs(Cross(side0, side1)) / longest < kMinExtent) return s;
  s.kind = Kind::Box;
  s.corners = corners;
  s.min = s.max = corners[0];
  Vector2 sum{};
  for (Vector2 c : corners) {
    s.min = {std::min(s.min.x, c.x), std::min(s.min.y, c.y)};
    s.max = {std::max(s.max.x, c.x), std::max(s.max.y, c.y)};
    sum += c;
  }
  s.center = sum * 0.25f;
  return s;
}

ColliderShape ColliderShape::Circle(Vector2 center, float radius) {
  ColliderShape s;
  // The limit is on the diameter, so a radius below 0.0005, negatives included, gives no shape.
  if (!Finite(center) || !std::isfinite(radius) || radius < kMinExtent * 0.5f) return s;
  s.kind = Kind::Circle;
  s.center = center;
  s.radius = radius;
  s.min = center - Vector2{radius, radius};
  s.max = center + Vector2{radius, radius};
  return s;
}

// For a circle this is more than the radius: radius 1 has bounds of 2 by 2 and gives about 1.41.
float ColliderShape::Extent() const { return (max - min).Magnitude() * 0.5f; }

}  // namespace engine
