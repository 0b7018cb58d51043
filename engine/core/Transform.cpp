/*
 * Treats the local values as the source of truth and caches world values on demand. Setters change
 * local fields and mark the whole subtree dirty; getters call Recompute, which first brings the
 * ancestors up to date. World-space setters convert through the parent's inverse and store the
 * result as local values. Changes of parent or sibling order take the owning pointer out with
 * Detach and hand it back with AttachTo.
 */
#include "engine/core/Transform.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#include <algorithm>

namespace engine {
namespace {
// An axis with near-zero scale yields 0 instead of infinity: (4, 3, 5) divided by (2, 0, 1) gives
// (2, 0, 5).
Vector3 SafeDivide(Vector3 a, Vector3 b) {
  auto d = [](float x, float y) { return std::fabs(y) > 1e-8f ? x / y : 0.f; };
  return {d(a.x, b.x), d(a.y, b.y), d(a.z, b.z)};
}
}  // namespace

void Transform::SetLocalPosition(Vector3 p) {
  localPosition_ = p;
  MarkDirty();
}
void Transform::SetLocalRotation(Quaternion q) {
  localRotation_ = q;
  MarkDirty();
}
void Transform::SetLocalScale(Vector3 s) {
  localScale_ = s;
  MarkDirty();
}

// Does not stop at a transform that is already dirty, because the version and the hook must report
// every change. The hook runs before the descendants are marked, so their cached world values may
// still be old at that moment.
void Transform::MarkDirty() {
  dirty_ = true;
  ++version_;
  OnTransformChanged();
  GameObject* go = gameObject();
  if (!go) return;
  for (const auto& child : go->Children())
    if (Transform* t = child->transform()) t->MarkDirty();
}

void Transform::Recompute() const {
  // A clean transform implies clean ancestors, since marking any ancestor marks its whole subtree;
  // that is what makes this early return valid.
  if (!dirty_) return;
  const Transform* parent = Parent();
  if (!parent) {
    worldPosition_ = localPosition_;
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
  } else {
    parent->Recompute();
    // Scale, then rotate, then shift: with an unrotated parent at x = 10 and scale 2, local x = 3
    // lands at 16.
    worldPosition_ =
        parent->worldPosition_ + parent->worldRotation_ * Vector3::Scale(parent->worldScale_, localPosition_);
    worldRotation_ = parent->worldRotation_ * localRotation_;
    worldScale_ = Vector3::Scale(parent->worldScale_, localScale_);
  }
  dirty_ = false;
}

Vector3 Transform::Position() const {
  Recompute();
  return worldPosition_;
}

void Transform::SetPosition(Vector3 p) {
  const Transform* parent = Parent();
  if (!parent) {
    SetLocalPosition(p);
    return;
  }
  // Undoes the steps of Recompute in reverse order: for that same parent, world x = 16 becomes (16
  // - 10) / 2 = 3.
  SetLocalPosition(SafeDivide(parent->Rotation().Inverse() * (p - parent->Position()), parent->LossyScale()));
}

Quaternion Transform::Rotation() const {
  Recompute();
  return worldRotation_;
}

void Transform::SetRotation(Quaternion q) {
  const Transform* parent = Parent();
  SetLocalRotation(parent ? parent->Rotation().Inverse() * q : q);
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
  const Transform* parent = Parent();
  if (!parent) {
    localPosition_ = p;
    localRotation_ = q;
  } else {
    localPosition_ = SafeDivide(parent->Rotation().Inverse() * (p - parent->Position()), parent->LossyScale());
    localRotation_ = parent->Rotation().Inverse() * q;
  }
  MarkDirty();
}

Vector3 Transform::LossyScale() const {
  Recompute();
  return worldScale_;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  Recompute();
  return worldPosition_ + worldRotation_ * Vector3::Scale(worldScale_, local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  Recompute();
  return SafeDivide(worldRotation_.Inverse() * (world - worldPosition_), worldScale_);
}

Transform* Transform::Parent() const {
  GameObject* go = gameObject();
  return go && go->Parent() ? go->Parent()->transform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  GameObject* go = gameObject();
  if (!go || parent == Parent()) return;
  // A cycle would make the walks up through Parent endless, so it is refused before anything is
  // detached.
  if (parent && (parent == this || parent->IsChildOf(this))) {
    Log::Errorf("Cannot parent '{}' under its own descendant", go->Name());
    return;
  }
  // World values are read before Detach, while the old parent still defines them.
  Vector3 wp = Position();
  Quaternion wr = Rotation();
  Vector3 ws = LossyScale();
  Scene* scene = go->GetScene();
  auto self = go->Detach();
  GameObject* parentObject = parent ? parent->gameObject() : nullptr;
  go->AttachTo(parentObject, parentObject ? parentObject->GetScene() : scene, std::move(self), -1);
  // The local values are unchanged, but they now derive from another parent, so the caches below
  // are stale.
  MarkDirty();
  if (worldPositionStays) {
    SetRotation(wr);
    // Written directly without marking; the SetPosition call that follows marks the subtree, so it
    // must stay after this line.
    localScale_ = parent ? SafeDivide(ws, parent->LossyScale()) : ws;
    SetPosition(wp);
  }
  // Runs last, once the parent and the placement are final.
  go->RefreshActive();
}

int Transform::ChildCount() const {
  GameObject* go = gameObject();
  return go ? static_cast<int>(go->Children().size()) : 0;
}

Transform* Transform::GetChild(int index) const {
  GameObject* go = gameObject();
  if (!go || index < 0 || index >= static_cast<int>(go->Children().size())) {
    Log::Errorf("Transform child out of bounds: {} of '{}'", index, go ? go->Name() : "?");
    return nullptr;
  }
  return go->Children()[static_cast<std::size_t>(index)]->transform();
}

int Transform::GetSiblingIndex() const {
  GameObject* go = gameObject();
  if (!go) return 0;
  const auto& list = go->Parent() ? go->Parent()->Children() : go->GetScene()->Roots();
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == go) return static_cast<int>(i);
  return 0;
}

// The parent stays the same, so world placement does not change and nothing is marked dirty.
void Transform::SetSiblingIndex(int index) {
  GameObject* go = gameObject();
  if (!go) return;
  GameObject* parent = go->Parent();
  Scene* scene = go->GetScene();
  auto self = go->Detach();
  const auto& list = parent ? parent->Children() : scene->Roots();
  // The list is read after Detach, so the index counts only the other siblings: with A, B, C,
  // moving A to 2 clamps against the two left and puts it last.
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  go->AttachTo(parent, scene, std::move(self), index);
}

// Relies on the clamp in SetSiblingIndex to turn the huge index into the end of the list.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// Walks one name per level and takes the first child that matches, without going back to try a
// later sibling of the same name. An empty path returns this transform, and "a/" gives the same
// result as "a".
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (const auto& child : current->gameObject()->Children())
      if (child->Name() == part) {
        next = child->transform();
        break;
      }
    if (!next) return nullptr;
    current = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Transform*>(current);
}

Transform* Transform::Root() const {
  const Transform* t = this;
  while (Transform* p = t->Parent()) t = p;
  return const_cast<Transform*>(t);
}

// A transform counts as a child of itself, because the walk starts at this.
bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->Parent())
    if (t == other) return true;
  return false;
}

std::uint64_t Transform::Version() const { return version_; }

}  // namespace engine
