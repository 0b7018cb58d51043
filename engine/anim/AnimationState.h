#pragma once
#include "engine/anim/SkeletonData.h"
#include "engine/anim/TrackEntry.h"
#include "engine/core/Event.h"

#include <deque>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

// Tracks of animations over one skeleton data set. Each track has a current entry and a queue.
// Time moves only through Update (the skeleton components call it with the scaled frame time).
// Completion events are raised after the whole update, so handlers may set or clear animations.
class AnimationState {
 public:
  static constexpr int kMaxTracks = 16;

  explicit AnimationState(std::shared_ptr<const SkeletonData> data = nullptr);
  ~AnimationState();
  AnimationState(const AnimationState&) = delete;
  AnimationState& operator=(const AnimationState&) = delete;

  // Replaces the data; every track is cleared.
  void SetData(std::shared_ptr<const SkeletonData> data);
  const std::shared_ptr<const SkeletonData>& Data() const { return data_; }

  // Plays `name` on the track now, replacing the current entry (which never completes) and
  // dropping the queue. Unknown name or bad track: a warning and no change; null.
  TrackEntry* SetAnimation(int track, std::string_view name, bool loop);
  // Queues `name` after the last entry of the track. delay > 0: seconds of the previous entry's
  // track time after which it starts; delay <= 0: when the previous entry ends its current cycle
  // (a one-shot: its end), plus delay. An empty track starts it now. Unknown name: as above.
  TrackEntry* AddAnimation(int track, std::string_view name, bool loop, float delay);
  // The playing entry of the track; null when none. Valid within the current call.
  TrackEntry* GetCurrent(int track) const;
  void ClearTrack(int track);
  void ClearTracks();

  float TimeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale; }

  void Update(float delta);

  // Raised for every entry's Complete, after the entry's own event.
  Event<TrackEntry*> Complete;

 private:
  struct Track {
    std::shared_ptr<TrackEntry> current;
    std::deque<std::shared_ptr<TrackEntry>> queue;
  };
  using Entries = std::vector<std::shared_ptr<TrackEntry>>;

  std::shared_ptr<TrackEntry> MakeEntry(int track, std::string_view name, bool loop, const char* call);
  // Keeps an entry nobody else holds for the next MakeEntry (a cannon restarts its shot on every
  // fire; steady play must not allocate).
  void Recycle(std::shared_ptr<TrackEntry>& entry);
  // Moves the entry's time; returns the cycles it completed.
  static int Advance(TrackEntry& entry, float delta);
  static void AdvanceTrack(Track& track, float delta, Entries& completed);

  std::shared_ptr<const SkeletonData> data_;
  std::vector<Track> tracks_;
  Entries completed_;  // Update's, kept for its storage
  Entries spare_;      // taken back by Recycle
  float timeScale_ = 1.f;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace engine
