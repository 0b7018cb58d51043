/*
 * Sets up a world in one call, in order: component types and game hooks, local services, audio,
 * presses on colliders, then the scenes. The windowed flag decides whether a screen presenter is
 * installed and whether audio uses a device, so the same path serves runs with and without a
 * window.
 */
#include "game/app/GameBootstrap.h"

#include "engine/anim/AnimComponents.h"
#include "engine/app/CanvasScreenPresenter.h"
#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/PrefabScene.h"
#include "engine/content/Resources.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderComponents.h"
#include "engine/services/Services.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIComponents.h"
#include "engine/ui/UIPressFilter.h"
#include "game/app/GameComponents.h"
#include "game/app/GameplayHooks.h"
#include "game/core/Configs/Scenes.h"
#include "game/ui/AdsScreenHooks.h"
#include "game/ui/Popups/DailyRewardPopup.h"
#include "game/ui/Popups/PopupTable.h"

#include <memory>
#include <string>

void InstallGame(const std::string& dataDir, bool windowed) {
  // Scene prefabs name their components by text, so the types are registered before any scene is.
  RegisterAllComponents();
  InstallGameplayHooks();
  InstallAdsScreenHooks();

  // Offline, the stand-in serves the game's own remote document unless the data folder has one.
  engine::Services::InstallLocal(dataDir, engine::Resources::Root() / "server" / "remote_config.json");
  if (windowed) engine::Services::Install(std::make_unique<engine::CanvasScreenPresenter>());
  engine::AudioSystem::SetUseDevice(windowed);

  // Presses on board colliders: not through popups, and in the world camera's space.
  engine::PhysicsWorld& physics = engine::PhysicsWorld::Get();
  engine::InstallUIPressFilter(physics);
  physics.SetScreenToWorld([](engine::Vector2 screen) {
    engine::Camera* camera = engine::Camera::Main();
    // The camera is looked up on every call, so a scene change needs no new callback. Without a
    // camera the point stays in screen units: (300, 500) comes back as (300, 500).
    if (!camera) return screen;
    engine::Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    // Presses are tested in two dimensions, so the depth is dropped.
    return engine::Vector2{world.x, world.y};
  });

  using Scene = Configs::SCENE_INDEX;
  engine::RegisterPrefabScene(static_cast<int>(Scene::LOAD), "LOAD", "scenes/LOAD");
  // HOME opens the daily reward by itself when one is due.
  engine::RegisterPrefabScene(static_cast<int>(Scene::HOME), "HOME", "scenes/HOME",
                              {std::string("Resources/") + DailyRewardPopup::REGISTRATION.Resource()});
  engine::RegisterPrefabScene(static_cast<int>(Scene::GAMEPLAY), "GAMEPLAY", "scenes/GAMEPLAY");
  engine::Text::WarmUp();
}
