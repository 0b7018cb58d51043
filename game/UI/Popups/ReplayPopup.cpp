#include "UI/Popups/ReplayPopup.h"

#include "UI/ClickSound.h"
#include "UI/Popups/LevelPopupSteps.h"

void ReplayPopup::OnClickClose() {
  if (_isClick) return;
  PlayClickSound();
  _isClick = true;
  OnClickHide(true, nullptr);
}

void ReplayPopup::OnClickReplay() {
  if (_isClick) return;
  PlayClickSound();
  _isClick = true;
  if (!LevelPopupSteps::TakeHeart()) {
    _isClick = false;
    return;
  }
  ReloadLevel();
}

void ReplayPopup::ReloadLevel() {
  LevelPopupSteps::RestartLevel(Configs::LOAD_TYPE::RELOAD, nullptr);
  OnClickHide(true, nullptr);
}
