/*
 * Shared screen steps that look up their target on each call and do nothing when it is gone.
 */
#include "game/core/UIHelpers.h"

#include "engine/core/GameObject.h"
#include "game/core/Configs/Sounds.h"
#include "game/core/Manager/SFXManager.h"

void UIHelpers::SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* go = object.Get()) go->SetActive(active);
}

void UIHelpers::PlayClickSound() {
  if (SFXManager* sfx = Singleton<SFXManager>::Instance()) sfx->PlaySound(Configs::SOUND_INDEX::BUTTON_UI, 1.f);
}
