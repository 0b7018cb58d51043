/*
 * Unlocks the cannon slot that InitData was given, for coins or a rewarded ad. Both ways take the
 * same click guard as the close button and end in UnlockAndClose. The guard is released when the
 * payment fails or the ad is not earned, so the player can choose again.
 */
#include "game/ui/Popups/UnlockSlotPopup.h"

#include "engine/content/PrefabContext.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/core/UserData.h"
#include "game/gameplay/CannonSlot.h"
#include "game/ui/ClickSound.h"
#include "game/ui/CoinPayment.h"
#include "game/ui/Manager/UIManager.h"
#include "game/ui/Popups/PopupTable.h"
#include "game/ui/Popups/RewardedChoice.h"

const PopupRegistration<UnlockSlotPopup> UnlockSlotPopup::REGISTRATION{
    "UnlockSlotPopup",
    {.opening = PopupOpening::FadeIn, .pauses = true, .canvas = PopupCanvas::Popups, .topBars = std::nullopt},
    {{"OnClickUnLockCoin", &UnlockSlotPopup::OnClickUnLockCoin},
     {"OnClickUnLockFree", &UnlockSlotPopup::OnClickUnLockFree},
     {"OnClickClose", &UnlockSlotPopup::OnClickClose}}};

void UnlockSlotPopup::InitData(CannonSlot* cannonSlot) {
  _cannonSlot = cannonSlot;
  _isClick = false;
  if (engine::Text* price = _txtCoin.Get()) price->SetText(std::to_string(CURRENT_COIN));
  CheckBtnBuyCoinState();
}

void UnlockSlotPopup::CheckBtnBuyCoinState() {
  engine::UIImage* button = _buyCoinImg.Get();
  // At the default price of 400, a balance of 399 picks sprite 0 and 400 picks sprite 1. This
  // changes only the look; the press itself is decided by PayCoins.
  const std::size_t look = UserData::Coin() < CURRENT_COIN ? 0 : 1;
  // If the list has no sprite at that index, the button keeps its current one.
  if (button && look < _buyCoinBg.size()) button->SetSprite(_buyCoinBg[look]);
}

void UnlockSlotPopup::OnClickUnLockCoin() {
  if (!TakeClick(_isClick)) return;
  // Stays alive through UnlockAndClose, so the payment and the unlock share one transaction.
  UserData::Transaction purchase;
  if (!PayCoins(CURRENT_COIN)) {
    _isClick = false;
    return;
  }
  UnlockAndClose();
}

void UnlockSlotPopup::OnClickUnLockFree() {
  if (!TakeClick(_isClick)) return;
  ShowRewardedChoice(this, &UnlockSlotPopup::_isClick, &UnlockSlotPopup::UnlockAndClose);
}

void UnlockSlotPopup::UnlockAndClose() {
  if (CannonSlot* slot = _cannonSlot.Get()) slot->UnlockSlot();
  OnClickHide(true, nullptr);
}

void UnlockSlotPopup::OnClickClose() {
  if (!TakeClick(_isClick)) return;
  OnClickHide(true, nullptr);
}

void UnlockSlotPopup::Deserialize(const engine::Json& fields, engine::PrefabContext& context) {
  Popup::Deserialize(fields, context);
  context.Read(fields, FIELD(_txtCoin));
  context.Read(fields, FIELD(_buyCoinImg));
  context.Read(fields, FIELD(_buyCoinBg));
}

// Null when no slot was given or the slot no longer exists.
CannonSlot* UnlockSlotPopup::Slot() const { return _cannonSlot.Get(); }
