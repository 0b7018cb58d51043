/*
 * Runs one colour sort on the level, with the HUD hidden and box interaction off until it is done.
 * StartBooster hides the HUD and calls TriggerBooster, which blocks the boxes and hands SortColor
 * a callback; the callback runs EndBooster, which undoes both.
 */
#include "game/gameplay/Booster/BoosterSort.h"
#include "game/gameplay/ScreenRequests.h"

#include "game/core/Manager/EventManager.h"
#include "game/core/Manager/VFXManager.h"
#include "game/core/UserData.h"
#include "game/core/Utils.h"
#include "game/gameplay/Booster/BoosterHud.h"
#include "game/gameplay/Booster/BoosterLevel.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/LevelController.h"

void BoosterSort::StartBooster(float /*duration*/) {
  if (!BoosterLevel::RequireLevel("BoosterSort")) return;
  ScreenRequests::HudSide().HideAllUI(true);
  TriggerBooster();
  UserData::SetSortTool(UserData::SortTool() - 1);
  BoosterHud::UpdateBooster();
}

void BoosterSort::TriggerBooster() {
  if (GameController* controller = BoosterLevel::Controller()) controller->ToggleInteractBox(false);
  Utils::Vibrate(50);
  if (VFXManager* vfx = VFXManager::Instance()) vfx->ShowCloudDrop();
  LevelController* level = BoosterLevel::Level();
  if (!level) return;
  // The callback holds a Ref, not a bare this, because the component may be destroyed before the
  // level calls back.
  level->SortColor([self = engine::Ref<BoosterSort>(this)] {
    if (BoosterSort* sort = self.Get()) sort->EndBooster();
  });
}

// Sets fixed states rather than toggling, so a reset followed by the sort's own callback does no
// harm.
void BoosterSort::EndBooster() {
  ScreenRequests::HudSide().HideAllUI(false);
  if (GameController* controller = BoosterLevel::Controller()) controller->ToggleInteractBox(true);
}

void BoosterSort::ResetBooster() { EndBooster(); }

void BoosterSort::OnEnable() { EventManager::OnReset.Add(this, &BoosterSort::ResetBooster); }

void BoosterSort::OnDisable() { EventManager::OnReset.Remove(this, &BoosterSort::ResetBooster); }
