/*
 * Connects names used in authored data to C++ types and methods. The first group lets components
 * be created by name, the second lets authored events call a method by its "Type.Method" name.
 * Registration has to run before content using these names is loaded.
 */
#include "UI/ScreenComponents.h"

#include "Manager/UIManager.h"
#include "UI/Popups/Popup.h"
#include "UI/UIElement/AnimateButton.h"
#include "UI/UIElement/AnimateText.h"
#include "UI/UIElement/AnimationListener.h"
#include "UI/UIElement/FlyItem.h"
#include "UI/UIElement/LoadingScreen.h"
#include "UI/UIElement/Timer.h"
#include "UI/UIElement/Toast.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/ui/AuthoredCalls.h"

void RegisterScreenComponents() {
  // The string is the key, not the C++ name: renaming a class leaves authored data working as long
  // as its string stays the same.
  engine::ComponentRegistry::Register<AnimateButton>("AnimateButton");
  engine::ComponentRegistry::Register<AnimateText>("AnimateText");
  engine::ComponentRegistry::Register<AnimationListener>("AnimationListener");
  engine::ComponentRegistry::Register<FlyItem>("FlyItem");
  engine::ComponentRegistry::Register<LoadingScreen>("LoadingScreen");
  engine::ComponentRegistry::Register<Popup>("Popup");
  engine::ComponentRegistry::Register<Timer>("Timer");
  engine::ComponentRegistry::Register<Toast>("Toast");
  // An authored call needs its own entry; registering the component above does not expose its
  // methods.
  engine::AuthoredCalls::Register<AnimateButton>("AnimateButton.ScaleIn", &AnimateButton::ScaleIn);
  engine::AuthoredCalls::Register<AnimateButton>("AnimateButton.ScaleOut", &AnimateButton::ScaleOut);
  engine::AuthoredCalls::Register<AnimateButton>("AnimateButton.OnPress", &AnimateButton::OnPress);
  engine::AuthoredCalls::Register<AnimationListener>("AnimationListener.OnAnimStart", &AnimationListener::OnAnimStart);
  engine::AuthoredCalls::Register<AnimationListener>("AnimationListener.OnAnimEnd", &AnimationListener::OnAnimEnd);
  // The extra float template argument declares the parameter that the call passes on to
  // OnAnimProgress.
  engine::AuthoredCalls::Register<AnimationListener, float>("AnimationListener.OnAnimProgress",
                                                            &AnimationListener::OnAnimProgress);
  engine::AuthoredCalls::Register<Popup>("Popup.OnClose", &Popup::OnClose);
  // UIManager gets only its calls registered here, not its component type.
  engine::AuthoredCalls::Register<UIManager>("UIManager.OnClickRefill", &UIManager::OnClickRefill);
  engine::AuthoredCalls::Register<UIManager>("UIManager.OnClickSetting", &UIManager::OnClickSetting);
}
