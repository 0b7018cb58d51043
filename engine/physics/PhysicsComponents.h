#pragma once

namespace engine {

// Registers "BoxCollider2D" and "CircleCollider2D" with the component registry for prefabs.
void RegisterPhysicsComponents();

}  // namespace engine
