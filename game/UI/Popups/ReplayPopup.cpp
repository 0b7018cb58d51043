#include "UI/Popups/ReplayPopup.h"

#include "Gameplay/GameController.h"
#include "Manager/EventManager.h"
#include "Manager/UIManager.h"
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
  EventManager::EmitEvent(EventManager::EVENT_TYPE::RESET);
  if (UIManager* ui = UIManager::Instance()) {
    ui->ShowSwitchScene(true, false, [] {
      if (GameController* controller = GameController::Instance()) controller->LoadLevel(Configs::LOAD_TYPE::RELOAD);
    });
  }
  OnClickHide(true, nullptr);
}
