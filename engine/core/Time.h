#pragma once
#include <cstdint>

namespace engine {

// Frame time. Written by the engine at the start of each frame.
struct Time {
  static float DeltaTime();  // scaled
  static float UnscaledDeltaTime();
  static float TimeScale();
  static void SetTimeScale(float scale);
  static float GetTime();  // scaled seconds since start
  static double TimeAsDouble();
  static float UnscaledTime();
  static float RealtimeSinceStartup();
  static double RealtimeAsDouble();
  static std::int64_t FrameCount();
  static int TargetFrameRate();
  static void SetTargetFrameRate(int fps);

  static void Reset();  // engine start / tests
  static void BeginFrame(float unscaledDelta);
  // A frame of a suspended game: only the real-time clock moves.
  static void BeginSuspendedFrame(float realDelta);
};

}  // namespace engine
