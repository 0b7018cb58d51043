/*
 * Supplies the world visual, a SpriteSkeletonVisual built on the component's own transform.
 */
#include "engine/anim/SkeletonAnimation.h"

#include "engine/anim/SpriteSkeletonVisual.h"

namespace engine {

std::unique_ptr<SkeletonVisual> SkeletonAnimation::MakeVisual() {
  return std::make_unique<SpriteSkeletonVisual>(*transform());
}

}  // namespace engine
