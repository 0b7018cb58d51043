/*
 * Plays the shared button sound and gives popups a one-shot guard that swallows repeated presses.
 */
#include "game/ui/ClickSound.h"

#include "game/core/Configs/Sounds.h"
#include "game/core/Manager/SFXManager.h"

void PlayClickSound() {
  if (SFXManager* sfx = Singleton<SFXManager>::Instance()) sfx->PlaySound(Configs::SOUND_INDEX::BUTTON_UI, 1.f);
}

bool TakeClick(bool& isClick) {
  if (isClick) return false;
  isClick = true;
  PlayClickSound();
  return true;
}
