/*
 * Builds a world circle from a local radius and offset each time WorldShape is called. SetRadius
 * refuses non-finite values but stores zero or negative ones, which WorldShape then turns into an
 * empty shape with a warning.
 */
#include "engine/physics/CircleCollider2D.h"

#include "engine/content/PrefabContext.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CircleCollider2D::SetRadius(float radius) {
  if (!std::isfinite(radius)) {
    Log::Warningf("CircleCollider2D on '{}': radius is not a number; keeping the previous one", Name());
    return;
  }
  radius_ = radius;
  GeometryChanged();
}

ColliderShape CircleCollider2D::WorldShape() const {
  if (!(radius_ > 0.f)) {
    WarnInvalid("circle radius must be above zero; it will not collide");
    return {};
  }
  ClearInvalid();
  const Transform* t = transform();
  if (!t) return {};
  const Vector3 scale = t->LossyScale();
  const Vector2 center = Offset() == Vector2{} ? Vector2(t->Position()) : Vector2(t->TransformPoint(Offset()));
  // The result must stay a circle, so the larger axis wins and mirroring is ignored: radius 0.5 at
  // scale (2, -3) gives 1.5.
  return ColliderShape::Circle(center, radius_ * std::max(std::fabs(scale.x), std::fabs(scale.y)));
}

void CircleCollider2D::Deserialize(const Json& fields, PrefabContext& context) {
  float radius = radius_;
  Vector2 offset = Offset();
  bool trigger = IsTrigger();
  if (context.Read(fields, "radius", radius)) SetRadius(radius);
  if (context.Read(fields, "offset", offset)) SetOffset(offset);
  if (context.Read(fields, "isTrigger", trigger)) SetIsTrigger(trigger);
}

}  // namespace engine
