#pragma once
#include "engine/core/DateTime.h"

#include <cstdint>
#include <functional>

namespace engine {

// Wall clock. Tests replace the source; everything that reads the date goes through here.
struct Clock {
  static DateTime UtcNow();
  // Local wall time as a DateTime (the offset applied), for texts shown to the player.
  static DateTime LocalNow();
  // Source of UTC seconds since the epoch; empty restores the system clock.
  static void SetSource(std::function<std::int64_t()> utcSeconds);
  static void SetLocalOffsetSeconds(std::int64_t offset);
};

}  // namespace engine
