#pragma once
#include "engine/math/Vector.h"
#include "engine/physics/ColliderShape.h"

#include <optional>

namespace engine {

// Exact tests between world shapes (Box2D's narrow phase underneath). Invalid shapes never hit.
struct ShapeQueries {
  struct Hit {
    float distance = 0.f;
    Vector2 point{};
    Vector2 normal{};  // outward from the struck shape
  };

  static bool Overlap(const ColliderShape& a, const ColliderShape& b);
  static bool Contains(const ColliderShape& shape, Vector2 point);
  // `direction` is unit length; a ray starting inside hits at distance 0 facing back along it.
  static std::optional<Hit> RayCast(const ColliderShape& target, Vector2 origin, Vector2 direction, float maxDistance);
  // Sweeps `moving` along the unit `direction`; starting in overlap hits at distance 0 at `moving`'s
  // center.
  static std::optional<Hit> ShapeCast(const ColliderShape& moving, Vector2 direction, float maxDistance,
                                      const ColliderShape& target);
};

}  // namespace engine
