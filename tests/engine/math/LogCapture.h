#pragma once
#include "engine/core/Log.h"

#include <string>
#include <vector>

// Collects warnings for the lifetime of a test and restores the previous sink afterwards.
class LogCapture {
 public:
  LogCapture() {
    previous_ = engine::Log::SetSink([this](engine::LogLevel level, std::string_view message) {
      if (level == engine::LogLevel::Warning) warnings.emplace_back(message);
    });
  }
  ~LogCapture() { engine::Log::SetSink(std::move(previous_)); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> warnings;

 private:
  engine::Log::Sink previous_;
};
