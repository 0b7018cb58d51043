/*
 * Gathers what level popups do around a restart or exit: an optional interstitial, the heart
 * charge and the reload. RestartLevel charges nothing itself, so a caller that wants payment runs
 * TakeHeart first.
 */
#include "game/ui/Popups/LevelPopupSteps.h"

#include "game/core/Configs/Levels.h"
#include "game/core/Manager/EventManager.h"
#include "game/core/UserData.h"
#include "game/gameplay/GameController.h"
#include "game/ui/Manager/UIManager.h"
#include "sdk/Mediation/MediationManager.h"
#include "sdk/VL_Data.h"

namespace LevelPopupSteps {

void AskInterstitial(const char* enableKey) {
  if (!VelmoraSDK::VL_Data::GetBoolData(enableKey)) return;
  if (auto* ads = VelmoraSDK::MediationManager::Instance()) ads->ShowInterstitials(false, nullptr);
}

bool TakeHeart() {
  // Infinite hearts leave the stored count untouched.
  if (UserData::IsInfinityHeart()) return true;
  UIManager* ui = UIManager::Instance();
  if (UserData::Heart() < 1) {
    if (ui) ui->ShowRefillPopup();
    return false;
  }
  UserData::SetHeart(UserData::Heart() - 1);
  if (ui) ui->UpdateHeartText();
  return true;
}

void RestartLevel(Configs::LOAD_TYPE type, const char* enableInterstitialKey) {
  EventManager::EmitEvent(EventManager::EVENT_TYPE::RESET);
  if (enableInterstitialKey) AskInterstitial(enableInterstitialKey);
  UIManager* ui = UIManager::Instance();
  if (!ui) return;
  // The reload runs only from this callback, so without a UI manager no load is requested. The
  // type is captured by value because the callback may outlive this call.
  ui->ShowSwitchScene(true, false, [type] {
    if (GameController* controller = GameController::Instance()) controller->LoadLevel(type);
  });
}

}  // namespace LevelPopupSteps
