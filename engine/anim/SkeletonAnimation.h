#pragma once
#include "engine/anim/SkeletonComponent.h"

namespace engine {

// A world object's animated skeleton (see SkeletonComponent), drawn by a child sprite renderer.
class SkeletonAnimation final : public SkeletonComponent {
 protected:
  std::unique_ptr<SkeletonVisual> MakeVisual() override;
};

}  // namespace engine
