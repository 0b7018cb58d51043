/*
 * Runs a review in two steps: RequestReviewFlow arms it and LaunchReviewFlow shows the dialog,
 * returning a task that ends with the screen's answer.
 */
#include "engine/services/LocalReviewService.h"

#include "engine/core/Log.h"
#include "engine/services/Services.h"

namespace engine {
namespace {

constexpr int kStars = 5;
constexpr int kRate = 1;

}  // namespace

ServiceTask LocalReviewService::RequestReviewFlow() {
  requested_ = true;
  return ServiceTask::Completed();
}

ServiceTask LocalReviewService::LaunchReviewFlow() {
  if (!requested_) return ServiceTask::Faulted("no review flow was requested");
  // One request covers one launch; launching again without a new request faults.
  requested_ = false;
  ServiceTask task;
  ServiceScreen screen;
  screen.title = "Enjoying Dragon Crawl?";
  screen.message = "Tap a star to rate it on the store.";
  screen.buttons = {"Not now", "Rate"};
  screen.fullScreen = false;
  screen.stars = kStars;
  screen.headlessButton = kRate;
  // The handler holds a copy of the task, which shares its state with the one returned, so
  // finishing it here ends the caller's. "Not now" also counts as Completed.
  auto answered = deferred_.Guard<const ScreenAnswer&>([task](const ScreenAnswer& answer) {
    // The store keeps the rating to itself; the game only learns that the flow ended.
    if (answer.button == kRate && answer.stars > 0) Log::Infof("review: rated {} of {} stars", answer.stars, kStars);
    task.Finish(TaskStatus::Completed);
  });
  deferred_.Post([screen, answered] { Services::ScreenPresenter().Show(screen, answered); });
  return task;
}

}  // namespace engine
