#pragma once
#include "engine/math/Vector.h"

#include <array>

namespace engine {

// A collider's world-space geometry at one moment: a convex quad (a box after its transform) or a
// circle, with its bounding box. Kind::None stands for "takes part in nothing" (degenerate input).
struct ColliderShape {
  enum class Kind { None, Box, Circle };

  Kind kind = Kind::None;
  Vector2 center{};
  std::array<Vector2, 4> corners{};  // box only, in winding order
  float radius = 0.f;                // circle only
  Vector2 min{}, max{};              // bounds

  // Sides shorter than this (world units) are treated as no box: too thin to hit reliably.
  static constexpr float kMinExtent = 1e-3f;

  static ColliderShape Box(Vector2 center, Vector2 size, float angleDegrees);
  // Corners in winding order; None when the quad is degenerate or not finite.
  static ColliderShape Quad(const std::array<Vector2, 4>& corners);
  static ColliderShape Circle(Vector2 center, float radius);

  bool IsValid() const { return kind != Kind::None; }
  // Half the bounds' diagonal: a radius that encloses the shape around its center.
  float Extent() const;
};

}  // namespace engine
