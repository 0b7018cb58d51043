/*
 * Lets the player leave the popup or restart the level at the cost of a heart.
 */
#include "UI/Popups/ReplayPopup.h"

#include "UI/ClickSound.h"
#include "UI/Popups/LevelPopupSteps.h"

void ReplayPopup::OnClickClose() {
  if (!TakeClick(_isClick)) return;
  OnClickHide(true, nullptr);
}

void ReplayPopup::OnClickReplay() {
  if (!TakeClick(_isClick)) return;
  if (!LevelPopupSteps::TakeHeart()) {
    // No heart was taken, so the click is given back and the buttons work again.
    _isClick = false;
    return;
  }
  ReloadLevel();
}

void ReplayPopup::ReloadLevel() {
  LevelPopupSteps::RestartLevel(Configs::LOAD_TYPE::RELOAD, nullptr);
  OnClickHide(true, nullptr);
}
