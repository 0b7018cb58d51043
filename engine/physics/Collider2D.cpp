/*
 * Ties a collider's life to the physics world: enabling registers it, disabling or destroying
 * takes it out, and geometry setters mark it dirty. An entry_ below zero means not registered and
 * turns the later calls into no-ops. Bounds and OverlapPoint go straight to the subclass's
 * WorldShape, so they do not depend on registration.
 */
#include "engine/physics/Collider2D.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeQueries.h"

#include <cmath>

namespace engine {
namespace {
// Grows by one per collider constructed, so earlier colliders have lower ids.
std::uint64_t g_nextCreationId = 1;
}  // namespace

Collider2D::Collider2D() : creationId_(g_nextCreationId++) {}

Collider2D::~Collider2D() {
  if (entry_ < 0 || !Engine::HasCurrent()) return;
  // Half destroyed already: nobody may be handed this collider any more.
  if (PhysicsWorld* world = Engine::Current().FindSystem<PhysicsWorld>()) world->Unregister(*this, false);
}

void Collider2D::SetOffset(Vector2 offset) {
  if (!std::isfinite(offset.x) || !std::isfinite(offset.y)) {
    Log::Warningf("Collider on '{}': offset is not a number; keeping the previous one", Name());
    return;
  }
  offset_ = offset;
  GeometryChanged();
}

int Collider2D::Layer() const { return gameObject() ? gameObject()->Layer() : 0; }

Rect Collider2D::Bounds() const {
  ColliderShape s = WorldShape();
  if (!s.IsValid()) {
    Vector2 p = transform() ? Vector2(transform()->Position()) : Vector2{};
    return {p, {0, 0}};
  }
  return Rect::MinMaxRect(s.min.x, s.min.y, s.max.x, s.max.y);
}

bool Collider2D::OverlapPoint(Vector2 point) const { return ShapeQueries::Contains(WorldShape(), point); }

void Collider2D::OnEnable() {
  // Only this path may create the world; the others here use FindSystem, so teardown does not
  // bring one back.
  if (Engine::HasCurrent()) Engine::Current().GetOrAddSystem<PhysicsWorld>().Register(*this);
}

void Collider2D::OnDisable() {
  if (entry_ < 0 || !Engine::HasCurrent()) return;
  if (PhysicsWorld* world = Engine::Current().FindSystem<PhysicsWorld>()) world->Unregister(*this);
}

void Collider2D::GeometryChanged() {
  if (entry_ < 0 || !Engine::HasCurrent()) return;
  if (PhysicsWorld* world = Engine::Current().FindSystem<PhysicsWorld>()) world->MarkDirty(*this);
}

void Collider2D::WarnInvalid(std::string_view what) const {
  // The flag holds until ClearInvalid, so a shape asked for again and again does not flood the
  // log.
  if (warnedInvalid_) return;
  warnedInvalid_ = true;
  Log::Warningf("Collider on '{}': {}", gameObject() ? gameObject()->Name() : Name(), what);
}

}  // namespace engine
