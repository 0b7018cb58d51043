#pragma once
#include "engine/anim/SkeletonVisual.h"
#include "engine/core/Ref.h"

#include <optional>
#include <string>

namespace engine {

class GameObject;
class SpriteRenderer;
class Transform;

// Draws the pose with a SpriteRenderer on a child object named "SkeletonVisual" (added as the last
// child of the owner, on the owner's layer), moved, scaled and turned by the pose so the owner's
// own transform is left alone.
class SpriteSkeletonVisual final : public SkeletonVisual {
 public:
  static constexpr const char* kChildName = "SkeletonVisual";

  explicit SpriteSkeletonVisual(Transform& owner);
  ~SpriteSkeletonVisual() override = default;

  void Apply(const SkeletonPose& pose) override;
  void SetSorting(const std::string& sortingLayer, int sortingOrder) override;
  void Release() override;

 private:
  Ref<GameObject> child_;
  Ref<SpriteRenderer> renderer_;
  std::optional<SkeletonPose> applied_;
};

}  // namespace engine
