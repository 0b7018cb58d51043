#pragma once

namespace engine {

// Registers "SkeletonAnimation", "SkeletonGraphic" and "ParticleSystem" with the component
// registry for prefabs.
void RegisterAnimComponents();

}  // namespace engine
