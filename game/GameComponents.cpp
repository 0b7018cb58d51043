/*
 * Ties text names to C++ types and methods, so that content which names a component or a call can
 * be turned into real objects. RegisterAllComponents is the full set: the engine's families, then
 * RegisterGameComponents, which adds the game's own types and hands over to further functions for
 * groups of screens and the SDK parts. Two tables are filled side by side: ComponentRegistry maps
 * a name to a type, AuthoredCalls maps a Type.Method name to a member function. A new component
 * needs its header included and a line in one of these functions.
 */
#include "GameComponents.h"

#include "Booster/BoosterFreeze.h"
#include "Booster/BoosterSlip.h"
#include "Booster/BoosterSniper.h"
#include "Booster/BoosterSort.h"
#include "BuffDragon/FireFasterBuff.h"
#include "BuffDragon/PushBackBuff.h"
#include "BuffDragon/SlowBuff.h"
#include "Gameplay/AmmoBox.h"
#include "Gameplay/CannonSlot.h"
#include "Gameplay/ConveyorBelt.h"
#include "Gameplay/DataRemoteUser.h"
#include "Gameplay/Dragon.h"
#include "Gameplay/DragonLengthChecker.h"
#include "Gameplay/DragonNode.h"
#include "Gameplay/DragonTail.h"
#include "Gameplay/FreezeBox.h"
#include "Gameplay/GameController.h"
#include "Gameplay/LevelController.h"
#include "Gameplay/PathFinder.h"
#include "Gameplay/Princess.h"
#include "Gameplay/PrincessBuff.h"
#include "Gameplay/Projectile.h"
#include "Gameplay/TargetDetection.h"
#include "Gameplay/Tunnel.h"
#include "Manager/AssetsManager.h"
#include "Manager/GameManager.h"
#include "Manager/GameUI.h"
#include "Manager/HomeUI.h"
#include "Manager/SFXManager.h"
#include "Manager/UIManager.h"
#include "Manager/VFXManager.h"
#include "UI/Popups/DailyRewardPopup.h"
#include "UI/Popups/OpenChestPopup.h"
#include "UI/Popups/PrincessPassIntroPopup.h"
#include "UI/Popups/PrincessPassPopup.h"
#include "UI/Popups/PrincessPassPurchasePopup.h"
#include "UI/Popups/UpgradePopup.h"
#include "UI/LevelScreenComponents.h"
#include "UI/EconomyScreenComponents.h"
#include "UI/ScreenComponents.h"
#include "UI/Tutorial.h"
#include "UI/UIElement/ButtonPrincessPass.h"
#include "UI/UIElement/ContentPrincensPass.h"
#include "UI/UIElement/DailyRewardItem.h"
#include "UI/UIElement/FpsMono.h"
#include "UI/UIElement/ItemPrincessPass.h"
#include "UI/UIElement/ItemReward.h"
#include "UI/UIElement/PrincessAnim.h"
#include "UI/UIElement/SwitchScene.h"
#include "UI/UIElement/UpgradeItem.h"
#include "Utils/ColliderListener.h"
#include "Utils/LevelAnalyticsHandler.h"
#include "Utils/LevelDesign.h"
#include "Utils/WorldSpaceButton.h"
#include "engine/anim/AnimComponents.h"
#include "engine/audio/AudioComponents.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/AuthoredCalls.h"
#include "engine/ui/UIComponents.h"
#include "sdk/SdkComponents.h"
#include "ump/UmpComponents.h"

namespace {

// The daily reward, upgrades, the pass and its chests.
void RegisterRewardScreens() {
  using engine::AuthoredCalls;
  using engine::ComponentRegistry;
  // Names are typed by hand and the compiler does not compare them with the type. After a class is
  // renamed the old string still compiles, and content that uses the new name would not match it.
  ComponentRegistry::Register<ButtonPrincessPass>("ButtonPrincessPass");
  // The spelling Princens is shared by the type, its header and the string; correcting only one of
  // them breaks the build or the lookup by name.
  ComponentRegistry::Register<ContentPrincensPass>("ContentPrincensPass");
  // DailyRewardItem, ContentPrincensPass and ItemReward get no call name in this function; they
  // are registered as components only.
  ComponentRegistry::Register<DailyRewardItem>("DailyRewardItem");
  ComponentRegistry::Register<DailyRewardPopup>("DailyRewardPopup");
  ComponentRegistry::Register<ItemPrincessPass>("ItemPrincessPass");
  ComponentRegistry::Register<ItemReward>("ItemReward");
  ComponentRegistry::Register<OpenChestPopup>("OpenChestPopup");
  ComponentRegistry::Register<PrincessPassIntroPopup>("PrincessPassIntroPopup");
  ComponentRegistry::Register<PrincessPassPopup>("PrincessPassPopup");
  ComponentRegistry::Register<PrincessPassPurchasePopup>("PrincessPassPurchasePopup");
  ComponentRegistry::Register<UpgradeItem>("UpgradeItem");
  ComponentRegistry::Register<UpgradePopup>("UpgradePopup");
  // The member pointer is checked by the compiler, so removing the method stops the build, but a
  // typo in the string passes unnoticed until the call is looked up.
  AuthoredCalls::Register<ButtonPrincessPass>("ButtonPrincessPass.OnClickPrincessPass", &ButtonPrincessPass::OnClickPrincessPass);
  AuthoredCalls::Register<DailyRewardPopup>("DailyRewardPopup.OnClickClaim", &DailyRewardPopup::OnClickClaim);
  // UpgradePopup has an OnClickBack too; the type in front keeps the two names apart.
  AuthoredCalls::Register<DailyRewardPopup>("DailyRewardPopup.OnClickBack", &DailyRewardPopup::OnClickBack);
  AuthoredCalls::Register<ItemPrincessPass>("ItemPrincessPass.OnClickReceive", &ItemPrincessPass::OnClickReceive);
  AuthoredCalls::Register<OpenChestPopup>("OpenChestPopup.OpenChest", &OpenChestPopup::OpenChest);
  AuthoredCalls::Register<OpenChestPopup>("OpenChestPopup.ReceiveReward", &OpenChestPopup::ReceiveReward);
  AuthoredCalls::Register<PrincessPassIntroPopup>("PrincessPassIntroPopup.OnClickViewPass", &PrincessPassIntroPopup::OnClickViewPass);
  AuthoredCalls::Register<PrincessPassPopup>("PrincessPassPopup.OnClickBuyPremium", &PrincessPassPopup::OnClickBuyPremium);
  AuthoredCalls::Register<PrincessPassPopup>("PrincessPassPopup.OnClickClose", &PrincessPassPopup::OnClickClose);
  AuthoredCalls::Register<PrincessPassPopup>("PrincessPassPopup.OnClickSkipTiers", &PrincessPassPopup::OnClickSkipTiers);
  AuthoredCalls::Register<PrincessPassPopup>("PrincessPassPopup.OnTimeOut", &PrincessPassPopup::OnTimeOut);
  AuthoredCalls::Register<PrincessPassPurchasePopup>("PrincessPassPurchasePopup.OnClickBuyCoin", &PrincessPassPurchasePopup::OnClickBuyCoin);
  AuthoredCalls::Register<UpgradeItem>("UpgradeItem.OnClickUnlock", &UpgradeItem::OnClickUnlock);
  AuthoredCalls::Register<UpgradePopup>("UpgradePopup.OnClickBack", &UpgradePopup::OnClickBack);
}

}  // namespace

// Registers the game's side without calling the engine's five register functions; a program that
// needs those types as well calls RegisterAllComponents instead.
void RegisterGameComponents() {
  // Kept in alphabetical order, which makes a missing or doubled line easy to see; the types of
  // the grouped screens are left to the calls at the end.
  engine::ComponentRegistry::Register<AmmoBox>("AmmoBox");
  engine::ComponentRegistry::Register<AssetsManager>("AssetsManager");
  engine::ComponentRegistry::Register<BoosterFreeze>("BoosterFreeze");
  engine::ComponentRegistry::Register<BoosterSlip>("BoosterSlip");
  engine::ComponentRegistry::Register<BoosterSniper>("BoosterSniper");
  engine::ComponentRegistry::Register<BoosterSort>("BoosterSort");
  engine::ComponentRegistry::Register<CannonSlot>("CannonSlot");
  engine::ComponentRegistry::Register<ColliderListener>("ColliderListener");
  engine::ComponentRegistry::Register<ConveyorBelt>("ConveyorBelt");
  engine::ComponentRegistry::Register<DataRemoteUser>("DataRemoteUser");
  engine::ComponentRegistry::Register<Dragon>("Dragon");
  engine::ComponentRegistry::Register<DragonLengthChecker>("DragonLengthChecker");
  engine::ComponentRegistry::Register<DragonNode>("DragonNode");
  engine::ComponentRegistry::Register<DragonTail>("DragonTail");
  // StartBuff gets no call name here: the item is started when its node is shot, not by an
  // authored call.
  engine::ComponentRegistry::Register<FireFasterBuff>("FireFasterBuff");
  engine::ComponentRegistry::Register<FpsMono>("FpsMono");
  engine::ComponentRegistry::Register<FreezeBox>("FreezeBox");
  engine::ComponentRegistry::Register<GameController>("GameController");
  engine::ComponentRegistry::Register<GameManager>("GameManager");
  engine::ComponentRegistry::Register<GameUI>("GameUI");
  engine::ComponentRegistry::Register<HomeUI>("HomeUI");
  engine::ComponentRegistry::Register<LevelAnalyticsHandler>("LevelAnalyticsHandler");
  engine::ComponentRegistry::Register<LevelController>("LevelController");
  engine::ComponentRegistry::Register<LevelDesign>("LevelDesign");
  engine::ComponentRegistry::Register<PathFinder>("PathFinder");
  engine::ComponentRegistry::Register<Princess>("Princess");
  engine::ComponentRegistry::Register<PrincessAnim>("PrincessAnim");
  engine::ComponentRegistry::Register<PrincessBuff>("PrincessBuff");
  engine::ComponentRegistry::Register<Projectile>("Projectile");
  engine::ComponentRegistry::Register<PushBackBuff>("PushBackBuff");
  engine::ComponentRegistry::Register<SFXManager>("SFXManager");
  engine::ComponentRegistry::Register<SlowBuff>("SlowBuff");
  engine::ComponentRegistry::Register<SwitchScene>("SwitchScene");
  engine::ComponentRegistry::Register<TargetDetection>("TargetDetection");
  engine::ComponentRegistry::Register<Tunnel>("Tunnel");
  engine::ComponentRegistry::Register<Tutorial>("Tutorial");
  engine::ComponentRegistry::Register<UIManager>("UIManager");
  engine::ComponentRegistry::Register<VFXManager>("VFXManager");
  engine::ComponentRegistry::Register<WorldSpaceButton>("WorldSpaceButton");
  // As with the reward screens, calls follow the types: each name in this block belongs to a
  // component registered above.
  engine::AuthoredCalls::Register<AmmoBox>("AmmoBox.OnClick", &AmmoBox::OnClick);
  // Of the four boosters above, only BoosterSlip has a call name here. It is the ending that is
  // exposed, so content can finish this booster by name.
  engine::AuthoredCalls::Register<BoosterSlip>("BoosterSlip.EndBooster", &BoosterSlip::EndBooster);
  engine::AuthoredCalls::Register<GameUI>("GameUI.ChangeSpeed", &GameUI::ChangeSpeed);
  engine::AuthoredCalls::Register<HomeUI>("HomeUI.OnClickChallenge", &HomeUI::OnClickChallenge);
  engine::AuthoredCalls::Register<HomeUI>("HomeUI.OnClickDailyReward", &HomeUI::OnClickDailyReward);
  engine::AuthoredCalls::Register<HomeUI>("HomeUI.OnClickPlay", &HomeUI::OnClickPlay);
  engine::AuthoredCalls::Register<HomeUI>("HomeUI.OnClickShop", &HomeUI::OnClickShop);
  engine::AuthoredCalls::Register<HomeUI>("HomeUI.OnClickUpgrade", &HomeUI::OnClickUpgrade);
  // Unlike the other HomeUI calls this one has no OnClick prefix; the string repeats the method's
  // name exactly, as it does in every call registered here.
  engine::AuthoredCalls::Register<HomeUI>("HomeUI.OnTestLevel", &HomeUI::OnTestLevel);
  engine::AuthoredCalls::Register<Tutorial>("Tutorial.OnClickPropBooster", &Tutorial::OnClickPropBooster);
  // From here on the work goes to other functions, so a screen type missing from the list above
  // may be registered in one of them.
  RegisterScreenComponents();
  // RegisterRewardScreens has internal linkage and this is its one call; without it the daily
  // reward, upgrade, pass and chest types would not be registered by this function.
  RegisterRewardScreens();
  RegisterLevelScreenComponents();
  RegisterEconomyScreenComponents();
  VelmoraSDK::RegisterSdkComponents();
  RegisterUmpComponents();
}

// The fuzzing host calls this while it is being built, so the names exist before the first
// template is instantiated.
void RegisterAllComponents() {
  engine::RegisterRenderComponents();
  engine::RegisterPhysicsComponents();
  engine::RegisterAnimComponents();
  engine::RegisterUIComponents();
  engine::RegisterAudioComponents();
  // The game comes last, after the engine types it builds on.
  RegisterGameComponents();
}
