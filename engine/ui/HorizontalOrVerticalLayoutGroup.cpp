/*
 * Lays out a row or a column of children and reports the size they need. One filter decides which
 * children take part, and placing, listing and measuring all use it, so they agree on the set.
 * SetLayout gathers the children, then places them along the main axis and across it in two
 * separate passes. Sizes are read from the children and not changed; only anchors and positions
 * are written.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include "engine/content/PrefabContext.h"
#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace engine {
namespace {
float Along(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }

// Fraction of the spare room placed before the block: axis 0 from the left, axis 1 from the top.
float AlignFraction(TextAnchor a, int axis) { return axis == 0 ? HorizontalFraction(a) : VerticalFractionFromTop(a); }

// Positions are measured from this rectangle's top-left corner, x rightwards and y downwards.
void PlaceChild(RectTransform& child, int axis, float pos) {
  // With both anchors on the parent's top-left corner, SizeDelta is the child's full size and the
  // anchored position is the offset of its pivot from that corner.
  child.SetAnchors({0, 1}, {0, 1});
  Vector2 p = child.AnchoredPosition();
  const Vector2 size = child.SizeDelta();
  // Turns an edge offset into a pivot position. At pos 10, a width of 100 with pivot x 0.5 gives x
  // = 60; a height of 40 with pivot y 0.25 gives y = -40, negative because anchored y points up.
  // The other axis keeps its value, which lets the two passes follow each other.
  if (axis == 0) p.x = pos + size.x * child.Pivot().x;
  else p.y = -(pos + size.y * (1.f - child.Pivot().y));
  child.SetAnchoredPosition(p);
}
}  // namespace

HorizontalOrVerticalLayoutGroup::HorizontalOrVerticalLayoutGroup() { LayoutRebuilder::Track(*this); }

// Visits in hierarchy order, skipping inactive children and those without a RectTransform. A
// LayoutElement takes its child out only while it is itself enabled.
template <class F>
void HorizontalOrVerticalLayoutGroup::ForEachLayoutChild(F&& visit) const {
  const GameObject* go = gameObject();
  if (!go) return;
  for (const auto& child : go->Children()) {
    if (!child->ActiveSelf()) continue;
    Transform* t = child->transform();
    auto* rt = t ? detail::ComponentCast<RectTransform>(t) : nullptr;
    if (!rt) continue;
    const auto* element = child->GetComponent<LayoutElement>();
    if (element && element->Enabled() && element->IgnoreLayout()) continue;
    visit(rt);
  }
}

std::vector<RectTransform*> HorizontalOrVerticalLayoutGroup::LayoutChildren() const {
  std::vector<RectTransform*> out;
  ForEachLayoutChild([&out](RectTransform* rt) { out.push_back(rt); });
  return out;
}

// Every frame: the children go into a list kept for its storage.
void HorizontalOrVerticalLayoutGroup::SetLayout() {
  children_.clear();
  ForEachLayoutChild([this](RectTransform* rt) { children_.push_back(rt); });
  // PlaceAlong needs at least one child: size() - 1 is unsigned and would wrap round at zero.
  if (children_.empty()) return;
  const int main = IsVertical() ? 1 : 0;
  PlaceAlong(main, children_);
  PlaceAcross(1 - main, children_);
}

void HorizontalOrVerticalLayoutGroup::PlaceAlong(int axis, const std::vector<RectTransform*>& children) {
  const auto* self = dynamic_cast<const RectTransform*>(transform());
  if (!self) return;
  // Example: two children of 80 with spacing 20 in an inner width of 240 give content 180 and
  // surplus 60. Centred without expansion, they start at 30 and 130 past the padding. With
  // expansion each cell gains 30 and centres its child, so they start at 15 and 145.
  float content = spacing_ * static_cast<float>(children.size() - 1);
  for (const RectTransform* c : children) content += Along(c->SizeDelta(), axis);
  const float inner = Along(self->Size(), axis) - (axis == 0 ? padding_.Horizontal() : padding_.Vertical());
  const float surplus = inner - content;
  const bool expand = axis == 0 ? expandWidth_ : expandHeight_;
  const float fraction = AlignFraction(childAlignment_, axis);
  const float extra = expand && surplus > 0 ? surplus / static_cast<float>(children.size()) : 0.f;
  float pos = axis == 0 ? padding_.left : padding_.top;
  // When the content is too long the block starts at the padding whatever the alignment, and runs
  // over the far end.
  if (!expand && surplus > 0) pos += surplus * fraction;
  const std::size_t n = children.size();
  for (std::size_t k = 0; k < n; ++k) {
    // Reversing changes which child takes each slot; positions still advance from the left or top.
    RectTransform& child = *children[reverse_ ? n - 1 - k : k];
    const float size = Along(child.SizeDelta(), axis);
    PlaceChild(child, axis, pos + extra * fraction);
    pos += size + extra + spacing_;
  }
}

// Each child is aligned on its own here, and the expand flags play no part. One larger than the
// inner room overflows by the alignment: 20 too large and centred, it starts 10 before the padding
// edge.
void HorizontalOrVerticalLayoutGroup::PlaceAcross(int axis, const std::vector<RectTransform*>& children) {
  const auto* self = dynamic_cast<const RectTransform*>(transform());
  if (!self) return;
  const float inner = Along(self->Size(), axis) - (axis == 0 ? padding_.Horizontal() : padding_.Vertical());
  const float start = axis == 0 ? padding_.left : padding_.top;
  const float fraction = AlignFraction(childAlignment_, axis);
  for (RectTransform* child : children)
    PlaceChild(*child, axis, start + (inner - Along(child->SizeDelta(), axis)) * fraction);
}

float HorizontalOrVerticalLayoutGroup::PreferredAlong(int axis) const {
  // True for axis 1 of a column and axis 0 of a row.
  const bool main = (axis == 1) == IsVertical();
  float total = 0.f;
  int count = 0;
  ForEachLayoutChild([&](const RectTransform* c) {
    // Sizes add up along the main axis, while the largest counts across it. A row of 50x20 and
    // 70x30 with spacing 10 needs 130 by 30 before padding; with no children the padding alone
    // remains.
    total = main ? total + Along(c->SizeDelta(), axis) : std::max(total, Along(c->SizeDelta(), axis));
    ++count;
  });
  if (main && count > 0) total += spacing_ * static_cast<float>(count - 1);
  return total + (axis == 0 ? padding_.Horizontal() : padding_.Vertical());
}

float HorizontalOrVerticalLayoutGroup::PreferredWidth() const { return PreferredAlong(0); }
float HorizontalOrVerticalLayoutGroup::PreferredHeight() const { return PreferredAlong(1); }

void HorizontalOrVerticalLayoutGroup::Deserialize(const Json& fields, PrefabContext& context) {
  if (auto it = fields.find("padding"); it != fields.end()) {
    if (it->is_object()) {
      for (auto [key, out] : {std::pair{"left", &padding_.left}, std::pair{"right", &padding_.right},
                              std::pair{"top", &padding_.top}, std::pair{"bottom", &padding_.bottom}})
        context.Read(*it, key, *out);
    } else if (it->is_array() && it->size() == 4 &&
               std::all_of(it->begin(), it->end(), [](const Json& v) { return v.is_number(); })) {
      // The array order must match the order in which Padding declares its members: left, right,
      // top, bottom.
      padding_ = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(), (*it)[3].get<float>()};
    } else {
      // A malformed value leaves the padding as it was, and the fields below are still read.
      context.Warn("padding should be { left, right, top, bottom } or [l, r, t, b]");
    }
  }
  context.Read(fields, "spacing", spacing_);
  context.ReadEnum(fields, "childAlignment", childAlignment_, std::span<const EnumName<TextAnchor>>(kTextAnchorNames));
  context.Read(fields, "reverseArrangement", reverse_);
  context.Read(fields, "childForceExpandWidth", expandWidth_);
  context.Read(fields, "childForceExpandHeight", expandHeight_);
}

}  // namespace engine
