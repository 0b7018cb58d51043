/*
 * Emits a single ITEM_REPEL event and then removes the item after a short delay. The push has no
 * "off" event and no countdown, so EndBuff only schedules the destruction.
 */
#include "game/gameplay/BuffDragon/PushBackBuff.h"

#include "engine/render/SpriteRenderer.h"
#include "game/core/Manager/EventManager.h"
#include "game/core/Utils.h"
#include "game/gameplay/BuffDragon/BuffItem.h"

void PushBackBuff::StartBuff() {
  Utils::Vibrate(BuffItem::VIBRATE_MS);
  BuffItem::MoveUnderLevel(*this);
  // Only the icon goes at once; the object itself lives on until the delayed destroy.
  if (engine::SpriteRenderer* icon = _sprite.Get()) icon->SetEnabled(false);
  EventManager::EmitEvent(EventManager::EVENT_TYPE::ITEM_REPEL);
  BuffItem::DestroyLater(*this);
}

void PushBackBuff::EndBuff() { BuffItem::DestroyLater(*this); }

void PushBackBuff::ResetBuff() { EndBuff(); }

void PushBackBuff::Awake() { _sprite = BuffItem::FindIcon(*this); }

void PushBackBuff::OnEnable() { EventManager::OnReset.Add(this, &PushBackBuff::ResetBuff); }

void PushBackBuff::OnDisable() { EventManager::OnReset.Remove(this, &PushBackBuff::ResetBuff); }

void PushBackBuff::Update() { BuffItem::KeepUpright(*this); }
