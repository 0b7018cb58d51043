#pragma once
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/EventSystem.h"

namespace engine {

// Presses over a UI raycast target (a button, a popup's mask) go to the UI only: the physics world
// then skips its collider presses. Header-only, so engine_ui itself needs no link to
// engine_physics; call it once per engine, e.g. InstallUIPressFilter(PhysicsWorld::Get()).
inline void InstallUIPressFilter(PhysicsWorld& world) {
  world.SetPointerOverUIQuery([] { return EventSystem::IsPointerOverUI(); });
}

}  // namespace engine
