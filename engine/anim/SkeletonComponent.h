#pragma once
#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonVisual.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

// What SkeletonAnimation (world) and SkeletonGraphic (UI) share: skeleton data, a skeleton, an
// animation state advanced by the scaled frame time in Update (so nothing moves while the object
// is inactive), and a visual that shows the pose after every Update (in LateUpdate).
class SkeletonComponent : public Component {
 public:
  SkeletonComponent();
  ~SkeletonComponent() override;

  AnimationState& GetAnimationState() { return state_; }
  Skeleton& GetSkeleton() { return skeleton_; }

  // assets/anim/<name>.json (see SkeletonData.h); replaces the data and clears the tracks.
  void SetSkeletonDataName(std::string_view name);
  void SetSkeletonData(std::shared_ptr<const SkeletonData> data);
  const std::shared_ptr<const SkeletonData>& GetSkeletonData() const { return state_.Data(); }

  // The animation on track 0, "" when none. Setting it plays it there now, looping when Loop().
  std::string AnimationName() const;
  void SetAnimationName(std::string_view name);
  bool Loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  // The component's own speed, applied on top of the state's TimeScale.
  float TimeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale; }

  void SetSortingLayerName(std::string name);
  const std::string& SortingLayerName() const { return sortingLayer_; }
  void SetSortingOrder(int order);
  int SortingOrder() const { return sortingOrder_; }

  // Fields: "skeletonData" (name under assets/anim), "initialSkin", "animationName", "loop",
  // "timeScale", "color", "flipX", "flipY", "sortingLayer", "sortingOrder".
  void Deserialize(const Json& fields, PrefabContext& context);

  void Awake() final;
  void Update() final;
  void LateUpdate() final;
  void OnDestroy() final;

 protected:
  virtual std::unique_ptr<SkeletonVisual> MakeVisual() = 0;

 private:
  void ShowPose();

  AnimationState state_;
  Skeleton skeleton_;
  std::unique_ptr<SkeletonVisual> visual_;
  std::string startingAnimation_;
  bool loop_ = false;
  float timeScale_ = 1.f;
  std::string sortingLayer_ = "Default";
  int sortingOrder_ = 0;
};

}  // namespace engine
