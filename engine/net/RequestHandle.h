#pragma once
#include <atomic>
#include <memory>

namespace engine {

struct RequestState {
  std::atomic<bool> cancelled{false};
  std::atomic<bool> finished{false};
};

// Ties an async request to its owner: cancel it when the owner dies and the callback never runs.
// Copies share the same request. An empty handle ignores everything.
class RequestHandle {
 public:
  RequestHandle() = default;
  explicit RequestHandle(std::shared_ptr<RequestState> state);

  // Safe from any thread, twice, or after completion.
  void Cancel();
  // True until the callback has run or the request was cancelled.
  bool Pending() const;

 private:
  std::shared_ptr<RequestState> state_;
};

}  // namespace engine
