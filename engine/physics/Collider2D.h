#pragma once
#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/physics/ColliderShape.h"

#include <cstdint>
#include <string_view>

namespace engine {

class PhysicsWorld;

// A 2D collider on its object's layer. Takes part in queries, triggers and presses while enabled and
// active; its geometry follows the transform as it is at each query and step.
class Collider2D : public Component {
 public:
  Collider2D();
  ~Collider2D() override;

  bool IsTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger) { isTrigger_ = trigger; }
  // Local offset of the shape's center, scaled and rotated with the transform.
  Vector2 Offset() const { return offset_; }
  void SetOffset(Vector2 offset);
  // The owning object's layer.
  int Layer() const;
  // World bounds as the transform stands now; an empty rect at the position when degenerate.
  Rect Bounds() const;
  bool OverlapPoint(Vector2 point) const;
  // Creation order of colliders: the tie-break of every ordering the physics reports.
  std::uint64_t CreationId() const { return creationId_; }

  // World geometry as the transform stands now; Kind::None when it is degenerate.
  virtual ColliderShape WorldShape() const = 0;

  // Registration with the physics world; subclasses cannot replace these.
  void OnEnable() final;
  void OnDisable() final;

 protected:
  // Call when authored geometry changes so the world refreshes it.
  void GeometryChanged();
  // One warning per collider for bad authored geometry, until it is fixed.
  void WarnInvalid(std::string_view what) const;
  void ClearInvalid() const { warnedInvalid_ = false; }

 private:
  friend class PhysicsWorld;
  std::uint64_t creationId_;
  int entry_ = -1;  // slot in the world's table while registered
  Vector2 offset_{};
  bool isTrigger_ = false;
  mutable bool warnedInvalid_ = false;
};

}  // namespace engine
