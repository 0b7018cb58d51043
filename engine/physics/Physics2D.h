#pragma once
#include "engine/math/Vector.h"
#include "engine/physics/RaycastHit2D.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace engine {

class Collider2D;

// Scene queries against the colliders as their transforms stand now. Angles in degrees, masks are
// layer bit sets (Layers::GetMask). Triggers are hit too. Returned pointers are valid only within
// the current call. Ties are broken by collider creation order, so results are deterministic.
// Bad input never fails: a non-number argument warns once per world and hits nothing; a zero box
// size casts a ray instead, a zero radius tests a point, a zero cast direction tests where the
// shape stands; a negative distance counts as 0 and an infinite one as kMaxDistance.
struct Physics2D {
  // Every layer but "Ignore Raycast" (2).
  static constexpr std::uint32_t kDefaultRaycastLayers = ~(1u << 2);
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();
  static constexpr float kMaxDistance = 100000.f;

  // The first collider along the ray; a zero direction is a point query (distance 0, zero normal).
  // A ray that starts inside a collider hits it at distance 0.
  static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = kInfinity,
                              std::uint32_t layerMask = kDefaultRaycastLayers);
  // Every hit, nearest first.
  static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = kInfinity,
                                              std::uint32_t layerMask = kDefaultRaycastLayers);

  // Sweeps a box of `size` turned by `angle` from `origin`; the hit point is where it touches. A box
  // that starts overlapping a collider hits it at distance 0 at the origin.
  static RaycastHit2D BoxCast(Vector2 origin, Vector2 size, float angle, Vector2 direction, float distance = kInfinity,
                              std::uint32_t layerMask = kDefaultRaycastLayers);
  static std::vector<RaycastHit2D> BoxCastAll(Vector2 origin, Vector2 size, float angle, Vector2 direction,
                                              float distance = kInfinity,
                                              std::uint32_t layerMask = kDefaultRaycastLayers);

  // Overlaps: the first collider in creation order, or all of them in that order.
  static Collider2D* OverlapCircle(Vector2 point, float radius, std::uint32_t layerMask = kDefaultRaycastLayers);
  static std::vector<Collider2D*> OverlapCircleAll(Vector2 point, float radius,
                                                   std::uint32_t layerMask = kDefaultRaycastLayers);
  static Collider2D* OverlapBox(Vector2 point, Vector2 size, float angle,
                                std::uint32_t layerMask = kDefaultRaycastLayers);
  static std::vector<Collider2D*> OverlapBoxAll(Vector2 point, Vector2 size, float angle,
                                                std::uint32_t layerMask = kDefaultRaycastLayers);
  static Collider2D* OverlapPoint(Vector2 point, std::uint32_t layerMask = kDefaultRaycastLayers);
  static std::vector<Collider2D*> OverlapPointAll(Vector2 point, std::uint32_t layerMask = kDefaultRaycastLayers);
};

}  // namespace engine
