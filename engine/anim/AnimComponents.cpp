/*
 * Makes three animation components creatable by name; the strings are the keys prefabs use, so
 * changing one breaks the prefabs that hold it.
 */
#include "engine/anim/AnimComponents.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/content/ComponentRegistry.h"

namespace engine {

void RegisterAnimComponents() {
  ComponentRegistry::Register<SkeletonAnimation>("SkeletonAnimation");
  ComponentRegistry::Register<SkeletonGraphic>("SkeletonGraphic");
  ComponentRegistry::Register<ParticleSystem>("ParticleSystem");
}

}  // namespace engine
