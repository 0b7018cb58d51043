/*
 * Runs the sort booster: StartBooster hides the HUD, blocks the interact box, has the level sort
 * its colours and spends one tool. The end comes from SortColor's callback or from the reset
 * event, and both go through EndBooster, which undoes the hiding and the block.
 */
#include "Booster/BoosterSort.h"

#include "Booster/BoosterLevel.h"
#include "Booster/BoosterHud.h"
#include "Gameplay/GameController.h"
#include "Gameplay/LevelController.h"
#include "Manager/EventManager.h"
#include "Manager/GameUI.h"
#include "Manager/VFXManager.h"
#include "Utils/UserData.h"
#include "Utils/Utils.h"

void BoosterSort::StartBooster(float /*duration*/) {
  if (!BoosterLevel::RequireLevel("BoosterSort")) return;
  if (GameUI* hud = GameUI::Instance()) hud->HideAllUI(true);
  TriggerBooster();
  // Saved before the refresh so the buttons show the new count, such as 2 after 3.
  UserData::SetSortTool(UserData::SortTool() - 1);
  BoosterHud::UpdateBooster();
}

void BoosterSort::TriggerBooster() {
  if (GameController* controller = BoosterLevel::Controller()) controller->ToggleInteractBox(false);
  Utils::Vibrate(50);
  if (VFXManager* vfx = VFXManager::Instance()) vfx->ShowCloudDrop();
  LevelController* level = BoosterLevel::Level();
  if (!level) return;
  // Holds a Ref because the booster may be gone when the sort finishes.
  level->SortColor([self = engine::Ref<BoosterSort>(this)] {
    if (BoosterSort* sort = self.Get()) sort->EndBooster();
  });
}

void BoosterSort::EndBooster() {
  if (GameUI* hud = GameUI::Instance()) hud->HideAllUI(false);
  if (GameController* controller = BoosterLevel::Controller()) controller->ToggleInteractBox(true);
}

void BoosterSort::ResetBooster() { EndBooster(); }

void BoosterSort::OnEnable() { EventManager::OnReset.Add(this, &BoosterSort::ResetBooster); }

void BoosterSort::OnDisable() { EventManager::OnReset.Remove(this, &BoosterSort::ResetBooster); }
