/*
 * Turns a local size and offset into a world quad, computed afresh on each call. A side of zero or
 * less is stored by SetSize and only rejected when WorldShape is asked for the shape.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/content/PrefabContext.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

#include <cmath>

namespace engine {

void BoxCollider2D::SetSize(Vector2 size) {
  if (!std::isfinite(size.x) || !std::isfinite(size.y)) {
    Log::Warningf("BoxCollider2D on '{}': size is not a number; keeping the previous one", Name());
    return;
  }
  size_ = size;
  GeometryChanged();
}

ColliderShape BoxCollider2D::WorldShape() const {
  if (!(size_.x > 0.f && size_.y > 0.f)) {
    WarnInvalid("box size must be above zero; it will not collide");
    return {};
  }
  ClearInvalid();
  const Transform* t = transform();
  if (!t) return {};
  const Vector2 h = size_ * 0.5f;
  const Vector2 o = Offset();
  // Corners run around the box, as Quad expects: size (2, 1) with offset (0.5, 0) spans x -0.5 to
  // 1.5 and y -0.5 to 0.5 before the transform.
  return ColliderShape::Quad({Vector2(t->TransformPoint(Vector2{o.x - h.x, o.y - h.y})),
                              Vector2(t->TransformPoint(Vector2{o.x + h.x, o.y - h.y})),
                              Vector2(t->TransformPoint(Vector2{o.x + h.x, o.y + h.y})),
                              Vector2(t->TransformPoint(Vector2{o.x - h.x, o.y + h.y}))});
}

void BoxCollider2D::Deserialize(const Json& fields, PrefabContext& context) {
  // Start from the current values; a field that Read does not accept leaves the collider as it
  // was.
  Vector2 size = size_, offset = Offset();
  bool trigger = IsTrigger();
  if (context.Read(fields, "size", size)) SetSize(size);
  if (context.Read(fields, "offset", offset)) SetOffset(offset);
  if (context.Read(fields, "isTrigger", trigger)) SetIsTrigger(trigger);
}

}  // namespace engine
