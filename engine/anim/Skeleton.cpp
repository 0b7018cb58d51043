/*
 * Builds a pose from scratch on each Apply: first the setup pose with skin, tint and flip, then
 * each track's sprite and motion in ascending order. Setters for skin, colour and scale only store
 * their value, which shows at the next Apply or SetSlotsToSetupPose.
 */
#include "engine/anim/Skeleton.h"

#include "engine/anim/AnimationState.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"

#include <cmath>

namespace engine {
namespace {

// Layers one entry's motion onto the pose.
void AddMotion(SkeletonPose& pose, const TrackEntry& entry) {
  const SkeletonData::Animation& a = entry.Animation();
  const float d = entry.Duration();
  // u runs from 0 to 1 over the animation. A zero duration counts as already at its end, which
  // also avoids dividing by zero.
  const float u = d > 0.f ? entry.AnimationTime() / d : 1.f;
  const float wave = std::sin(2.f * Mathf::PI * a.cycles * u);
  switch (a.motion) {
    case SkeletonData::Motion::None: break;
    case SkeletonData::Motion::Bob: pose.offset.y += a.amplitude * wave; break;
    case SkeletonData::Motion::Sway: pose.rotation += a.amplitude * wave; break;
    case SkeletonData::Motion::Pulse: {
      // Pulse only grows from the current scale when the amplitude is positive: with amplitude 0.2
      // and one cycle, s is 1 at u = 0, 1.2 at u = 0.5 and 1 again at u = 1.
      const float s = 1.f + a.amplitude * (1.f - std::cos(2.f * Mathf::PI * a.cycles * u)) * 0.5f;
      pose.scale = pose.scale * s;
      break;
    }
    case SkeletonData::Motion::Spin: pose.rotation -= 360.f * a.amplitude * u; break;
    // The swing shrinks as u nears 1, so the shake settles back on the setup offset.
    case SkeletonData::Motion::Shake: pose.offset.x += a.amplitude * wave * (1.f - u); break;
    case SkeletonData::Motion::Fade: pose.color.a *= Mathf::Clamp01(1.f - a.amplitude * u); break;
  }
  if (a.color) pose.color = pose.color * *a.color;
}

}  // namespace

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) { SetData(std::move(data)); }

// The skin returns to the new data's default, since the old name may not exist there; tint and
// flip are kept.
void Skeleton::SetData(std::shared_ptr<const SkeletonData> data) {
  data_ = std::move(data);
  skin_ = data_ ? data_->DefaultSkin() : std::string();
  pose_ = SetupPose();
}

void Skeleton::SetSkin(std::string_view name) {
  if (!data_ || !data_->HasSkin(name)) {
    Log::Warningf("Skin not found: {} ({})", name, data_ ? data_->Source() : "no skeleton data");
    return;
  }
  skin_ = std::string(name);
}

void Skeleton::SetSlotsToSetupPose() { pose_ = SetupPose(); }

SkeletonPose Skeleton::SetupPose() const {
  SkeletonPose pose;
  SetupPoseInto(pose);
  return pose;
}

// Assigns in place, so a pose shown every frame reuses its sprite name's storage.
void Skeleton::SetupPoseInto(SkeletonPose& pose) const {
  pose.offset = {};
  pose.scale = {1, 1};
  pose.rotation = 0.f;
  pose.color = Color::White();
  // Without data the pose stays neutral, with neither tint nor flip applied.
  if (!data_) {
    pose.sprite.clear();
    return;
  }
  pose.sprite = data_->SpriteFor(skin_, nullptr);
  pose.offset = data_->SetupOffset();
  pose.scale = {data_->SetupScale().x * scaleX_, data_->SetupScale().y * scaleY_};
  pose.color = color_;
}

void Skeleton::Apply(const AnimationState& state) {
  // Starting over from the setup pose keeps the relative changes in AddMotion from piling up frame
  // after frame.
  SetupPoseInto(pose_);
  if (!data_) return;
  for (int track = 0; track < AnimationState::kMaxTracks; ++track) {
    const TrackEntry* entry = state.GetCurrent(track);
    if (!entry) continue;
    const std::string& sprite = data_->SpriteFor(skin_, &entry->Animation());
    // An empty name leaves the sprite chosen so far in place.
    if (!sprite.empty()) pose_.sprite = sprite;
    AddMotion(pose_, *entry);
  }
}

}  // namespace engine
