#pragma once
#include "engine/services/IVibrator.h"

namespace engine {

// A desktop has no vibrator: everything fails, and the caller logs its own line.
class DesktopVibrator : public IVibrator {
 public:
  bool HasVibrator() const override { return false; }
  bool Vibrate(std::int64_t /*milliseconds*/) override { return false; }
  bool Vibrate(const std::vector<std::int64_t>& /*pattern*/, int /*repeat*/) override { return false; }
  bool Vibrate() override { return false; }
  bool Cancel() override { return false; }
};

}  // namespace engine
