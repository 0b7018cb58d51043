#pragma once
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/TextAnchor.h"

#include <vector>

namespace engine {

class RectTransform;

// Places the active children (those not ignoring layout) in a row or a column inside the padding,
// at their own sizes, aligned as a block. Children are pinned to the top-left of this rectangle.
// Laid out every frame before drawing, and at once by LayoutRebuilder::ForceRebuildLayoutImmediate.
class HorizontalOrVerticalLayoutGroup : public Component, public ILayoutElement {
 public:
  HorizontalOrVerticalLayoutGroup();

  struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
    float Horizontal() const { return left + right; }
    float Vertical() const { return top + bottom; }
  };

  const Padding& GetPadding() const { return padding_; }
  void SetPadding(Padding p) { padding_ = p; }
  float Spacing() const { return spacing_; }
  void SetSpacing(float s) { spacing_ = s; }
  TextAnchor ChildAlignment() const { return childAlignment_; }
  void SetChildAlignment(TextAnchor a) { childAlignment_ = a; }
  // Lays the children out from the last to the first.
  bool ReverseArrangement() const { return reverse_; }
  void SetReverseArrangement(bool on) { reverse_ = on; }
  // Spreads spare room along the main axis evenly between the children's cells.
  bool ChildForceExpandWidth() const { return expandWidth_; }
  void SetChildForceExpandWidth(bool on) { expandWidth_ = on; }
  bool ChildForceExpandHeight() const { return expandHeight_; }
  void SetChildForceExpandHeight(bool on) { expandHeight_ = on; }

  virtual bool IsVertical() const = 0;

  // The children taking part, in hierarchy order.
  std::vector<RectTransform*> LayoutChildren() const;
  // Moves the children to their places now.
  void SetLayout();

  float PreferredWidth() const override;
  float PreferredHeight() const override;

  // Fields: "padding" ({ "left", "right", "top", "bottom" } or [l, r, t, b]), "spacing",
  // "childAlignment" (TextAnchor name), "reverseArrangement", "childForceExpandWidth",
  // "childForceExpandHeight".
  void Deserialize(const Json& fields, PrefabContext& context);

 private:
  void PlaceAlong(int axis, const std::vector<RectTransform*>& children);
  void PlaceAcross(int axis, const std::vector<RectTransform*>& children);
  float PreferredAlong(int axis) const;
  template <class F>
  void ForEachLayoutChild(F&& visit) const;

  Padding padding_;
  float spacing_ = 0.f;
  TextAnchor childAlignment_ = TextAnchor::UpperLeft;
  bool reverse_ = false;
  bool expandWidth_ = false;
  bool expandHeight_ = false;
  std::vector<RectTransform*> children_;  // SetLayout's, kept for its storage
};

}  // namespace engine
