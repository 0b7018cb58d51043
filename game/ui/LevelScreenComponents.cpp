#include "game/ui/LevelScreenComponents.h"

#include "game/ui/Manager/GameUI.h"
#include "game/ui/Popups/ContinuePopup.h"
#include "game/ui/Popups/GiveUpPopup.h"
#include "game/ui/Popups/LosePopup.h"
#include "game/ui/Popups/PausePopup.h"
#include "game/ui/Popups/ReplayPopup.h"
#include "game/ui/Popups/WinPopup.h"
#include "game/ui/UIElement/BooterBtn.h"
#include "game/ui/UIElement/FrameBooster.h"
#include "game/ui/UIElement/TimedHide.h"
#include "game/ui/UIElement/UIScaler.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/ui/AuthoredCalls.h"

void RegisterLevelScreenComponents() {
  using engine::AuthoredCalls;
  using engine::ComponentRegistry;
  ComponentRegistry::Register<BooterBtn>("BooterBtn");
  ComponentRegistry::Register<FrameBooster>("FrameBooster");
  ComponentRegistry::Register<TimedHide>("TimedHide");
  ComponentRegistry::Register<UIScaler>("UIScaler");
  ComponentRegistry::Register<WinPopup>("WinPopup");
  ComponentRegistry::Register<ContinuePopup>("ContinuePopup");
  ComponentRegistry::Register<LosePopup>("LosePopup");
  ComponentRegistry::Register<ReplayPopup>("ReplayPopup");
  ComponentRegistry::Register<GiveUpPopup>("GiveUpPopup");
  ComponentRegistry::Register<PausePopup>("PausePopup");

  AuthoredCalls::Register<GameUI>("GameUI.OnClickSpeed", &GameUI::OnClickSpeed);
  AuthoredCalls::Register<GameUI>("GameUI.OnClickPause", &GameUI::OnClickPause);
  AuthoredCalls::Register<GameUI>("GameUI.OnClickReplay", &GameUI::OnClickReplay);
  AuthoredCalls::Register<BooterBtn>("BooterBtn.OnClickBooterBtn", &BooterBtn::OnClickBooterBtn);
  AuthoredCalls::Register<WinPopup>("WinPopup.OnClickClaim", &WinPopup::OnClickClaim);
  AuthoredCalls::Register<ContinuePopup>("ContinuePopup.OnClickClose", &ContinuePopup::OnClickClose);
  AuthoredCalls::Register<ContinuePopup>("ContinuePopup.OnClickUnLockCoin", &ContinuePopup::OnClickUnLockCoin);
  AuthoredCalls::Register<ContinuePopup>("ContinuePopup.OnClickUnLockFree", &ContinuePopup::OnClickUnLockFree);
  AuthoredCalls::Register<LosePopup>("LosePopup.OnClickRetry", &LosePopup::OnClickRetry);
  AuthoredCalls::Register<LosePopup>("LosePopup.OnClickHome", &LosePopup::OnClickHome);
  AuthoredCalls::Register<ReplayPopup>("ReplayPopup.OnClickClose", &ReplayPopup::OnClickClose);
  AuthoredCalls::Register<ReplayPopup>("ReplayPopup.OnClickReplay", &ReplayPopup::OnClickReplay);
  AuthoredCalls::Register<GiveUpPopup>("GiveUpPopup.OnClickClose", &GiveUpPopup::OnClickClose);
  AuthoredCalls::Register<GiveUpPopup>("GiveUpPopup.OnClickContinue", &GiveUpPopup::OnClickContinue);
  AuthoredCalls::Register<GiveUpPopup>("GiveUpPopup.OnClickGiveUp", &GiveUpPopup::OnClickGiveUp);
  AuthoredCalls::Register<PausePopup>("PausePopup.OnClickResume", &PausePopup::OnClickResume);
  AuthoredCalls::Register<PausePopup>("PausePopup.OnClickHome", &PausePopup::OnClickHome);
}
