/*
 * Sells the premium track for coins: a press that passes the click guard is checked against the
 * balance, the price is taken, and ReceiveReward sets the premium flag, closes this popup and
 * shows the pass popup.
 */
#include "game/ui/Popups/PrincessPassPurchasePopup.h"

#include "game/core/UIHelpers.h"
#include "game/core/UserData.h"
#include "game/ui/Manager/UIManager.h"
#include "game/ui/Popups/PopupTable.h"

const PopupRegistration<PrincessPassPurchasePopup> PrincessPassPurchasePopup::REGISTRATION{
    "PrincessPassPurchasePopup",
    {.opening = PopupOpening::FadeIn,
     .pauses = false,
     .canvas = PopupCanvas::Popups,
     .topBars = PopupInfo::HEART_AND_COIN_BARS},
    {{"OnClickBuyCoin", &PrincessPassPurchasePopup::OnClickBuyCoin}}};

void PrincessPassPurchasePopup::SetupPurchasePopup() { _isClick = false; }

void PrincessPassPurchasePopup::OnClickBuyCoin() {
  if (_isClick || !IsAllowClick()) return;
  _isClick = true;
  UIHelpers::PlayClickSound();
  if (UserData::Coin() < COST_COIN) {
    if (UIManager* ui = Singleton<UIManager>::Instance()) ui->ShowToast("Not enough coins");
    // Only a refused purchase gives the press back; after a payment the guard stays taken until
    // SetupPurchasePopup.
    _isClick = false;
    return;
  }
  // Lives until the function returns, so the coin write and the premium flag set in ReceiveReward
  // both fall within it.
  UserData::Transaction purchase;
  UserData::SetCoin(UserData::Coin() - COST_COIN);
  ReceiveReward();
}

void PrincessPassPurchasePopup::ReceiveReward() {
  UserData::SetIsPrincessVipPass(true);
  OnClickHide(true, nullptr);
  if (UIManager* ui = Singleton<UIManager>::Instance()) ui->ShowPrincessPassPopup();
}

void PrincessPassPurchasePopup::Deserialize(const engine::Json& fields, engine::PrefabContext& context) {
  Popup::Deserialize(fields, context);
}
