/*
 * Sells one booster of a given kind during a level and puts it to use at once. SetupGetMoreBooster
 * prepares each show: it frees the click guard and stores the kind and price that the buy handlers
 * rely on. Coins and the rewarded ad differ only in the payment; both end in GrantAndUse, which
 * raises the stock, hides the popup and starts the tool.
 */
#include "game/ui/Popups/GetMoreBoosterPopup.h"

#include <utility>

#include "engine/content/PrefabContext.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/core/Configs/Boosters.h"
#include "game/core/UserData.h"
#include "game/gameplay/GameController.h"
#include "game/ui/ClickSound.h"
#include "game/ui/CoinPayment.h"
#include "game/ui/Manager/UIManager.h"
#include "game/ui/Popups/BoosterStock.h"
#include "game/ui/Popups/PopupTable.h"
#include "game/ui/Popups/RewardedChoice.h"

const PopupRegistration<GetMoreBoosterPopup> GetMoreBoosterPopup::REGISTRATION{
    "GetMoreBoosterPopup",
    {.opening = PopupOpening::FadeIn, .pauses = true, .canvas = PopupCanvas::Popups, .topBars = std::nullopt},
    {{"OnClickBuyCoin", &GetMoreBoosterPopup::OnClickBuyCoin},
     {"OnClickReward", &GetMoreBoosterPopup::OnClickReward},
     {"OnClickClose", &GetMoreBoosterPopup::OnClickClose}}};

namespace {

// These two values go to GameController::UseTool to tell it how the booster was paid for.
constexpr int kPaidWithCoins = 1;
constexpr int kPaidWithAd = 2;

void SetText(const engine::Ref<engine::Text>& text, std::string value) {
  if (engine::Text* label = text.Get()) label->SetText(std::move(value));
}

}  // namespace

void GetMoreBoosterPopup::SetupGetMoreBooster(Configs::TYPE_TOOL type) {
  _isClicked = false;
  _boosterType = type;
  if (!_boosterdataSO) return;
  for (const BoosterDataSO& booster : *_boosterdataSO) {
    // The first entry of the wanted kind fills the popup and ends the search, so a later duplicate
    // has no effect.
    if (booster.Type() != type) continue;
    SetText(_boosterName, booster.BoosterName());
    if (engine::UIImage* image = _boosterImg.Get()) {
      image->SetSprite(booster.BoosterSprite());
      image->SetNativeSize();
    }
    SetText(_boosterDescription, booster.BoosterDescription());
    _boosterPrice = booster.BoosterPrice();
    SetText(_priceText, std::to_string(_boosterPrice));
    // Needs _boosterPrice from the lines above, as the button's look compares the coins with it.
    CheckBtnBuyCoinState();
    return;
  }
}

void GetMoreBoosterPopup::CheckBtnBuyCoinState() {
  engine::UIImage* button = _buyCoinImg.Get();
  // At a price of 100, 99 coins give look 0 and 100 coins give look 1. A sprite list too short for
  // the index leaves the button unchanged.
  const std::size_t look = UserData::Coin() < _boosterPrice ? 0 : 1;
  if (!button || look >= _buyCoinBg.size()) return;
  button->SetSprite(_buyCoinBg[look]);
  button->SetNativeSize();
}

void GetMoreBoosterPopup::OnClickBuyCoin() {
  // IsAllowClick is tested first, so a press it refuses does not take the click guard.
  if (!IsAllowClick() || !TakeClick(_isClicked)) return;
  // GrantAndUse opens its own transaction inside this one, so the two scopes nest on the coin
  // path.
  UserData::Transaction purchase;
  if (!PayCoins(_boosterPrice)) {
    // Nothing was granted, so the guard is released and the player can press again.
    _isClicked = false;
    return;
  }
  GrantAndUse(kPaidWithCoins);
}

void GetMoreBoosterPopup::OnClickReward() {
  if (!IsAllowClick() || !TakeClick(_isClicked)) return;
  ShowRewardedChoice(this, &GetMoreBoosterPopup::_isClicked, &GetMoreBoosterPopup::GrantByAd);
}

void GetMoreBoosterPopup::GrantByAd() { GrantAndUse(kPaidWithAd); }

void GetMoreBoosterPopup::GrantAndUse(int payment) {
  UserData::Transaction purchase;
  // Copied before the popup hides, so the stock and the started tool are of the same kind whatever
  // happens to the member.
  const Configs::TYPE_TOOL type = _boosterType;
  AddBoosterStock(type);
  OnClickHide(true, nullptr);
  if (GameController* game = GameController::Instance()) game->UseTool(type, payment, 0.f);
}

void GetMoreBoosterPopup::OnClickClose() {
  PlayClickSound();
  OnClickHide(true, nullptr);
}

void GetMoreBoosterPopup::Deserialize(const engine::Json& fields, engine::PrefabContext& context) {
  Popup::Deserialize(fields, context);
  context.Read(fields, FIELD(_boosterName));
  context.Read(fields, FIELD(_boosterDescription));
  context.Read(fields, FIELD(_priceText));
  context.Read(fields, FIELD(_boosterImg));
  context.Read(fields, FIELD(_boosterdataSO));
  context.Read(fields, FIELD(_buyCoinImg));
  context.Read(fields, FIELD(_buyCoinBg));
}
