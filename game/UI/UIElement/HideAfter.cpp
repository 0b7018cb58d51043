/*
 * Starts a countdown on each enable and switches the object off at its end.
 */
#include "UI/UIElement/HideAfter.h"

#include "engine/content/PrefabContext.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

void HideAfter::OnEnable() {
  // Clears any earlier countdown, so the full _seconds count from this enable.
  engine::Tweens::Kill(this);
  const engine::Ref<engine::GameObject> object(gameObject());
  engine::Tweens::DelayedCall(this, _seconds, [object] {
    if (engine::GameObject* go = object.Get()) go->SetActive(false);
  });
}

// An object hidden early must not be cut short by the old countdown when shown again.
void HideAfter::OnDisable() { engine::Tweens::Kill(this); }

void HideAfter::Deserialize(const engine::Json& fields, engine::PrefabContext& context) {
  context.Read(fields, "_seconds", _seconds);
}
