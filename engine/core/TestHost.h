#pragma once
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A headless world for tests and tools: owns an engine, steps frames with a chosen delta, pins
// the wall clock and the random seed, and captures the log.
class TestHost {
 public:
  struct LogLine {
    LogLevel level;
    std::string text;
  };

  explicit TestHost(std::int64_t utcNowSeconds = 1798280100 /* 2026-12-26 10:15:00 UTC */, std::uint32_t seed = 1);
  ~TestHost();

  Engine& World() { return *engine_; }
  // Runs `frames` frames of `delta` seconds each (unscaled).
  void Step(int frames = 1, float delta = 1.f / 60.f);
  // Steps until `seconds` of unscaled time have passed.
  void Advance(float seconds, float delta = 1.f / 60.f);

  void SetUtcNow(std::int64_t seconds);
  std::int64_t UtcNow() const { return *utcNow_; }
  // The clock moves with stepped time when on (default), so timers measured on the clock advance.
  void SetClockFollowsFrames(bool on) { clockFollows_ = on; }

  const std::vector<LogLine>& Logs() const { return logs_; }
  bool HasLog(std::string_view fragment) const;
  int CountLog(std::string_view fragment) const;
  void ClearLogs() { logs_.clear(); }

 private:
  std::unique_ptr<Engine> engine_;
  std::shared_ptr<std::int64_t> utcNow_;
  double clockCarry_ = 0;
  bool clockFollows_ = true;
  std::vector<LogLine> logs_;
  Log::Sink previousSink_;
};

}  // namespace engine
