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
#include "UI/ScreenComponents.h"
#include "UI/Tutorial.h"
#include "UI/UIElement/FpsMono.h"
#include "UI/UIElement/PrincessAnim.h"
#include "UI/UIElement/SwitchScene.h"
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
  engine::AuthoredCalls::Register<AmmoBox>("AmmoBox.OnClick", &AmmoBox::OnClick);
  engine::AuthoredCalls::Register<BoosterSlip>("BoosterSlip.EndBooster", &BoosterSlip::EndBooster);
  engine::AuthoredCalls::Register<GameUI>("GameUI.ChangeSpeed", &GameUI::ChangeSpeed);
  engine::AuthoredCalls::Register<HomeUI>("HomeUI.OnClickPlay", &HomeUI::OnClickPlay);
  engine::AuthoredCalls::Register<HomeUI>("HomeUI.OnTestLevel", &HomeUI::OnTestLevel);
  engine::AuthoredCalls::Register<Tutorial>("Tutorial.OnClickPropBooster", &Tutorial::OnClickPropBooster);
  RegisterScreenComponents();
  VelmoraSDK::RegisterSdkComponents();
  RegisterUmpComponents();
}

void RegisterAllComponents() {
  engine::RegisterRenderComponents();
  engine::RegisterPhysicsComponents();
  engine::RegisterAnimComponents();
  engine::RegisterUIComponents();
  engine::RegisterAudioComponents();
  RegisterGameComponents();
}
