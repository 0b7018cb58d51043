#include "GameComponents.h"

#include "Manager/AssetsManager.h"
#include "Manager/GameManager.h"
#include "Manager/SFXManager.h"
#include "Manager/UIManager.h"
#include "UI/UIElement/FpsMono.h"
#include "UI/UIElement/SwitchScene.h"
#include "engine/content/ComponentRegistry.h"

void RegisterGameComponents() {
  engine::ComponentRegistry::Register<AssetsManager>("AssetsManager");
  engine::ComponentRegistry::Register<FpsMono>("FpsMono");
  engine::ComponentRegistry::Register<GameManager>("GameManager");
  engine::ComponentRegistry::Register<SFXManager>("SFXManager");
  engine::ComponentRegistry::Register<SwitchScene>("SwitchScene");
  engine::ComponentRegistry::Register<UIManager>("UIManager");
}
