/*
 * Ties the texts found in prefabs to C++ types and methods. ComponentRegistry takes a component
 * name with its class, and AuthoredCalls takes a "Type.Method" text with the member function that
 * an authored event runs. RegisterAllComponents is the full entry: layer names, the engine's
 * groups, then RegisterGameComponents, which adds the game's classes and hands on to the screen,
 * reward, level, economy, SDK and Ump groups. It has to run before the first prefab is read.
 */
#include "game/app/GameComponents.h"

#include "engine/anim/AnimComponents.h"
#include "engine/audio/AudioComponents.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/AuthoredCalls.h"
#include "engine/ui/UIComponents.h"
#include "game/core/ColliderListener.h"
#include "game/core/Configs/Layers.h"
#include "game/core/LevelAnalyticsHandler.h"
#include "game/core/LevelDesign.h"
#include "game/core/Manager/SFXManager.h"
#include "game/core/Manager/VFXManager.h"
#include "game/core/WorldSpaceButton.h"
#include "game/gameplay/AmmoBox.h"
#include "game/gameplay/Booster/BoosterFreeze.h"
#include "game/gameplay/Booster/BoosterSlip.h"
#include "game/gameplay/Booster/BoosterSniper.h"
#include "game/gameplay/Booster/BoosterSort.h"
#include "game/gameplay/BuffDragon/FireFasterBuff.h"
#include "game/gameplay/BuffDragon/PushBackBuff.h"
#include "game/gameplay/BuffDragon/SlowBuff.h"
#include "game/gameplay/CannonSlot.h"
#include "game/gameplay/ConveyorBelt.h"
#include "game/gameplay/DataRemoteUser.h"
#include "game/gameplay/Dragon.h"
#include "game/gameplay/DragonLengthChecker.h"
#include "game/gameplay/DragonNode.h"
#include "game/gameplay/DragonTail.h"
#include "game/gameplay/FreezeBox.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/Manager/AssetsManager.h"
#include "game/gameplay/Manager/GameManager.h"
#include "game/gameplay/PathFinder.h"
#include "game/gameplay/Princess.h"
#include "game/gameplay/PrincessBuff.h"
#include "game/gameplay/Projectile.h"
#include "game/gameplay/TargetDetection.h"
#include "game/gameplay/Tunnel.h"
#include "game/ui/EconomyScreenComponents.h"
#include "game/ui/LevelScreenComponents.h"
#include "game/ui/Manager/GameUI.h"
#include "game/ui/Manager/HomeUI.h"
#include "game/ui/Manager/UIManager.h"
#include "game/ui/ScreenComponents.h"
#include "game/ui/Tutorial.h"
#include "game/ui/UIElement/ButtonPrincessPass.h"
#include "game/ui/UIElement/ContentPrincensPass.h"
#include "game/ui/UIElement/DailyRewardItem.h"
#include "game/ui/UIElement/FpsMono.h"
#include "game/ui/UIElement/ItemPrincessPass.h"
#include "game/ui/UIElement/ItemReward.h"
#include "game/ui/UIElement/PrincessAnim.h"
#include "game/ui/UIElement/SwitchScene.h"
#include "game/ui/UIElement/UpgradeItem.h"
#include "sdk/SdkComponents.h"
#include "ump/UmpComponents.h"

namespace {

// The widgets of the daily reward, upgrades, the pass and its chests; their popups register themselves.
void RegisterRewardScreens() {
  using engine::AuthoredCalls;
  using engine::ComponentRegistry;
  // The text is the key that prefabs are written with, and the template argument is the class. The
  // two are separate, so a class can be renamed in C++ while its text stays; changing the text
  // means changing the prefabs that use it as well.
  ComponentRegistry::Register<ButtonPrincessPass>("ButtonPrincessPass");
  // The spelling is part of the key, so altering it on one side only would leave the other without
  // a match.
  ComponentRegistry::Register<ContentPrincensPass>("ContentPrincensPass");
  ComponentRegistry::Register<DailyRewardItem>("DailyRewardItem");
  ComponentRegistry::Register<ItemPrincessPass>("ItemPrincessPass");
  ComponentRegistry::Register<ItemReward>("ItemReward");
  ComponentRegistry::Register<UpgradeItem>("UpgradeItem");
  // Registering a type does not expose its methods. Each method that authored data may name needs
  // an entry of its own, with the exact text used there; ItemReward, for one, is registered as a
  // component but has no call here.
  AuthoredCalls::Register<ButtonPrincessPass>("ButtonPrincessPass.OnClickPrincessPass",
                                              &ButtonPrincessPass::OnClickPrincessPass);
  AuthoredCalls::Register<ItemPrincessPass>("ItemPrincessPass.OnClickReceive", &ItemPrincessPass::OnClickReceive);
  AuthoredCalls::Register<UpgradeItem>("UpgradeItem.OnClickUnlock", &UpgradeItem::OnClickUnlock);
}

}  // namespace

// Covers the game's side alone: layer names and the engine's components are not set up here, so a
// caller that loads whole prefabs wants RegisterAllComponents. A new component needs its include
// and an entry in this list, or in one of the groups called at the end.
void RegisterGameComponents() {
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
  engine::ComponentRegistry::Register<FireFasterBuff>("FireFasterBuff");
  engine::ComponentRegistry::Register<FpsMono>("FpsMono");
  engine::ComponentRegistry::Register<FreezeBox>("FreezeBox");
  engine::ComponentRegistry::Register<GameController>("GameController");
  engine::ComponentRegistry::Register<GameManager>("GameManager");
  engine::ComponentRegistry::Register<GameUI>("GameUI");
  engine::ComponentRegistry::Register<HomeUI>("HomeUI");
  engine::ComponentRegistry::Register<LevelAnalyticsHandler>("LevelAnalyticsHandler");
  engine::ComponentRegistry::Register<LevelController>("LevelController");
  // An editing tool that play does not call, registered so that a prefab carrying one can still
  // name it.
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
  // This is the text a ColliderListener's "OnClick" field can name: with target "@box" and call
  // "AmmoBox.OnClick", a press on the collider ends up running AmmoBox::OnClick on that box.
  engine::AuthoredCalls::Register<AmmoBox>("AmmoBox.OnClick", &AmmoBox::OnClick);
  engine::AuthoredCalls::Register<BoosterSlip>("BoosterSlip.EndBooster", &BoosterSlip::EndBooster);
  engine::AuthoredCalls::Register<GameUI>("GameUI.ChangeSpeed", &GameUI::ChangeSpeed);
  // The class prefix keeps calls apart when two classes have a method of the same name.
  engine::AuthoredCalls::Register<HomeUI>("HomeUI.OnClickChallenge", &HomeUI::OnClickChallenge);
  engine::AuthoredCalls::Register<HomeUI>("HomeUI.OnClickDailyReward", &HomeUI::OnClickDailyReward);
  engine::AuthoredCalls::Register<HomeUI>("HomeUI.OnClickPlay", &HomeUI::OnClickPlay);
  engine::AuthoredCalls::Register<HomeUI>("HomeUI.OnClickShop", &HomeUI::OnClickShop);
  engine::AuthoredCalls::Register<HomeUI>("HomeUI.OnClickUpgrade", &HomeUI::OnClickUpgrade);
  engine::AuthoredCalls::Register<HomeUI>("HomeUI.OnTestLevel", &HomeUI::OnTestLevel);
  engine::AuthoredCalls::Register<Tutorial>("Tutorial.OnClickPropBooster", &Tutorial::OnClickPropBooster);
  RegisterScreenComponents();
  // Local to this source file, unlike the neighbouring groups, which come from headers, so this
  // call is the only way its widgets get registered.
  RegisterRewardScreens();
  RegisterLevelScreenComponents();
  RegisterEconomyScreenComponents();
  // The SDK's components belong to the game's set, so callers do not register them separately.
  VelmoraSDK::RegisterSdkComponents();
  RegisterUmpComponents();
}

// Player and tests share this one list, so a component group added here reaches both. A group
// registered elsewhere, say only in the player's start-up, would make the same prefab read
// differently under test.
void RegisterAllComponents() {
  // Prefabs name their layers, so the names come before anything reads one.
  Configs::InstallLayers();
  engine::RegisterRenderComponents();
  engine::RegisterPhysicsComponents();
  engine::RegisterAnimComponents();
  engine::RegisterUIComponents();
  engine::RegisterAudioComponents();
  RegisterGameComponents();
}
