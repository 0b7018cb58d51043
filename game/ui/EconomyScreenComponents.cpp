#include "game/ui/EconomyScreenComponents.h"

#include "game/ui/Popups/GetMoreBoosterPopup.h"
#include "game/ui/Popups/RatingPopup.h"
#include "game/ui/Popups/RefillPopup.h"
#include "game/ui/Popups/RewardAltOfferPopup.h"
#include "game/ui/Popups/SettingPopup.h"
#include "game/ui/Popups/ShopPopup.h"
#include "game/ui/Popups/UnlockSlotPopup.h"
#include "game/ui/UIElement/HeartFrame.h"
#include "game/ui/UIElement/ItemShopBooter.h"
#include "game/ui/UIElement/SettingButton.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/ui/AuthoredCalls.h"

void RegisterEconomyScreenComponents() {
  using engine::AuthoredCalls;
  using engine::ComponentRegistry;
  ComponentRegistry::Register<GetMoreBoosterPopup>("GetMoreBoosterPopup");
  ComponentRegistry::Register<HeartFrame>("HeartFrame");
  ComponentRegistry::Register<ItemShopBooter>("ItemShopBooter");
  ComponentRegistry::Register<RatingPopup>("RatingPopup");
  ComponentRegistry::Register<RefillPopup>("RefillPopup");
  ComponentRegistry::Register<RewardAltOfferPopup>("RewardAltOfferPopup");
  ComponentRegistry::Register<SettingButton>("SettingButton");
  ComponentRegistry::Register<SettingPopup>("SettingPopup");
  ComponentRegistry::Register<ShopPopup>("ShopPopup");
  ComponentRegistry::Register<UnlockSlotPopup>("UnlockSlotPopup");
  AuthoredCalls::Register<GetMoreBoosterPopup>("GetMoreBoosterPopup.OnClickBuyCoin", &GetMoreBoosterPopup::OnClickBuyCoin);
  AuthoredCalls::Register<GetMoreBoosterPopup>("GetMoreBoosterPopup.OnClickReward", &GetMoreBoosterPopup::OnClickReward);
  AuthoredCalls::Register<GetMoreBoosterPopup>("GetMoreBoosterPopup.OnClickClose", &GetMoreBoosterPopup::OnClickClose);
  AuthoredCalls::Register<ItemShopBooter>("ItemShopBooter.OnclickBuy", &ItemShopBooter::OnclickBuy);
  AuthoredCalls::Register<RatingPopup>("RatingPopup.OnRate", &RatingPopup::OnRate);
  AuthoredCalls::Register<RatingPopup>("RatingPopup.OnClickClose", &RatingPopup::OnClickClose);
  AuthoredCalls::Register<RefillPopup>("RefillPopup.OnClickBuyCoin", &RefillPopup::OnClickBuyCoin);
  AuthoredCalls::Register<RefillPopup>("RefillPopup.OnClickFree", &RefillPopup::OnClickFree);
  AuthoredCalls::Register<RefillPopup>("RefillPopup.OnClickClose", &RefillPopup::OnClickClose);
  AuthoredCalls::Register<RewardAltOfferPopup>("RewardAltOfferPopup.OnClickAd", &RewardAltOfferPopup::OnClickAd);
  AuthoredCalls::Register<RewardAltOfferPopup>("RewardAltOfferPopup.OnClickClose", &RewardAltOfferPopup::OnClickClose);
  AuthoredCalls::Register<SettingButton>("SettingButton.OnClickBtn", &SettingButton::OnClickBtn);
  AuthoredCalls::Register<SettingPopup>("SettingPopup.OnClickClose", &SettingPopup::OnClickClose);
  AuthoredCalls::Register<ShopPopup>("ShopPopup.OnClickClose", &ShopPopup::OnClickClose);
  AuthoredCalls::Register<UnlockSlotPopup>("UnlockSlotPopup.OnClickUnLockCoin", &UnlockSlotPopup::OnClickUnLockCoin);
  AuthoredCalls::Register<UnlockSlotPopup>("UnlockSlotPopup.OnClickUnLockFree", &UnlockSlotPopup::OnClickUnLockFree);
  AuthoredCalls::Register<UnlockSlotPopup>("UnlockSlotPopup.OnClickClose", &UnlockSlotPopup::OnClickClose);
}
