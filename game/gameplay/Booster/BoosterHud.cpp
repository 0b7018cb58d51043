/*
 * Sends each booster request to its installed handler, or to the HUD or popups side of
 * ScreenRequests when that handler is empty. The choice is made per call and per handler, so
 * replacing one leaves the others on the screens.
 */
#include "game/gameplay/Booster/BoosterHud.h"
#include "game/core/Configs/Boosters.h"
#include "game/gameplay/ScreenRequests.h"

#include <utility>

BoosterHud::Handlers BoosterHud::SetHandlers(Handlers handlers) {
  return std::exchange(Current(), std::move(handlers));
}

void BoosterHud::UpdateBooster() {
  if (Current().updateBooster) {
    Current().updateBooster();
  } else {
    ScreenRequests::HudSide().UpdateBooster();
  }
}

void BoosterHud::ShowBoosterTimeFrame(Configs::TIME_BOOSTER_DISPAY_TIME kind, int seconds) {
  if (Current().showBoosterTimeFrame) {
    Current().showBoosterTimeFrame(kind, seconds);
  } else {
    ScreenRequests::HudSide().ShowBoosterTimeFrame(kind, seconds);
  }
}

void BoosterHud::ShowToast(const std::string& text) {
  if (Current().showToast) {
    Current().showToast(text);
  } else {
    ScreenRequests::PopupsSide().ShowToast(text);
  }
}

BoosterHud::Handlers& BoosterHud::Current() {
  // Built on first use, so calls work whatever the order of static initialisation.
  static Handlers handlers;
  return handlers;
}
