#pragma once
#include <utility>

#include "engine/core/Ref.h"
#include "game/ui/Manager/UIManager.h"
#include "sdk/Mediation/MediationManager.h"

// The rewarded-ad choice of a popup whose click guard is already taken. Earned: `grant` runs.
// Otherwise the guard is released and the alternative offer may open; when its own ad is earned,
// the guard is taken again before `grant`, so the popup beneath cannot pay a second time.
// Nothing runs on a popup that is gone by then.
template <typename P>
void ShowRewardedChoice(P* popup, bool P::*clickGuard, void (P::*grant)()) {
  engine::Ref<P> self(popup);
  auto answer = [self, clickGuard, grant](bool rewarded) {
    P* owner = self.Get();
    if (!owner) return;
    if (rewarded) {
      (owner->*grant)();
      return;
    }
    owner->*clickGuard = false;
    UIManager* ui = Singleton<UIManager>::Instance();
    if (!ui) return;
    ui->CheckRewardAltOfferPopup([self, clickGuard, grant] {
      P* beneath = self.Get();
      if (!beneath) return;
      beneath->*clickGuard = true;
      (beneath->*grant)();
    });
  };
  VelmoraSDK::MediationManager* ads = VelmoraSDK::MediationManager::Instance();
  if (!ads) {
    answer(false);
    return;
  }
  ads->ShowRewarded(std::move(answer));
}
