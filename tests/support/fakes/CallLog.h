#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// What a fake service was asked, in order, with the frame of each call, so tests can assert
// order, arguments and back-off. Arguments are kept as text.
struct ServiceCall {
  std::string method;
  std::vector<std::string> args;
  std::int64_t frame = 0;
};

class CallLog {
 public:
  void Record(std::string method, std::vector<std::string> args = {});

  const std::vector<ServiceCall>& All() const { return calls_; }
  std::vector<ServiceCall> Of(const std::string& method) const;
  int Count(const std::string& method) const;
  // The frames of every call of `method`, in order.
  std::vector<std::int64_t> Frames(const std::string& method) const;
  // The method names in call order.
  std::vector<std::string> Methods() const;
  void Clear() { calls_.clear(); }

 private:
  std::vector<ServiceCall> calls_;
};

}  // namespace engine
