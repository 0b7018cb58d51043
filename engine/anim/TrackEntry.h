#pragma once
#include "engine/anim/SkeletonData.h"
#include "engine/core/Event.h"

#include <memory>
#include <string>

namespace engine {

// One animation playing, or queued, on a track of an AnimationState. Owned by the state: a pointer
// is valid until the entry is replaced, cleared or the state goes away, so don't keep it across
// frames; hook Complete instead.
class TrackEntry {
 public:
  const std::string& AnimationName() const { return animation_->name; }
  int TrackIndex() const { return track_; }
  bool Loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  // Seconds played since the entry started, after time scales.
  float TrackTime() const { return trackTime_; }
  void SetTrackTime(float time) { trackTime_ = time; }
  // Where in its cycle the animation stands: 0..Duration(); a one-shot holds Duration() once done.
  float AnimationTime() const;
  // The animation's authored length in seconds.
  float Duration() const { return animation_->duration; }
  float TimeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale; }
  // For a queued entry: the previous entry's track time at which this one starts.
  float Delay() const { return delay_; }
  // Cycles completed so far.
  int CompletedCycles() const { return completions_; }

  // Raised at the end of every cycle (once for a one-shot). Never for an entry replaced before.
  Event<TrackEntry*> Complete;

  const SkeletonData::Animation& Animation() const { return *animation_; }

 private:
  friend class AnimationState;
  TrackEntry(std::shared_ptr<const SkeletonData> data, const SkeletonData::Animation* animation, int track, bool loop)
      : data_(std::move(data)), animation_(animation), track_(track), loop_(loop) {}
  // As if made anew, for an entry the state takes back instead of freeing.
  void Restart(const std::shared_ptr<const SkeletonData>& data, const SkeletonData::Animation* animation, int track,
               bool loop) {
    data_ = data;
    animation_ = animation;
    track_ = track;
    loop_ = loop;
    trackTime_ = 0.f;
    timeScale_ = 1.f;
    delay_ = 0.f;
    completions_ = 0;
    if (!Complete.Empty()) Complete.Clear();
  }

  std::shared_ptr<const SkeletonData> data_;  // keeps `animation_` alive
  const SkeletonData::Animation* animation_;
  int track_;
  bool loop_;
  float trackTime_ = 0.f;
  float timeScale_ = 1.f;
  float delay_ = 0.f;
  int completions_ = 0;
};

}  // namespace engine
