/*
 * Flattens the object tree under a root canvas into a list of graphics in paint order, each with
 * its opacity, raycast switch and clip. Collect seeds the state from the groups above the root,
 * then Walk descends depth first. State is passed by value, so what one object changes reaches its
 * own subtree and not its siblings.
 */
#include "engine/ui/CanvasGraphics.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {
namespace {
struct State {
  float alpha = 1.f;
  bool blocks = true;
  std::optional<Rect> clip;
};

// Disjoint inputs give an empty rectangle, not a negative one: x spans 0..10 and 20..30 give lo 20
// and hi 10, and the max lifts hi to 20. "Clipped to nothing" thus stays distinct from "no clip",
// which is an unset optional.
Rect Intersect(Rect a, Rect b) {
  const Vector2 lo{std::max(a.Min().x, b.Min().x), std::max(a.Min().y, b.Min().y)};
  const Vector2 hi{std::min(a.Max().x, b.Max().x), std::min(a.Max().y, b.Max().y)};
  return Rect::MinMaxRect(lo.x, lo.y, std::max(lo.x, hi.x), std::max(lo.y, hi.y));
}

void Walk(const Canvas& root, const GameObject& object, State state, std::vector<CanvasGraphics::Entry>& out) {
  if (!object.ActiveSelf()) return;
  // Returning here drops the nested canvas's whole subtree. The root is exempt, since it may
  // override sorting itself.
  if (const auto* canvas = object.GetComponent<Canvas>();
      canvas && canvas != &root && canvas->Enabled() && canvas->OverrideSorting())
    return;
  if (const auto* group = object.GetComponent<CanvasGroup>(); group && group->Enabled()) {
    state.alpha = group->IgnoreParentGroups() ? group->Alpha() : state.alpha * group->Alpha();
    state.blocks = group->IgnoreParentGroups() ? group->BlocksRaycasts() : state.blocks && group->BlocksRaycasts();
  }
  // Handled before the components below, so a mask also clips graphics on its own object.
  if (const auto* mask = object.GetComponent<RectMask2D>(); mask && mask->Enabled()) {
    if (const auto* rt = dynamic_cast<const RectTransform*>(object.transform())) {
      const Rect bounds = CanvasGraphics::ScreenBounds(root, *rt);
      state.clip = state.clip ? Intersect(*state.clip, bounds) : bounds;
    }
  }
  for (const auto& c : object.Components()) {
    auto* graphic = dynamic_cast<Graphic*>(c.get());
    if (graphic && graphic->Enabled() && !graphic->IsDestroying())
      out.push_back({graphic, state.alpha, state.blocks, state.clip});
  }
  for (const auto& child : object.Children()) Walk(root, *child, state, out);
}
}  // namespace

std::vector<CanvasGraphics::Entry> CanvasGraphics::Collect(const Canvas& root) {
  std::vector<Entry> out;
  Collect(root, out);
  return out;
}

void CanvasGraphics::Collect(const Canvas& root, std::vector<Entry>& out) {
  out.clear();
  const GameObject* go = root.gameObject();
  if (!go || !go->ActiveInHierarchy()) return;
  State start;
  // Starts at the parent because Walk applies the root object's own group; starting at `go` would
  // count an alpha of 0.5 twice and give 0.25.
  start.alpha = CanvasGroup::AlphaAt(go->Parent());
  start.blocks = CanvasGroup::BlocksRaycastsAt(go->Parent());
  Walk(root, *go, start, out);
}

Rect CanvasGraphics::ScreenBounds(const Canvas& canvas, const RectTransform& rect) {
  // Inverted limits, so the first corner replaces both. A rotated rectangle gets the upright box
  // around its corners, which is larger than itself.
  Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  for (const Vector3& corner : rect.WorldCorners()) {
    const Vector2 s = canvas.WorldToScreen(corner);
    lo = {std::min(lo.x, s.x), std::min(lo.y, s.y)};
    hi = {std::max(hi.x, s.x), std::max(hi.y, s.y)};
  }
  return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

}  // namespace engine
