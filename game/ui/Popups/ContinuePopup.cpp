/*
 * Offers a revive on a lost level, paid with coins or a rewarded ad, and hands over to the lose
 * popup when declined. InitContinue holds _isClick until the scale-in ends; after that the three
 * button handlers share the flag, so one accepted press shuts out the others. Both paid paths
 * finish with the same steps inside a UserData::Transaction: revive, log, hide.
 */
#include "game/ui/Popups/ContinuePopup.h"

#include <string>

#include "engine/content/PrefabContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/core/Configs/Popups.h"
#include "game/core/LevelAnalyticsHandler.h"
#include "game/core/UserData.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/LevelController.h"
#include "game/ui/ClickSound.h"
#include "game/ui/Manager/UIManager.h"
#include "game/ui/Popups/PopupTable.h"
#include "game/ui/Popups/RewardedChoice.h"

const PopupRegistration<ContinuePopup> ContinuePopup::REGISTRATION{
    "ContinuePopup",
    {.opening = PopupOpening::ScaleIn, .pauses = true, .canvas = PopupCanvas::Popups, .topBars = std::nullopt},
    {{"OnClickClose", &ContinuePopup::OnClickClose},
     {"OnClickUnLockCoin", &ContinuePopup::OnClickUnLockCoin},
     {"OnClickUnLockFree", &ContinuePopup::OnClickUnLockFree}}};

namespace {

void LogRevive(Configs::POPUP_ACTION action) {
  if (LevelAnalyticsHandler* analytics = LevelAnalyticsHandler::Instance()) analytics->LogReviveAction(action);
}

}  // namespace

void ContinuePopup::InitContinue(bool isEnableUnlock) {
  engine::Log::Infof("Continue popup, unlock offer: {}", isEnableUnlock);
  // Held from the start so that presses during the opening animation are refused; the callback
  // below lets go of it.
  _isClick = true;
  // Group 0 shows when isEnableUnlock is true, group 1 when it is false. Groups past the second
  // are left as they are.
  for (std::size_t i = 0; i < _displayGroup.size() && i < 2; ++i)
    if (engine::GameObject* group = _displayGroup[i].Get()) group->SetActive((i == 0) == isEnableUnlock);
  LogRevive(Configs::POPUP_ACTION::OPEN);
  // The callback holds a Ref instead of a bare this, because the popup may be gone by the time the
  // animation ends.
  OnScaleIn([self = engine::Ref<ContinuePopup>(this)] {
    ContinuePopup* popup = self.Get();
    if (!popup) return;
    popup->_isClick = false;
    if (engine::Text* coin = popup->_txtCoin.Get()) coin->SetText(std::to_string(CURRENT_COIN));
  });
}

void ContinuePopup::OnClickClose() {
  if (!TakeClick(_isClick)) return;
  LogRevive(Configs::POPUP_ACTION::CLOSE);
  if (UIManager* ui = UIManager::Instance()) ui->ShowLosePopup();
  OnClickHide(true, nullptr);
}

void ContinuePopup::OnClickUnLockCoin() {
  if (!TakeClick(_isClick)) return;
  // Exactly 200 coins is enough and leaves 0; 199 is refused.
  if (UserData::Coin() < CURRENT_COIN) {
    if (UIManager* ui = UIManager::Instance()) ui->ShowToast("Not Enough Coin!");
    // Gives the press back, so the player can still choose the ad or close after the toast.
    _isClick = false;
    return;
  }
  UserData::Transaction purchase;
  UserData::SetCoin(UserData::Coin() - CURRENT_COIN);
  ReviveLevel();
  LogRevive(Configs::POPUP_ACTION::USE_COIN);
  OnClickHide(true, nullptr);
}

void ContinuePopup::OnClickUnLockFree() {
  if (!TakeClick(_isClick)) return;
  // Hands over the guard flag and the step to run; the revive itself happens in ReviveByAd, not
  // here.
  ShowRewardedChoice(this, &ContinuePopup::_isClick, &ContinuePopup::ReviveByAd);
}

void ContinuePopup::ReviveByAd() {
  UserData::Transaction reward;
  ReviveLevel();
  LogRevive(Configs::POPUP_ACTION::USE_ADS);
  OnClickHide(true, nullptr);
}

void ContinuePopup::ReviveLevel() {
  GameController* controller = GameController::Instance();
  if (LevelController* level = controller ? controller->Level() : nullptr) level->ReviveLevel();
}

void ContinuePopup::Deserialize(const engine::Json& fields, engine::PrefabContext& context) {
  Popup::Deserialize(fields, context);
  context.Read(fields, FIELD(_displayGroup));
  context.Read(fields, FIELD(_txtCoin));
}
