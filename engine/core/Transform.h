#pragma once
#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

#include <string_view>

namespace engine {

// Placement in the tree. Local position, rotation and scale; world values derive from the
// parents (scale composes per axis, which is exact without skew — the 2D game never skews).
class Transform : public Component {
 public:
  bool IsTransform() const override { return true; }

  Vector3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p);
  Quaternion LocalRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion q);
  Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }
  Vector3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vector3 s);

  Vector3 Position() const;
  void SetPosition(Vector3 p);
  Quaternion Rotation() const;
  void SetRotation(Quaternion q);
  // SetPosition(p) then SetRotation(q), exactly, reporting one change instead of two.
  void SetPositionAndRotation(Vector3 p, Quaternion q);
  Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
  void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
  Vector3 LossyScale() const;

  Vector3 Right() const { return Rotation() * Vector3::Right(); }
  Vector3 Up() const { return Rotation() * Vector3::Up(); }
  void Translate(Vector3 delta) { SetPosition(Position() + delta); }

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }

  Transform* Parent() const;
  // Reparents; keeps the world placement when asked, else keeps the local values. Null = root.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int ChildCount() const;
  Transform* GetChild(int index) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // Direct child by name, or a path "a/b".
  Transform* Find(std::string_view path) const;
  Transform* Root() const;
  bool IsChildOf(const Transform* other) const;

  // Bumped whenever this transform or an ancestor moves; lets caches (physics, render) skip work.
  std::uint64_t Version() const;

 protected:
  // Called when the world placement changed (RectTransform keeps its layout in step).
  virtual void OnTransformChanged() {}

 private:
  void MarkDirty();
  void Recompute() const;

  Vector3 localPosition_{};
  Quaternion localRotation_{};
  Vector3 localScale_{1, 1, 1};

  mutable bool dirty_ = true;
  mutable Vector3 worldPosition_{};
  mutable Quaternion worldRotation_{};
  mutable Vector3 worldScale_{1, 1, 1};
  mutable std::uint64_t version_ = 1;
};

}  // namespace engine
