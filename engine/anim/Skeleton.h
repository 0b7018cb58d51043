#pragma once
#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonPose.h"
#include "engine/math/Color.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class AnimationState;

// The posed instance of a skeleton data set: its skin, tint and flip, and the pose the animation
// state gives it.
class Skeleton {
 public:
  explicit Skeleton(std::shared_ptr<const SkeletonData> data = nullptr);

  void SetData(std::shared_ptr<const SkeletonData> data);
  const std::shared_ptr<const SkeletonData>& Data() const { return data_; }

  // Unknown skin: a warning and no change.
  void SetSkin(std::string_view name);
  const std::string& Skin() const { return skin_; }
  // Back to the setup pose (no motion) until the next Apply.
  void SetSlotsToSetupPose();

  Color GetColor() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  // Negative flips the drawing on that axis.
  float ScaleX() const { return scaleX_; }
  void SetScaleX(float scale) { scaleX_ = scale; }
  float ScaleY() const { return scaleY_; }
  void SetScaleY(float scale) { scaleY_ = scale; }

  // Poses from the state's current entries: track 0 first, higher tracks layered over it.
  void Apply(const AnimationState& state);
  const SkeletonPose& Pose() const { return pose_; }

 private:
  SkeletonPose SetupPose() const;
  void SetupPoseInto(SkeletonPose& pose) const;

  std::shared_ptr<const SkeletonData> data_;
  std::string skin_;
  Color color_ = Color::White();
  float scaleX_ = 1.f;
  float scaleY_ = 1.f;
  SkeletonPose pose_;
};

}  // namespace engine
