#pragma once
#include "engine/content/ComponentRegistry.h"
#include "engine/physics/Collider2D.h"

namespace engine {

// A circle of `Radius` around the offset, scaled by the larger of |scale x| and |scale y|. A radius not
// above zero makes a collider that takes part in nothing (one warning); a non-number radius is
// refused with a warning and the previous one kept.
class CircleCollider2D : public Collider2D {
 public:
  float Radius() const { return radius_; }
  void SetRadius(float radius);

  ColliderShape WorldShape() const override;

  // Fields: "radius", "offset" [x, y], "isTrigger".
  void Deserialize(const Json& fields, PrefabContext& context);

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
