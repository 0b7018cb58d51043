#include "GameComponents.h"

#include "Manager/AssetsManager.h"
#include "Manager/GameManager.h"
#include "Manager/SFXManager.h"
#include "Manager/UIManager.h"
#include "UI/UIElement/FpsMono.h"
#include "UI/UIElement/SwitchScene.h"
#include "Utils/LevelAnalyticsHandler.h"
#include "engine/content/ComponentRegistry.h"
#include "sdk/SdkComponents.h"

void RegisterGameComponents() {
  engine::ComponentRegistry::Register<AssetsManager>("AssetsManager");
  engine::ComponentRegistry::Register<FpsMono>("FpsMono");
  engine::ComponentRegistry::Register<GameManager>("GameManager");
  engine::ComponentRegistry::Register<LevelAnalyticsHandler>("LevelAnalyticsHandler");
  engine::ComponentRegistry::Register<SFXManager>("SFXManager");
  engine::ComponentRegistry::Register<SwitchScene>("SwitchScene");
  engine::ComponentRegistry::Register<UIManager>("UIManager");
  VelmoraSDK::RegisterSdkComponents();
}
