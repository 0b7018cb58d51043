/*
 * Keeps the calls made on a fake in one list, each stamped with the frame current when it was
 * recorded. The queries scan that list by exact method name and return copies in call order, so a
 * result held by a test does not change with later calls.
 */
#include "tests/support/fakes/CallLog.h"

#include "engine/core/Time.h"

#include <utility>

namespace engine {

void CallLog::Record(std::string method, std::vector<std::string> args) {
  calls_.push_back({std::move(method), std::move(args), Time::FrameCount()});
}

std::vector<ServiceCall> CallLog::Of(const std::string& method) const {
  std::vector<ServiceCall> out;
  for (const auto& c : calls_)
    if (c.method == method) out.push_back(c);
  return out;
}

int CallLog::Count(const std::string& method) const {
  int n = 0;
  for (const auto& c : calls_) n += c.method == method ? 1 : 0;
  return n;
}

std::vector<std::int64_t> CallLog::Frames(const std::string& method) const {
  std::vector<std::int64_t> out;
  for (const auto& c : calls_)
    if (c.method == method) out.push_back(c.frame);
  return out;
}

std::vector<std::string> CallLog::Methods() const {
  std::vector<std::string> out;
  out.reserve(calls_.size());
  for (const auto& c : calls_) out.push_back(c.method);
  return out;
}

}  // namespace engine
