/*
 * Takes over the log sink and keeps each line with its level, so that a test can count lines or
 * search them while the object lives.
 */
#pragma once
#include "engine/core/Log.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace testsupport {

// Collects log lines for the lifetime of the object, then restores the previous sink.
class LogCapture {
 public:
  // The sink holds this object's address, which is why copying is deleted below.
  LogCapture()
      : previous_(engine::Log::SetSink(
            [this](engine::LogLevel level, std::string_view message) { lines_.emplace_back(level, message); })) {}
  ~LogCapture() { engine::Log::SetSink(std::move(previous_)); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  int Count(engine::LogLevel level) const {
    int n = 0;
    for (const auto& line : lines_) n += line.first == level ? 1 : 0;
    return n;
  }
  bool Contains(engine::LogLevel level, const std::string& fragment) const {
    for (const auto& line : lines_) {
      if (line.first == level && line.second.find(fragment) != std::string::npos) return true;
    }
    return false;
  }

 private:
  engine::Log::Sink previous_;
  // Owns its text, since a string_view message need not outlive the call.
  std::vector<std::pair<engine::LogLevel, std::string>> lines_;
};

}  // namespace testsupport
