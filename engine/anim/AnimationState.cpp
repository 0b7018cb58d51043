/*
 * Plays named skeleton animations on numbered tracks, each with a current entry and a queue of
 * entries to follow. SetAnimation and AddAnimation get their entries from MakeEntry; Update moves
 * every track forward, collects the completions and only then calls handlers. Entries that
 * SetAnimation displaces may be reused through Recycle, so a returned TrackEntry pointer must not
 * be kept once its entry has left the track.
 */
#include "engine/anim/AnimationState.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// A huge step (a stalled frame) on a short loop must not flood handlers.
constexpr int kMaxCompletionsPerUpdate = 64;
}  // namespace

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}
AnimationState::~AnimationState() = default;

void AnimationState::SetData(std::shared_ptr<const SkeletonData> data) {
  data_ = std::move(data);
  // The entries were built from the old skeleton's animations, so none may play on.
  ClearTracks();
}

// Returns null, with a warning, for a bad track or unknown name, before anything changes: a failed
// call leaves what is playing alone. It may grow tracks_, so callers take their Track reference
// only afterwards.
std::shared_ptr<TrackEntry> AnimationState::MakeEntry(int track, std::string_view name, bool loop, const char* call) {
  if (track < 0 || track >= kMaxTracks) {
    Log::Warningf("{}: track {} is out of range", call, track);
    return nullptr;
  }
  const SkeletonData::Animation* animation = data_ ? data_->FindAnimation(name) : nullptr;
  if (!animation) {
    Log::Warningf("Animation not found: {} ({})", name, data_ ? data_->Source() : "no skeleton data");
    return nullptr;
  }
  if (static_cast<int>(tracks_.size()) <= track) tracks_.resize(static_cast<std::size_t>(track) + 1);
  if (!spare_.empty()) {
    std::shared_ptr<TrackEntry> entry = std::move(spare_.back());
    spare_.pop_back();
    entry->Restart(data_, animation, track, loop);
    return entry;
  }
  return std::shared_ptr<TrackEntry>(new TrackEntry(data_, animation, track, loop));
}

void AnimationState::Recycle(std::shared_ptr<TrackEntry>& entry) {
  constexpr std::size_t kMaxSpare = 4;
  // Held elsewhere (an Update's completed list, say): it is not ours to reuse.
  if (entry && entry.use_count() == 1) {
    // Reserved once, so that later returns to the list don't allocate.
    if (spare_.capacity() == 0) spare_.reserve(kMaxSpare);
    if (spare_.size() < kMaxSpare) spare_.push_back(std::move(entry));
  }
  // Lets go of an entry that is shared or finds the list full; after the move above it is already
  // null.
  entry.reset();
}

TrackEntry* AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
  auto entry = MakeEntry(track, name, loop, "SetAnimation");
  if (!entry) return nullptr;
  Track& t = tracks_[static_cast<std::size_t>(track)];
  for (auto& queued : t.queue) Recycle(queued);
  t.queue.clear();
  Recycle(t.current);
  t.current = entry;
  return entry.get();
}

TrackEntry* AnimationState::AddAnimation(int track, std::string_view name, bool loop, float delay) {
  auto entry = MakeEntry(track, name, loop, "AddAnimation");
  if (!entry) return nullptr;
  Track& t = tracks_[static_cast<std::size_t>(track)];
  const TrackEntry* last = !t.queue.empty() ? t.queue.back().get() : t.current.get();
  if (!last) {
    t.current = entry;
    return entry.get();
  }
  // The delay is a point in the previous entry's track time. Zero or less counts from its end, or
  // from the end of the running cycle if it loops: with d = 2 and trackTime_ = 3, a looping entry
  // hands over at 4, and a delay of -0.5 makes that 3.5.
  if (delay <= 0.f) {
    const float d = last->Duration();
    if (d > 0.f) {
      delay += last->loop_ ? d * (1.f + std::floor(last->trackTime_ / d)) : std::max(d, last->trackTime_);
    } else {
      delay = last->trackTime_;
    }
  }
  entry->delay_ = std::max(delay, 0.f);
  t.queue.push_back(entry);
  return entry.get();
}

TrackEntry* AnimationState::GetCurrent(int track) const {
  if (track < 0 || track >= static_cast<int>(tracks_.size())) return nullptr;
  return tracks_[static_cast<std::size_t>(track)].current.get();
}

void AnimationState::ClearTrack(int track) {
  if (track < 0 || track >= static_cast<int>(tracks_.size())) return;
  // The slot is emptied, not erased, so higher tracks keep their numbers.
  tracks_[static_cast<std::size_t>(track)] = Track{};
}

void AnimationState::ClearTracks() { tracks_.clear(); }

// Moves the entry's time and returns how many times it completed in this step.
int AnimationState::Advance(TrackEntry& entry, float delta) {
  const float from = entry.trackTime_;
  const float to = from + delta;
  entry.trackTime_ = to;
  if (delta <= 0.f) return 0;
  const float d = entry.Duration();
  int cycles = 0;
  if (d <= 0.f) {
    // A zero-length animation completes once per step if it loops, otherwise only once.
    cycles = entry.loop_ || entry.completions_ == 0 ? 1 : 0;
  } else if (entry.loop_) {
    // Counts the cycle ends crossed: with d = 1, going from 1.5 to 4.2 gives 4 - 1 = 3.
    cycles = static_cast<int>(std::floor(to / d) - std::floor(from / d));
  } else {
    cycles = from < d && to >= d ? 1 : 0;
  }
  cycles = std::clamp(cycles, 0, kMaxCompletionsPerUpdate);
  entry.completions_ += cycles;
  return cycles;
}

void AnimationState::AdvanceTrack(Track& track, float delta, Entries& completed) {
  if (!track.current) return;
  int cycles = Advance(*track.current, delta * track.current->timeScale_);
  // One reference per completion, which also keeps the entry alive until its handlers have run.
  completed.insert(completed.end(), static_cast<std::size_t>(cycles), track.current);
  // Hand over to queued entries whose start has come, carrying the time past it.
  while (!track.queue.empty() && track.current->trackTime_ >= track.queue.front()->delay_) {
    const TrackEntry& previous = *track.current;
    // Worked out before current is replaced, since that may free previous. At time scale 2, an
    // overshoot of 0.5 is 0.25 of unscaled time, which the next entry then scales by its own rate.
    // Short entries can follow one another within a single update.
    const float over = previous.trackTime_ - track.queue.front()->delay_;
    const float realOver = previous.timeScale_ > 0.f ? over / previous.timeScale_ : 0.f;
    track.current = track.queue.front();
    track.queue.pop_front();
    cycles = Advance(*track.current, realOver * track.current->timeScale_);
    completed.insert(completed.end(), static_cast<std::size_t>(cycles), track.current);
  }
}

void AnimationState::Update(float delta) {
  if (!std::isfinite(delta) || delta <= 0.f) return;
  const float scaled = delta * timeScale_;
  if (scaled <= 0.f) return;
  // The kept storage, taken out so that an Update from a handler starts a list of its own.
  Entries completed = std::move(completed_);
  completed.clear();
  // All tracks advance before any handler runs, so a handler that sets or clears animations can't
  // disturb this loop.
  for (Track& track : tracks_) AdvanceTrack(track, scaled, completed);
  // A handler may destroy this object; once alive has expired, no member may be touched.
  std::weak_ptr<int> alive = alive_;
  for (const auto& entry : completed) {
    entry->Complete.Emit(entry.get());
    if (alive.expired()) return;
    Complete.Emit(entry.get());
    if (alive.expired()) return;
  }
  // Releases the entries, so Recycle can find them unshared, but keeps the capacity for the next
  // Update.
  completed.clear();
  completed_ = std::move(completed);
}

}  // namespace engine
