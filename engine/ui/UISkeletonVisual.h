#pragma once
#include "engine/anim/SkeletonVisual.h"
#include "engine/core/Ref.h"

#include <optional>
#include <string>

namespace engine {

class GameObject;
class RectTransform;
class Transform;
class UIImage;

// Draws a UI skeleton's pose inside its canvas: an image on a child object named "SkeletonVisual",
// sized to the sprite and moved, scaled and turned by the pose. Pose offsets are skeleton units,
// CANVAS_UNITS_PER_UNIT canvas units each.
class UISkeletonVisual final : public SkeletonVisual {
 public:
  static constexpr const char* kChildName = "SkeletonVisual";
  static constexpr float CANVAS_UNITS_PER_UNIT = 100.f;

  explicit UISkeletonVisual(Transform& owner);
  ~UISkeletonVisual() override = default;

  void Apply(const SkeletonPose& pose) override;
  // Canvas order is the hierarchy's: sorting names a world renderer's draw order only.
  void SetSorting(const std::string& sortingLayer, int sortingOrder) override;
  void Release() override;

  // Makes every SkeletonGraphic woken from now on draw with this visual.
  static void Install();

 private:
  Ref<GameObject> child_;
  Ref<UIImage> image_;
  std::optional<SkeletonPose> applied_;
};

}  // namespace engine
