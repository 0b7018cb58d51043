/*
 * Turns a press on a collider into the OnClick event unless the pointer is over UI. Deserialize
 * reads the owner reference and binds the authored calls that the event runs.
 */
#include "game/core/ColliderListener.h"

#include "engine/content/PrefabContext.h"
#include "engine/core/GameObject.h"
#include "engine/ui/AuthoredCalls.h"
#include "game/core/Utils.h"

engine::GameObject* ColliderListener::Root() const {
  if (engine::GameObject* root = _root.Get()) return root;
  return gameObject();
}

void ColliderListener::OnPointerDown() {
  if (Utils::IsOverUI()) return;
  OnClick.Emit();
}

void ColliderListener::Deserialize(const engine::Json& fields, engine::PrefabContext& context) {
  context.Read(fields, FIELD(_root));
  engine::AuthoredCalls::BindEvent(fields, "OnClick", context, OnClick, this);
}
