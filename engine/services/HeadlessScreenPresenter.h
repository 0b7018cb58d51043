#pragma once
#include "engine/services/DeferredCalls.h"
#include "engine/services/IServiceScreenPresenter.h"

#include <cstdint>
#include <map>
#include <vector>

namespace engine {

// Presses the screen's headless button once its countdown has run out (real time), as a player
// who watches to the end. Screens still up when it is destroyed are answered with -1 on the next
// frame, so a stand-in always hears back. Keeps the screens it showed for tests to look at.
class HeadlessScreenPresenter : public IServiceScreenPresenter {
 public:
  ~HeadlessScreenPresenter() override;
  void Show(const ServiceScreen& screen, Answered answered) override;
  const std::vector<ServiceScreen>& Shown() const { return shown_; }

 private:
  DeferredCalls deferred_;
  std::vector<ServiceScreen> shown_;
  std::map<std::uint64_t, Answered> open_;
  std::uint64_t nextId_ = 1;
};

}  // namespace engine
