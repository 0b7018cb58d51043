#pragma once
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

#include <array>

namespace engine {

// A transform laid out inside its parent's rectangle, in canvas units with y up. The anchors are
// fractions of the parent's rectangle; the pivot is a fraction of this one. The anchored position
// is the truth: the local position follows it (and setting the local position moves it).
class RectTransform : public Transform {
 public:
  enum class Axis { Horizontal, Vertical };

  RectTransform() = default;

  Vector2 AnchorMin() const { return anchorMin_; }
  void SetAnchorMin(Vector2 v);
  Vector2 AnchorMax() const { return anchorMax_; }
  void SetAnchorMax(Vector2 v);
  // Both anchors at once (one layout pass instead of two).
  void SetAnchors(Vector2 min, Vector2 max);
  Vector2 Pivot() const { return pivot_; }
  void SetPivot(Vector2 v);
  // Position of the pivot relative to the anchors' reference point.
  Vector2 AnchoredPosition() const { return anchoredPosition_; }
  void SetAnchoredPosition(Vector2 v);
  // Size relative to the distance between the anchors (the size itself when the anchors meet).
  Vector2 SizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vector2 v);
  // Lower-left and upper-right corners relative to the lower-left and upper-right anchors.
  Vector2 OffsetMin() const;
  void SetOffsetMin(Vector2 v);
  Vector2 OffsetMax() const;
  void SetOffsetMax(Vector2 v);
  // Sets the size along one axis, keeping the anchors.
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  // The rectangle in local space, relative to the pivot (x, y = lower-left corner).
  Rect GetRect() const { return {-pivot_.x * size_.x, -pivot_.y * size_.y, size_.x, size_.y}; }
  Vector2 Size() const { return size_; }
  // Lower-left, upper-left, upper-right, lower-right, in world space.
  std::array<Vector3, 4> WorldCorners() const;

  // Fields: "anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta" ([x, y] each),
  // "offsetMin", "offsetMax" (applied after the others when present).
  void Deserialize(const Json& fields, PrefabContext& context);

 protected:
  void OnTransformChanged() override;

 private:
  Rect ParentRect() const;
  Vector2 AnchorReference(const Rect& parent) const;
  // Recomputes size and local position; lays out the children again when the rectangle changed.
  void Relayout();

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 anchoredPosition_{};
  Vector2 sizeDelta_{100.f, 100.f};
  Vector2 size_{100.f, 100.f};
  Vector2 writtenLocal_{};  // the local x/y this transform last wrote or derived
  ObjectId parentId_{};
  bool tracking_ = false;  // false until the first change notification ties it to its object
  bool writing_ = false;
  bool childrenStale_ = false;  // the pivot moved: children need placing even at the same size
};

}  // namespace engine
