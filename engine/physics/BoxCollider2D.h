#pragma once
#include "engine/content/ComponentRegistry.h"
#include "engine/physics/Collider2D.h"

namespace engine {

// A rectangle of `Size` around the offset, scaled by the transform's lossy scale and turned with its
// rotation. A size with a side not above zero makes a collider that takes part in nothing (one
// warning); a non-number size is refused with a warning and the previous one kept.
class BoxCollider2D : public Collider2D {
 public:
  Vector2 Size() const { return size_; }
  void SetSize(Vector2 size);

  ColliderShape WorldShape() const override;

  // Fields: "size" [w, h], "offset" [x, y], "isTrigger".
  void Deserialize(const Json& fields, PrefabContext& context);

 private:
  Vector2 size_{1, 1};
};

}  // namespace engine
