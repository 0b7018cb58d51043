/*
 * Checks the arguments of each static query and passes it on to the current engine's PhysicsWorld.
 * A non-finite origin or point gives an empty result, while a bad direction or distance is
 * replaced, with a warning that is not repeated. Shapes too thin to test fall back to a ray or a
 * point, and a cast without a direction becomes a test in place. The single-result forms return
 * the front of the full list, except OverlapCircle, which can ask the world for one collider
 * directly.
 */
#include "engine/physics/Physics2D.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {
namespace {

constexpr float kZeroDirection = 1e-6f;

bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Null when no engine is current; the queries then return empty results instead of failing.
PhysicsWorld* World() { return Engine::HasCurrent() ? &PhysicsWorld::Get() : nullptr; }

// Query and problem together form the key, so a bad distance in Raycast does not silence the same
// one in BoxCast.
void WarnOnce(PhysicsWorld& world, const char* query, const char* problem) {
  const std::string key = std::string(query) + ": " + problem;
  if (world.FirstWarning(key)) Log::Warningf("Physics2D.{}", key);
}

float CheckedDistance(PhysicsWorld& world, const char* query, float distance) {
  // Tested before the clamp because a NaN compares false with both limits and would pass through
  // it. Otherwise -5 becomes 0 and infinity becomes kMaxDistance.
  if (std::isnan(distance)) {
    WarnOnce(world, query, "distance is not a number; using 0");
    return 0.f;
  }
  return std::clamp(distance, 0.f, Physics2D::kMaxDistance);
}

// Unit direction, or zero for "no direction" (a zero or non-number vector).
Vector2 CheckedDirection(PhysicsWorld& world, const char* query, Vector2 direction, bool warnZero) {
  if (!Finite(direction)) {
    WarnOnce(world, query, "direction is not a number; testing where it stands");
    return {};
  }
  if (direction.Magnitude() < kZeroDirection) {
    if (warnZero) WarnOnce(world, query, "direction is zero; testing where it stands");
    return {};
  }
  // (3, 4) becomes (0.6, 0.8), so the length passed in does not stretch the cast; only distance
  // sets its reach.
  return direction.Normalized();
}

std::vector<Collider2D*> Colliders(const std::vector<RaycastHit2D>& hits) {
  std::vector<Collider2D*> out;
  out.reserve(hits.size());
  for (const RaycastHit2D& h : hits) out.push_back(h.collider);
  return out;
}

// A box too thin to be one: a ray along the cast from the origin, or a point without a direction.
std::vector<RaycastHit2D> RayInsteadOfBox(PhysicsWorld& world, Vector2 origin, Vector2 dir, float distance,
                                          std::uint32_t mask) {
  if (dir == Vector2{}) return world.PointHits(origin, mask);
  return world.RaycastAll(origin, dir, distance, mask);
}

// Any finite size passes, zero and negative included; callers take absolute values and deal with
// thin boxes themselves.
bool CheckedBox(PhysicsWorld& world, const char* query, Vector2 size, float angle) {
  if (Finite(size) && std::isfinite(angle)) return true;
  WarnOnce(world, query, "size or angle is not a number; nothing is hit");
  return false;
}

RaycastHit2D First(const std::vector<RaycastHit2D>& hits) { return hits.empty() ? RaycastHit2D{} : hits.front(); }
Collider2D* First(const std::vector<Collider2D*>& hits) { return hits.empty() ? nullptr : hits.front(); }

}  // namespace

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                std::uint32_t layerMask) {
  PhysicsWorld* world = World();
  if (!world) return {};
  if (!Finite(origin)) {
    WarnOnce(*world, "Raycast", "origin is not a number; nothing is hit");
    return {};
  }
  // A zero direction is a silent point test here; BoxCastAll asks for a warning in the same case.
  const Vector2 dir = CheckedDirection(*world, "Raycast", direction, false);
  distance = CheckedDistance(*world, "Raycast", distance);
  if (dir == Vector2{}) return world->PointHits(origin, layerMask);
  return world->RaycastAll(origin, dir, distance, layerMask);
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, std::uint32_t layerMask) {
  return First(RaycastAll(origin, direction, distance, layerMask));
}

std::vector<RaycastHit2D> Physics2D::BoxCastAll(Vector2 origin, Vector2 size, float angle, Vector2 direction,
                                                float distance, std::uint32_t layerMask) {
  PhysicsWorld* world = World();
  if (!world) return {};
  if (!Finite(origin) || !CheckedBox(*world, "BoxCast", size, angle)) {
    // When the origin is bad, the || above skips CheckedBox; when only size or angle is bad,
    // CheckedBox has already warned. One call thus logs at most one of the two.
    if (!Finite(origin)) WarnOnce(*world, "BoxCast", "origin is not a number; nothing is hit");
    return {};
  }
  const Vector2 dir = CheckedDirection(*world, "BoxCast", direction, true);
  distance = CheckedDistance(*world, "BoxCast", distance);
  // Negative sizes count by magnitude: (-2, 1) is tested as (2, 1).
  const ColliderShape box = ColliderShape::Box(origin, {std::fabs(size.x), std::fabs(size.y)}, angle);
  // Covers sides under kMinExtent, not only zero: a 5 by 0.0005 box is cast as a ray from its
  // center.
  if (!box.IsValid()) {
    WarnOnce(*world, "BoxCast", "size is zero; casting a ray instead");
    return RayInsteadOfBox(*world, origin, dir, distance, layerMask);
  }
  if (dir == Vector2{}) {
    std::vector<RaycastHit2D> hits;
    // Colliders touched in place are reported with the cast origin, a zero vector and 0, as there
    // was no movement to measure.
    for (Collider2D* c : world->OverlapAll(box, layerMask)) hits.push_back({c, origin, {}, 0.f});
    return hits;
  }
  return world->ShapeCastAll(box, dir, distance, layerMask);
}

RaycastHit2D Physics2D::BoxCast(Vector2 origin, Vector2 size, float angle, Vector2 direction, float distance,
                                std::uint32_t layerMask) {
  return First(BoxCastAll(origin, size, angle, direction, distance, layerMask));
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 point, float radius, std::uint32_t layerMask) {
  PhysicsWorld* world = World();
  if (!world) return {};
  if (!Finite(point) || std::isnan(radius)) {
    WarnOnce(*world, "OverlapCircle", "point or radius is not a number; nothing is hit");
    return {};
  }
  const ColliderShape circle = ColliderShape::Circle(point, std::fabs(radius));
  // Reached by a radius under half of kMinExtent, such as 0.0004, which is tested as a point.
  if (!circle.IsValid()) {
    WarnOnce(*world, "OverlapCircle", "radius is zero; testing a point");
    return Colliders(world->PointHits(point, layerMask));
  }
  return world->OverlapAll(circle, layerMask);
}

Collider2D* Physics2D::OverlapCircle(Vector2 point, float radius, std::uint32_t layerMask) {
  PhysicsWorld* world = World();
  // Usable input goes to FirstOverlap, which spares building the full list here. Anything else, a
  // missing world included, falls through to OverlapCircleAll for its warnings and fallback.
  if (world && Finite(point) && !std::isnan(radius)) {
    const ColliderShape circle = ColliderShape::Circle(point, std::fabs(radius));
    if (circle.IsValid()) return world->FirstOverlap(circle, layerMask);
  }
  return First(OverlapCircleAll(point, radius, layerMask));  // the cases that warn
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vector2 point, Vector2 size, float angle, std::uint32_t layerMask) {
  PhysicsWorld* world = World();
  if (!world) return {};
  if (!Finite(point) || !CheckedBox(*world, "OverlapBox", size, angle)) {
    if (!Finite(point)) WarnOnce(*world, "OverlapBox", "point is not a number; nothing is hit");
    return {};
  }
  const ColliderShape box = ColliderShape::Box(point, {std::fabs(size.x), std::fabs(size.y)}, angle);
  // There is no direction to follow as in a cast, so even a long thin box is tested only at its
  // center point.
  if (!box.IsValid()) {
    WarnOnce(*world, "OverlapBox", "size is zero; testing a point");
    return Colliders(world->PointHits(point, layerMask));
  }
  return world->OverlapAll(box, layerMask);
}

Collider2D* Physics2D::OverlapBox(Vector2 point, Vector2 size, float angle, std::uint32_t layerMask) {
  return First(OverlapBoxAll(point, size, angle, layerMask));
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, std::uint32_t layerMask) {
  PhysicsWorld* world = World();
  if (!world) return {};
  if (!Finite(point)) {
    WarnOnce(*world, "OverlapPoint", "point is not a number; nothing is hit");
    return {};
  }
  // The hits carry more than is asked for; only their colliders are kept, in the same order.
  return Colliders(world->PointHits(point, layerMask));
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, std::uint32_t layerMask) {
  return First(OverlapPointAll(point, layerMask));
}

}  // namespace engine
