/*
 * Emits the authored event on a press unless UI covers the pointer; Deserialize binds its calls
 * beforehand.
 */
#include "game/core/WorldSpaceButton.h"

#include "engine/ui/AuthoredCalls.h"
#include "game/core/Utils.h"

void WorldSpaceButton::OnPointerDown() {
  if (Utils::IsOverUI()) return;
  _onClick.Emit();
}

void WorldSpaceButton::Deserialize(const engine::Json& fields, engine::PrefabContext& context) {
  engine::AuthoredCalls::BindEvent(fields, "_onClick", context, _onClick, this);
}
