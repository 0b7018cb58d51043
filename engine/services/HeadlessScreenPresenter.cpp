/*
 * Keeps unanswered callbacks in a table by id, from which the countdown timer or the destructor
 * answers them.
 */
#include "engine/services/HeadlessScreenPresenter.h"

#include "engine/core/MainThreadQueue.h"

#include <utility>

namespace engine {

HeadlessScreenPresenter::~HeadlessScreenPresenter() {
  // Posted straight to the main queue, since work queued through deferred_ is dropped with this
  // object.
  for (auto& [id, answered] : open_)
    MainThreadQueue::Post([answered = std::move(answered)] { answered({-1, false, 0}); });
}

void HeadlessScreenPresenter::Show(const ServiceScreen& screen, Answered answered) {
  shown_.push_back(screen);
  if (!answered) return;
  const std::uint64_t id = nextId_++;
  open_.emplace(id, std::move(answered));
  const int button = screen.buttons.empty() ? -1 : screen.headlessButton;
  deferred_.PostAfterSeconds(screen.countdownSeconds, [this, id, button] {
    auto it = open_.find(id);
    if (it == open_.end()) return;
    // Taken out of the table first, so the callback may show another screen.
    Answered done = std::move(it->second);
    open_.erase(it);
    done({button, true, 0});
  });
}

}  // namespace engine
