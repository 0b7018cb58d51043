/*
 * Connects an animation state, a skeleton and a visual to the component's life cycle. Update
 * advances time, and LateUpdate applies the state to the skeleton and hands the pose to the
 * visual. The visual exists only from Awake to OnDestroy, so the code outside that span checks for
 * it.
 */
#include "engine/anim/SkeletonComponent.h"

#include "engine/content/PrefabContext.h"
#include "engine/core/Time.h"

namespace engine {

SkeletonComponent::SkeletonComponent() = default;

// Covers a component destroyed without OnDestroy; after OnDestroy the pointer is null, so Release
// is not called twice.
SkeletonComponent::~SkeletonComponent() {
  if (visual_) visual_->Release();
}

void SkeletonComponent::SetSkeletonDataName(std::string_view name) { SetSkeletonData(SkeletonData::Load(name)); }

void SkeletonComponent::SetSkeletonData(std::shared_ptr<const SkeletonData> data) {
  // The state gets a copy first because the next line moves the pointer away. Both must hold the
  // same data, as the skeleton looks up sprites for the state's entries.
  state_.SetData(data);
  skeleton_.SetData(std::move(data));
}

std::string SkeletonComponent::AnimationName() const {
  const TrackEntry* entry = state_.GetCurrent(0);
  return entry ? entry->AnimationName() : std::string();
}

void SkeletonComponent::SetAnimationName(std::string_view name) {
  if (name.empty()) {
    state_.ClearTrack(0);
    return;
  }
  state_.SetAnimation(0, name, loop_);
}

// Before Awake the value is only stored; Awake passes it to the new visual.
void SkeletonComponent::SetSortingLayerName(std::string name) {
  sortingLayer_ = std::move(name);
  if (visual_) visual_->SetSorting(sortingLayer_, sortingOrder_);
}

void SkeletonComponent::SetSortingOrder(int order) {
  sortingOrder_ = order;
  if (visual_) visual_->SetSorting(sortingLayer_, sortingOrder_);
}

void SkeletonComponent::Deserialize(const Json& fields, PrefabContext& context) {
  // Data comes before the skin: SetSkin checks the name against the loaded skins, and loading data
  // resets the skin to its default.
  if (std::string name; context.Read(fields, "skeletonData", name)) SetSkeletonDataName(name);
  if (std::string skin; context.Read(fields, "initialSkin", skin) && !skin.empty()) skeleton_.SetSkin(skin);
  context.Read(fields, "animationName", startingAnimation_);
  context.Read(fields, "loop", loop_);
  context.Read(fields, "timeScale", timeScale_);
  if (Color c; context.Read(fields, "color", c)) skeleton_.SetColor(c);
  if (bool flip = false; context.Read(fields, "flipX", flip)) skeleton_.SetScaleX(flip ? -1.f : 1.f);
  if (bool flip = false; context.Read(fields, "flipY", flip)) skeleton_.SetScaleY(flip ? -1.f : 1.f);
  context.Read(fields, "sortingLayer", sortingLayer_);
  context.Read(fields, "sortingOrder", sortingOrder_);
}

void SkeletonComponent::Awake() {
  visual_ = MakeVisual();
  if (visual_) visual_->SetSorting(sortingLayer_, sortingOrder_);
  // An animation already started on track 0 before Awake wins over the configured one.
  if (!startingAnimation_.empty() && !state_.GetCurrent(0)) state_.SetAnimation(0, startingAnimation_, loop_);
  // Posing here gives the visual a pose before the first LateUpdate.
  ShowPose();
}

void SkeletonComponent::Update() { state_.Update(Time::DeltaTime() * timeScale_); }

void SkeletonComponent::LateUpdate() { ShowPose(); }

void SkeletonComponent::OnDestroy() {
  if (visual_) visual_->Release();
  visual_.reset();
}

void SkeletonComponent::ShowPose() {
  skeleton_.Apply(state_);
  if (visual_) visual_->Apply(skeleton_.Pose());
}

}  // namespace engine
