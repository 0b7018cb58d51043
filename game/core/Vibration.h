#pragma once
#include <cstdint>
#include <vector>

// Bridge to the device's vibrator service. Each call answers whether the device took it; a device
// without a vibrator answers false, and the caller decides what to log.
struct Vibration {
  static bool Vibrate(std::int64_t milliseconds);
  // Alternating off/on durations in milliseconds, looping from index `repeat` (-1: once).
  static bool Vibrate(const std::vector<std::int64_t>& pattern, int repeat);
  static bool Vibrate();
  static bool HasVibrator();
  static bool Cancel();
};
