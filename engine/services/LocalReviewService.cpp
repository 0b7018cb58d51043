#include "engine/services/LocalReviewService.h"

#include "engine/services/Services.h"

namespace engine {

ServiceTask LocalReviewService::RequestReviewFlow() {
  requested_ = true;
  return ServiceTask::Completed();
}

ServiceTask LocalReviewService::LaunchReviewFlow() {
  if (!requested_) return ServiceTask::Faulted("no review flow was requested");
  requested_ = false;
  ServiceTask task;
  ServiceScreen screen;
  screen.title = "Enjoying Dragon Crawl?";
  screen.message = "Tap a star to rate it on the store.";
  screen.buttons = {"Rate", "Not now"};
  screen.fullScreen = false;
  auto answered = deferred_.Guard<const ScreenAnswer&>([task](const ScreenAnswer&) { task.Finish(TaskStatus::Completed); });
  deferred_.Post([screen, answered] { Services::ScreenPresenter().Show(screen, answered); });
  return task;
}

}  // namespace engine
