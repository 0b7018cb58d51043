/*
 * Stateless helpers to which the buff items pass themselves; a missing object or transform makes a
 * call do nothing.
 */
#include "game/gameplay/BuffDragon/BuffItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/SpriteRenderer.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/LevelController.h"

void BuffItem::MoveUnderLevel(engine::Component& item) {
  GameController* controller = GameController::Instance();
  LevelController* level = controller ? controller->Level() : nullptr;
  if (!level || !item.transform()) return;
  item.transform()->SetParent(level->transform(), true);
}

engine::SpriteRenderer* BuffItem::FindIcon(engine::Component& item) {
  engine::GameObject* object = item.gameObject();
  // The search includes inactive children, so an icon that is switched off is still found.
  return object ? object->GetComponentInChildren<engine::SpriteRenderer>(true) : nullptr;
}

void BuffItem::KeepUpright(engine::Component& item) {
  // Has to be repeated every frame, because a turning parent changes the world rotation again.
  if (item.transform()) item.transform()->SetRotation(engine::Quaternion::Identity());
}

void BuffItem::DestroyLater(engine::Component& item) {
  if (item.gameObject()) engine::Object::Destroy(item.gameObject(), DESTROY_DELAY);
}
