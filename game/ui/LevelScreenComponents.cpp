/*
 * Registers the level HUD's widgets by name and binds its button handlers, so templates can refer
 * to both by string.
 */
#include "game/ui/LevelScreenComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/ui/AuthoredCalls.h"
#include "game/ui/Manager/GameUI.h"
#include "game/ui/UIElement/BooterBtn.h"
#include "game/ui/UIElement/FrameBooster.h"
#include "game/ui/UIElement/TimedHide.h"
#include "game/ui/UIElement/UIScaler.h"

void RegisterLevelScreenComponents() {
  using engine::AuthoredCalls;
  using engine::ComponentRegistry;
  ComponentRegistry::Register<BooterBtn>("BooterBtn");
  ComponentRegistry::Register<FrameBooster>("FrameBooster");
  ComponentRegistry::Register<TimedHide>("TimedHide");
  ComponentRegistry::Register<UIScaler>("UIScaler");

  // GameUI gets only its calls here, not a component registration. The strings are lookup keys and
  // must stay equal to the ones in the templates.
  AuthoredCalls::Register<GameUI>("GameUI.OnClickSpeed", &GameUI::OnClickSpeed);
  AuthoredCalls::Register<GameUI>("GameUI.OnClickPause", &GameUI::OnClickPause);
  AuthoredCalls::Register<GameUI>("GameUI.OnClickReplay", &GameUI::OnClickReplay);
  AuthoredCalls::Register<BooterBtn>("BooterBtn.OnClickBooterBtn", &BooterBtn::OnClickBooterBtn);
}
