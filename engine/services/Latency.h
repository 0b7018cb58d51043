#pragma once
#include <optional>

namespace engine {

// How long a service takes to answer: a number of frames, seconds of real time, or never. Every
// answer comes on a later frame, so the shortest latency is the next frame.
class Latency {
 public:
  static Latency NextFrame() { return Frames(1); }
  static Latency Frames(int frames) { return Latency(frames < 1 ? 1 : frames, 0.0); }
  static Latency Seconds(double seconds) { return Latency(0, seconds > 0 ? seconds : 0.0); }
  static Latency Never() { return Latency(); }

  bool IsNever() const { return never_; }
  int FrameCount() const { return frames_; }
  double SecondCount() const { return seconds_; }

 private:
  Latency() : never_(true) {}
  Latency(int frames, double seconds) : frames_(frames), seconds_(seconds) {}

  int frames_ = 0;
  double seconds_ = 0;
  bool never_ = false;
};

}  // namespace engine
