#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/LayoutElement.h"

#include <algorithm>

namespace engine {
namespace {
template <typename Ask>
float LargestSource(const GameObject& object, Ask&& ask) {
  float best = 0.f;
  for (const auto& c : object.Components()) {
    if (!c->Enabled() || c->IsDestroying()) continue;
    if (const auto* source = dynamic_cast<const ILayoutElement*>(c.get())) best = std::max(best, ask(*source));
  }
  return best;
}

void Visit(GameObject& object) {
  if (!object.ActiveSelf()) return;
  for (const auto& child : object.Children()) Visit(*child);
  if (auto* fitter = object.GetComponent<ContentSizeFitter>(); fitter && fitter->Enabled()) {
    fitter->SetLayoutHorizontal();
    fitter->SetLayoutVertical();
  }
  if (auto* group = object.GetComponent<HorizontalOrVerticalLayoutGroup>(); group && group->Enabled())
    group->SetLayout();
}
}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
  if (rect && rect->gameObject()) Visit(*rect->gameObject());
}

void LayoutRebuilder::Rebuild(GameObject& root) { Visit(root); }

float LayoutRebuilder::GetPreferredSize(const GameObject& object, RectTransform::Axis axis) {
  const bool horizontal = axis == RectTransform::Axis::Horizontal;
  if (const auto* e = object.GetComponent<LayoutElement>(); e && e->Enabled()) {
    const float set = horizontal ? e->PreferredWidth() : e->PreferredHeight();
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
