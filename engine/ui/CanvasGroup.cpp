/*
 * Resolves what nested groups impose on an object by climbing its parents. The three queries share
 * ForEachGroup and differ in how they combine values: alpha is multiplied all the way up, while
 * the switches stop at the first false.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/content/PrefabContext.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"

namespace engine {
namespace {
// Walks the enabled groups from `object` up; `visit` returns false to stop early.
template <typename Visit>
void ForEachGroup(const GameObject* object, Visit&& visit) {
  for (const GameObject* o = object; o; o = o->Parent()) {
    const CanvasGroup* group = o->GetComponent<CanvasGroup>();
    if (!group || !group->Enabled()) continue;
    // The group is visited before its ignore flag is tested, so its own values count and those
    // above it do not.
    if (!visit(*group) || group->IgnoreParentGroups()) return;
  }
}
}  // namespace

void CanvasGroup::SetAlpha(float alpha) { alpha_ = Mathf::Clamp01(alpha); }

float CanvasGroup::AlphaAt(const GameObject* object) {
  float alpha = 1.f;
  ForEachGroup(object, [&](const CanvasGroup& g) {
    alpha *= g.Alpha();
    return true;
  });
  return alpha;
}

bool CanvasGroup::InteractableAt(const GameObject* object) {
  bool on = true;
  // The assignment doubles as the visitor's answer: a false ends the climb and is left in `on`.
  ForEachGroup(object, [&](const CanvasGroup& g) { return on = g.Interactable(); });
  return on;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject* object) {
  bool on = true;
  ForEachGroup(object, [&](const CanvasGroup& g) { return on = g.BlocksRaycasts(); });
  return on;
}

void CanvasGroup::Deserialize(const Json& fields, PrefabContext& context) {
  // Goes through SetAlpha so that loaded values are clamped to 0..1 too.
  if (float a = alpha_; context.Read(fields, "alpha", a)) SetAlpha(a);
  context.Read(fields, "interactable", interactable_);
  context.Read(fields, "blocksRaycasts", blocksRaycasts_);
  context.Read(fields, "ignoreParentGroups", ignoreParentGroups_);
}

}  // namespace engine
