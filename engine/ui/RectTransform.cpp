// Layout note: the anchored position, anchors, pivot and size delta are the authored truth; size and
// local position derive from them and the parent's rectangle. Changing any of them recomputes this
// rectangle at once and, when its size or pivot changed, the children's. External writes of the local
// position (tweens, SetPosition, SetParent keeping the world position) are recognised in
// OnTransformChanged by comparing with the last value this transform wrote itself.
#include "engine/ui/RectTransform.h"

#include "engine/content/PrefabContext.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {
Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

Vector2 SizeIn(const Rect& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 sizeDelta) {
  return {parent.width * (anchorMax.x - anchorMin.x) + sizeDelta.x,
          parent.height * (anchorMax.y - anchorMin.y) + sizeDelta.y};
}

ObjectId ParentTransformId(const GameObject* go) {
  return go && go->Parent() && go->Parent()->transform() ? go->Parent()->transform()->Id() : ObjectId{};
}
}  // namespace

// Without a RectTransform parent the rectangle is empty, so the anchors contribute nothing and the
// size equals the size delta.
Rect RectTransform::ParentRect() const {
  const GameObject* go = gameObject();
  if (!go || !go->Parent()) return {};
  const auto* parent = dynamic_cast<const RectTransform*>(go->Parent()->transform());
  return parent ? parent->GetRect() : Rect{};
}

// The pivot picks the point between the two anchors. For a parent with x = -200 and width 400,
// anchors 0 and 1 and pivot 0.5 give the fraction 0.5, hence a reference x of 0.
Vector2 RectTransform::AnchorReference(const Rect& parent) const {
  Vector2 anchor = anchorMin_ + Mul(anchorMax_ - anchorMin_, pivot_);
  return Vector2{parent.x, parent.y} + Mul(Vector2{parent.width, parent.height}, anchor);
}

void RectTransform::Relayout() {
  const Rect parent = ParentRect();
  const Vector2 oldSize = size_;
  size_ = SizeIn(parent, anchorMin_, anchorMax_, sizeDelta_);
  const Vector2 local = AnchorReference(parent) + anchoredPosition_;
  const Vector3 current = LocalPosition();
  // Recorded before the write, so a later notification with the same x and y is not taken for an
  // outside move. The writing_ flag covers the notification raised during the write itself.
  writtenLocal_ = local;
  if (current.x != local.x || current.y != local.y) {
    writing_ = true;
    SetLocalPosition({local.x, local.y, current.z});
    writing_ = false;
  }
  // Children depend on this size and pivot, not on where the rectangle stands, so a pure move
  // stops here.
  if (oldSize == size_ && !childrenStale_) return;
  childrenStale_ = false;
  GameObject* go = gameObject();
  if (!go) return;
  for (const auto& child : go->Children())
    if (auto* rt = dynamic_cast<RectTransform*>(child->transform())) rt->Relayout();
}

void RectTransform::OnTransformChanged() {
  if (writing_) return;
  GameObject* go = gameObject();
  if (!go) return;
  const ObjectId parentId = ParentTransformId(go);
  const Vector3 local = LocalPosition();
  // The first notification adopts the position the transform already has: the anchored position is
  // worked backwards from it, replacing the earlier value.
  if (!tracking_) {
    tracking_ = true;
    parentId_ = parentId;
    const Rect parent = ParentRect();
    size_ = SizeIn(parent, anchorMin_, anchorMax_, sizeDelta_);
    anchoredPosition_ = Vector2{local.x, local.y} - AnchorReference(parent);
    writtenLocal_ = {local.x, local.y};
    return;
  }
  // Under a new parent the anchored position is kept, and size and local position are derived
  // again from the new rectangle.
  if (parentId != parentId_) {
    parentId_ = parentId;
    Relayout();
    return;
  }
  if (local.x == writtenLocal_.x && local.y == writtenLocal_.y) return;
  // An outside move shifts the anchored position by the same amount: with 10 last written and 25
  // found, it grows by 15. The size and the children's layout are unaffected.
  anchoredPosition_ += Vector2{local.x, local.y} - writtenLocal_;
  writtenLocal_ = {local.x, local.y};
}

void RectTransform::SetAnchorMin(Vector2 v) {
  if (v == anchorMin_) return;
  anchorMin_ = v;
  Relayout();
}

void RectTransform::SetAnchorMax(Vector2 v) {
  if (v == anchorMax_) return;
  anchorMax_ = v;
  Relayout();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  if (min == anchorMin_ && max == anchorMax_) return;
  anchorMin_ = min;
  anchorMax_ = max;
  Relayout();
}

void RectTransform::SetPivot(Vector2 v) {
  if (v == pivot_) return;
  pivot_ = v;
  childrenStale_ = true;  // children sit relative to the pivot
  Relayout();
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
  if (v == anchoredPosition_) return;
  anchoredPosition_ = v;
  Relayout();
}

void RectTransform::SetSizeDelta(Vector2 v) {
  if (v == sizeDelta_) return;
  sizeDelta_ = v;
  Relayout();
}

Vector2 RectTransform::OffsetMin() const { return anchoredPosition_ - Mul(sizeDelta_, pivot_); }

Vector2 RectTransform::OffsetMax() const { return anchoredPosition_ + Mul(sizeDelta_, Vector2::One() - pivot_); }

// Moves the lower-left corner while the upper-right stays. With size delta 100, pivot 0.5 and
// anchored position 0, going from -50 to -30 gives d = 20, size delta 80 and position 10, so
// OffsetMax is still 50.
void RectTransform::SetOffsetMin(Vector2 v) {
  const Vector2 d = v - OffsetMin();
  sizeDelta_ -= d;
  anchoredPosition_ += Mul(d, Vector2::One() - pivot_);
  Relayout();
}

// The mirror case: the lower-left corner stays, so the pivot point moves by only the pivot's share
// of the growth.
void RectTransform::SetOffsetMax(Vector2 v) {
  const Vector2 d = v - OffsetMax();
  sizeDelta_ += d;
  anchoredPosition_ += Mul(d, pivot_);
  Relayout();
}

// Solves SizeIn for the delta: a size of 300 in a parent 400 wide with anchors 0 and 1 needs -100.
// The size is not held afterwards; with stretched anchors it changes again with the parent.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const Rect parent = ParentRect();
  Vector2 delta = sizeDelta_;
  if (axis == Axis::Horizontal) delta.x = size - parent.width * (anchorMax_.x - anchorMin_.x);
  else delta.y = size - parent.height * (anchorMax_.y - anchorMin_.y);
  SetSizeDelta(delta);
}

std::array<Vector3, 4> RectTransform::WorldCorners() const {
  const Rect r = GetRect();
  return {TransformPoint({r.x, r.y, 0}), TransformPoint({r.x, r.y + r.height, 0}),
          TransformPoint({r.x + r.width, r.y + r.height, 0}), TransformPoint({r.x + r.width, r.y, 0})};
}

void RectTransform::Deserialize(const Json& fields, PrefabContext& context) {
  context.Read(fields, "anchorMin", anchorMin_);
  context.Read(fields, "anchorMax", anchorMax_);
  context.Read(fields, "anchoredPosition", anchoredPosition_);
  context.Read(fields, "sizeDelta", sizeDelta_);
  // The members are filled directly to share one layout pass, so the stale mark that SetPivot
  // would set has to be set here.
  if (context.Read(fields, "pivot", pivot_)) childrenStale_ = true;
  Relayout();
  Vector2 offset;
  // The offsets rewrite both size delta and anchored position, so they must follow the fields
  // above.
  if (context.Read(fields, "offsetMin", offset)) SetOffsetMin(offset);
  if (context.Read(fields, "offsetMax", offset)) SetOffsetMax(offset);
}

}  // namespace engine
