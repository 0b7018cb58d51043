/*
 * Holds the scaled, unscaled and real-time clocks in one static State. BeginFrame advances all
 * three, BeginSuspendedFrame only real time, and both count a frame. Totals are summed in double,
 * so small deltas still register after a long run.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {
namespace {
struct State {
  float delta = 0, unscaledDelta = 0, scale = 1;
  double time = 0, unscaledTime = 0, realtime = 0;
  std::int64_t frame = 0;
  int targetFps = -1;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

float Time::DeltaTime() { return S().delta; }
float Time::UnscaledDeltaTime() { return S().unscaledDelta; }
float Time::TimeScale() { return S().scale; }
// Negative scales become 0, so scaled time can stop but not run backwards.
void Time::SetTimeScale(float scale) { S().scale = std::max(0.f, scale); }
float Time::GetTime() { return static_cast<float>(S().time); }
double Time::TimeAsDouble() { return S().time; }
float Time::UnscaledTime() { return static_cast<float>(S().unscaledTime); }
float Time::RealtimeSinceStartup() { return static_cast<float>(S().realtime); }
double Time::RealtimeAsDouble() { return S().realtime; }
std::int64_t Time::FrameCount() { return S().frame; }
int Time::TargetFrameRate() { return S().targetFps; }
void Time::SetTargetFrameRate(int fps) { S().targetFps = fps; }

// Also restores the time scale to 1 and the target frame rate to -1.
void Time::Reset() { S() = State{}; }

void Time::BeginFrame(float unscaledDelta) {
  State& s = S();
  unscaledDelta = std::max(0.f, unscaledDelta);
  s.unscaledDelta = unscaledDelta;
  // At scale 0.5, a delta of 0.02 adds 0.01 to scaled time and 0.02 to the other two clocks.
  s.delta = unscaledDelta * s.scale;
  s.time += s.delta;
  s.unscaledTime += unscaledDelta;
  s.realtime += unscaledDelta;
  ++s.frame;
}

void Time::BeginSuspendedFrame(float realDelta) {
  State& s = S();
  s.unscaledDelta = 0;
  s.delta = 0;
  s.realtime += std::max(0.f, realDelta);
  ++s.frame;
}

}  // namespace engine
