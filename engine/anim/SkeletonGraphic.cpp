/*
 * Holds one shared visual factory and asks it, or SpriteSkeletonVisual when it is empty, for a
 * graphic's visual.
 */
#include "engine/anim/SkeletonGraphic.h"

#include "engine/anim/SpriteSkeletonVisual.h"

namespace engine {
namespace {
// Local static, so it exists even when used during static initialisation.
SkeletonGraphic::VisualFactory& Factory() {
  static SkeletonGraphic::VisualFactory factory;
  return factory;
}
}  // namespace

void SkeletonGraphic::SetVisualFactory(VisualFactory factory) { Factory() = std::move(factory); }

std::unique_ptr<SkeletonVisual> SkeletonGraphic::MakeVisual() {
  if (Factory()) return Factory()(*this);
  return std::make_unique<SpriteSkeletonVisual>(*transform());
}

}  // namespace engine
