#pragma once

namespace engine {

// Registers "SpriteRenderer" and "Camera" with the component registry for prefabs.
void RegisterRenderComponents();

}  // namespace engine
