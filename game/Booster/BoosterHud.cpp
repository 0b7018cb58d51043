/*
 * Routes each HUD call to its installed handler, else to the live GameUI or UIManager, else
 * nowhere. The choice is made per call and per handler, so a set with only showToast filled still
 * sends the other two calls to GameUI.
 */
#include "Booster/BoosterHud.h"

#include <utility>

#include "Manager/GameUI.h"
#include "Manager/UIManager.h"

BoosterHud::Handlers BoosterHud::SetHandlers(Handlers handlers) { return std::exchange(Current(), std::move(handlers)); }

void BoosterHud::UpdateBooster() {
  if (Current().updateBooster) {
    Current().updateBooster();
  } else if (GameUI* ui = GameUI::Instance()) {
    ui->UpdateBooster();
  }
}

void BoosterHud::ShowBoosterTimeFrame(Configs::TIME_BOOSTER_DISPAY_TIME kind, int seconds) {
  if (Current().showBoosterTimeFrame) {
    Current().showBoosterTimeFrame(kind, seconds);
  } else if (GameUI* ui = GameUI::Instance()) {
    ui->ShowBoosterTimeFrame(kind, seconds);
  }
}

void BoosterHud::ShowToast(const std::string& text) {
  if (Current().showToast) {
    Current().showToast(text);
  } else if (UIManager* ui = UIManager::Instance()) {
    ui->ShowToast(text);
  }
}

BoosterHud::Handlers& BoosterHud::Current() {
  // Built on first use, with all three handlers empty.
  static Handlers handlers;
  return handlers;
}
