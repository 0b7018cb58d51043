#include "engine/anim/TrackEntry.h"

#include <algorithm>
#include <cmath>

namespace engine {

float TrackEntry::AnimationTime() const {
  const float d = Duration();
  if (d <= 0.f) return 0.f;
  if (!loop_) return std::clamp(trackTime_, 0.f, d);
  const float t = std::fmod(std::max(trackTime_, 0.f), d);
  // A loop that just finished a cycle shows its end, not its start, until time moves on.
  return t == 0.f && trackTime_ > 0.f ? d : t;
}

}  // namespace engine
