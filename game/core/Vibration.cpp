/*
 * Forwards each call unchanged to the engine's vibrator service and returns its answer, keeping no
 * state, so a refusal reaches the caller as false.
 */
#include "game/core/Vibration.h"

#include "engine/services/Services.h"

bool Vibration::Vibrate(std::int64_t milliseconds) { return engine::Services::Vibrator().Vibrate(milliseconds); }

bool Vibration::Vibrate(const std::vector<std::int64_t>& pattern, int repeat) {
  return engine::Services::Vibrator().Vibrate(pattern, repeat);
}

bool Vibration::Vibrate() { return engine::Services::Vibrator().Vibrate(); }

bool Vibration::HasVibrator() { return engine::Services::Vibrator().HasVibrator(); }

bool Vibration::Cancel() { return engine::Services::Vibrator().Cancel(); }
