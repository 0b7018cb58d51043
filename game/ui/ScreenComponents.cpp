/*
 * Connects the names used in authored data to the UI classes and methods behind them. Component
 * names and call names go into two separate registries, and the strings are the lookup keys, so a
 * renamed key has to be changed in the data that uses it too.
 */
#include "game/ui/ScreenComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/ui/AuthoredCalls.h"
#include "game/ui/Manager/UIManager.h"
#include "game/ui/Popups/Popup.h"
#include "game/ui/Popups/PopupTable.h"
#include "game/ui/UIElement/AnimateButton.h"
#include "game/ui/UIElement/AnimateText.h"
#include "game/ui/UIElement/AnimationListener.h"
#include "game/ui/UIElement/FlyItem.h"
#include "game/ui/UIElement/LoadingScreen.h"
#include "game/ui/UIElement/Timer.h"
#include "game/ui/UIElement/Toast.h"

void RegisterScreenComponents() {
  engine::ComponentRegistry::Register<AnimateButton>("AnimateButton");
  engine::ComponentRegistry::Register<AnimateText>("AnimateText");
  engine::ComponentRegistry::Register<AnimationListener>("AnimationListener");
  engine::ComponentRegistry::Register<FlyItem>("FlyItem");
  engine::ComponentRegistry::Register<LoadingScreen>("LoadingScreen");
  engine::ComponentRegistry::Register<Popup>("Popup");
  // Specific popups are left to their table, which classes such as WinPopup join through a static
  // REGISTRATION; only the base class is named here.
  PopupTable::RegisterComponents();
  engine::ComponentRegistry::Register<Timer>("Timer");
  engine::ComponentRegistry::Register<Toast>("Toast");
  engine::AuthoredCalls::Register<AnimateButton>("AnimateButton.ScaleIn", &AnimateButton::ScaleIn);
  engine::AuthoredCalls::Register<AnimateButton>("AnimateButton.ScaleOut", &AnimateButton::ScaleOut);
  engine::AuthoredCalls::Register<AnimateButton>("AnimateButton.OnPress", &AnimateButton::OnPress);
  engine::AuthoredCalls::Register<AnimationListener>("AnimationListener.OnAnimStart", &AnimationListener::OnAnimStart);
  engine::AuthoredCalls::Register<AnimationListener>("AnimationListener.OnAnimEnd", &AnimationListener::OnAnimEnd);
  // The extra float type matches the progress value that OnAnimProgress takes; the other calls
  // registered with a single type name no argument type.
  engine::AuthoredCalls::Register<AnimationListener, float>("AnimationListener.OnAnimProgress",
                                                            &AnimationListener::OnAnimProgress);
  engine::AuthoredCalls::Register<Popup>("Popup.OnClose", &Popup::OnClose);
  // UIManager contributes calls only; this function does not register it as a component.
  engine::AuthoredCalls::Register<UIManager>("UIManager.OnClickRefill", &UIManager::OnClickRefill);
  engine::AuthoredCalls::Register<UIManager>("UIManager.OnClickSetting", &UIManager::OnClickSetting);
}
