/*
 * Lets the player retry a lost level for a heart or return home. Both buttons share _isClick,
 * which InitLoseGame holds until the scale-in ends.
 */
#include "game/ui/Popups/LosePopup.h"

#include "engine/core/Ref.h"
#include "game/core/Configs/Levels.h"
#include "game/core/Configs/Scenes.h"
#include "game/gameplay/Manager/GameManager.h"
#include "game/ui/ClickSound.h"
#include "game/ui/Popups/LevelPopupSteps.h"
#include "game/ui/Popups/PopupTable.h"

const PopupRegistration<LosePopup> LosePopup::REGISTRATION{
    "LosePopup",
    {.opening = PopupOpening::ScaleIn, .pauses = false, .canvas = PopupCanvas::Popups, .topBars = std::nullopt},
    {{"OnClickRetry", &LosePopup::OnClickRetry}, {"OnClickHome", &LosePopup::OnClickHome}}};

void LosePopup::InitLoseGame() {
  _isClick = true;
  // The Ref lets the callback do nothing if the popup is gone by then.
  OnScaleIn([self = engine::Ref<LosePopup>(this)] {
    if (LosePopup* popup = self.Get()) popup->_isClick = false;
  });
}

void LosePopup::OnClickRetry() {
  if (!TakeClick(_isClick)) return;
  if (!LevelPopupSteps::TakeHeart()) {
    // No heart was taken, so the press is given back and retry works again after a refill.
    _isClick = false;
    return;
  }
  RetryLevel();
}

void LosePopup::RetryLevel() {
  // The heart is already paid here; a direct call to RetryLevel restarts without charging one.
  LevelPopupSteps::RestartLevel(Configs::LOAD_TYPE::RETRY, "enable_inter_lose");
  OnClickHide(true, nullptr);
}

void LosePopup::OnClickHome() {
  if (!TakeClick(_isClick)) return;
  LevelPopupSteps::AskInterstitial("enable_show_ads_backhome");
  if (GameManager* manager = GameManager::Instance()) manager->LoadScene(Configs::SCENE_INDEX::HOME, true);
  OnClickHide(true, nullptr);
}
