/*
 * Runs size fitters and layout groups over an object tree, and answers size queries about single
 * objects. Sources announced through Track sit in one process-wide list, from which
 * CollectBranches builds a sorted set of the objects worth walking; the branch form of Rebuild
 * searches that set at each step down. The set describes the tree as it was when collected, so
 * collect it again after sources, parents or active flags change.
 */
#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/LayoutElement.h"

#include <algorithm>
#include <functional>

namespace engine {
namespace {
// The maximum starts at zero, so an object without an enabled source yields 0 and a negative
// answer counts as 0.
template <typename Ask>
float LargestSource(const GameObject& object, Ask&& ask) {
  float best = 0.f;
  for (const auto& c : object.Components()) {
    if (!c->Enabled() || c->IsDestroying()) continue;
    if (const auto* source = dynamic_cast<const ILayoutElement*>(c.get())) best = std::max(best, ask(*source));
  }
  return best;
}

// Fitters and groups made in this process, dead ones dropped as they are met. Components live on
// the main thread only.
std::vector<Ref<Component>>& Sources() {
  static std::vector<Ref<Component>> sources;
  return sources;
}

// The fitter goes first, so the group places its children in a rectangle that already has its
// fitted size.
void Apply(GameObject& object) {
  if (auto* fitter = object.GetComponent<ContentSizeFitter>(); fitter && fitter->Enabled()) {
    fitter->SetLayoutHorizontal();
    fitter->SetLayoutVertical();
  }
  if (auto* group = object.GetComponent<HorizontalOrVerticalLayoutGroup>(); group && group->Enabled())
    group->SetLayout();
}

// Only the object's own active flag is tested, so an inactive ancestor above the starting object
// does not stop the pass.
void Visit(GameObject& object) {
  if (!object.ActiveSelf()) return;
  for (const auto& child : object.Children()) Visit(*child);
  Apply(object);
}

// Visit without the subtrees outside `branches`: nothing there has a fitter or a group to run.
void VisitBranches(GameObject& object, const std::vector<const GameObject*>& branches) {
  if (!object.ActiveSelf()) return;
  for (const auto& child : object.Children())
    if (LayoutRebuilder::InBranches(*child, branches)) VisitBranches(*child, branches);
  Apply(object);
}
}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
  if (rect && rect->gameObject()) Visit(*rect->gameObject());
}

void LayoutRebuilder::Rebuild(GameObject& root) { Visit(root); }

void LayoutRebuilder::Track(const Component& source) { Sources().emplace_back(const_cast<Component*>(&source)); }

void LayoutRebuilder::CollectBranches(std::vector<const GameObject*>& out) {
  out.clear();
  // Dead references must go first, because the loop below dereferences each entry unchecked.
  std::erase_if(Sources(), [](const Ref<Component>& s) { return !s; });
  // The pass reaches an object only through active ones: a branch with an inactive object is
  // left out.
  for (const Ref<Component>& source : Sources()) {
    // Objects are pushed before the whole chain is known to be active. With five entries in the
    // list and an inactive grandparent, the two pushed here are cut off again and the size returns
    // to five.
    const std::size_t start = out.size();
    for (const GameObject* o = source->gameObject(); o; o = o->Parent()) {
      if (!o->ActiveSelf()) {
        out.resize(start);
        break;
      }
      out.push_back(o);
    }
  }
  // Sources with a common ancestor each push it, hence the removal of duplicates. The binary
  // search in InBranches relies on this same pointer order.
  std::sort(out.begin(), out.end(), std::less<>());
  out.erase(std::unique(out.begin(), out.end()), out.end());
}

bool LayoutRebuilder::InBranches(const GameObject& object, const std::vector<const GameObject*>& branches) {
  return std::binary_search(branches.begin(), branches.end(), &object, std::less<>());
}

void LayoutRebuilder::Rebuild(GameObject& root, const std::vector<const GameObject*>& branches) {
  if (InBranches(root, branches)) VisitBranches(root, branches);
}

float LayoutRebuilder::GetPreferredSize(const GameObject& object, RectTransform::Axis axis) {
  const bool horizontal = axis == RectTransform::Axis::Horizontal;
  if (const auto* e = object.GetComponent<LayoutElement>(); e && e->Enabled()) {
    const float set = horizontal ? e->PreferredWidth() : e->PreferredHeight();
    // Zero counts as set: an override of 0 wins over a source asking for 80, while -1 falls
    // through to the sources.
    if (set >= 0) return set;
  }
  return LargestSource(object, [&](const ILayoutElement& s) {
    return horizontal ? std::max(s.PreferredWidth(), s.MinWidth()) : std::max(s.PreferredHeight(), s.MinHeight());
  });
}

float LayoutRebuilder::GetMinSize(const GameObject& object, RectTransform::Axis axis) {
  const bool horizontal = axis == RectTransform::Axis::Horizontal;
  if (const auto* e = object.GetComponent<LayoutElement>(); e && e->Enabled()) {
    const float set = horizontal ? e->MinWidth() : e->MinHeight();
    if (set >= 0) return set;
  }
  return LargestSource(object, [&](const ILayoutElement& s) { return horizontal ? s.MinWidth() : s.MinHeight(); });
}

}  // namespace engine
