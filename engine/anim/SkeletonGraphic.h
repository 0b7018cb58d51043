#pragma once
#include "engine/anim/SkeletonComponent.h"

#include <functional>
#include <memory>

namespace engine {

// A UI element's animated skeleton (see SkeletonComponent). How it draws is up to the UI module,
// which installs a visual factory; until then it draws like SkeletonAnimation, with a child sprite.
class SkeletonGraphic final : public SkeletonComponent {
 public:
  using VisualFactory = std::function<std::unique_ptr<SkeletonVisual>(SkeletonGraphic&)>;
  // Process-wide; an empty factory restores the sprite visual. Affects graphics woken afterwards.
  static void SetVisualFactory(VisualFactory factory);

 protected:
  std::unique_ptr<SkeletonVisual> MakeVisual() override;
};

}  // namespace engine
