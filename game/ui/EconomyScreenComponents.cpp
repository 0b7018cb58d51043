/*
 * Registers the economy widgets under the names that templates use, and binds their click handlers
 * by "Type.Method" strings. Each string is a key, so renaming one here must be matched in the
 * templates that refer to it.
 */
#include "game/ui/EconomyScreenComponents.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/ui/AuthoredCalls.h"
#include "game/ui/UIElement/HeartFrame.h"
#include "game/ui/UIElement/ItemShopBooter.h"
#include "game/ui/UIElement/SettingButton.h"

void RegisterEconomyScreenComponents() {
  using engine::AuthoredCalls;
  using engine::ComponentRegistry;
  ComponentRegistry::Register<HeartFrame>("HeartFrame");
  ComponentRegistry::Register<ItemShopBooter>("ItemShopBooter");
  ComponentRegistry::Register<SettingButton>("SettingButton");
  AuthoredCalls::Register<ItemShopBooter>("ItemShopBooter.OnclickBuy", &ItemShopBooter::OnclickBuy);
  AuthoredCalls::Register<SettingButton>("SettingButton.OnClickBtn", &SettingButton::OnClickBtn);
}
