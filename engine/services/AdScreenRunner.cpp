#include "engine/services/AdScreenRunner.h"

#include "engine/core/Engine.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/services/FocusRelay.h"
#include "engine/services/IServiceScreenPresenter.h"
#include "engine/services/Services.h"

#include <utility>

namespace engine {

void AdScreenRunner::Run(DeferredCalls& deferred, double watchSeconds, std::string message, std::function<void()> shown,
                         std::function<void(bool watched)> closed, std::string watchedText) {
  // The game resumes and focus comes back even when the owner is gone by the time the screen
  // closes. The closing events reach the game before it resumes, as a phone hands them over on
  // its return.
  auto guardedClose = deferred.Guard<bool>(std::move(closed));
  IServiceScreenPresenter::Answered answered = [guardedClose](const ScreenAnswer& answer) {
    guardedClose(answer.button >= 0 && answer.countdownElapsed);
    if (Engine::HasCurrent()) Engine::Current().ResumeGame();
    MainThreadQueue::Post([] { FocusRelay::Return(); });
  };
  deferred.Post([watchSeconds, message = std::move(message), watchedText = std::move(watchedText),
                 shown = std::move(shown), answered = std::move(answered)] {
    FocusRelay::Leave();
    if (Engine::HasCurrent()) Engine::Current().SuspendGame();
    if (shown) shown();
    ServiceScreen screen;
    screen.title = "Advertisement";
    screen.message = message;
    screen.buttons = {"Close"};
    screen.countdownSeconds = static_cast<float>(watchSeconds);
    screen.countdownDone = watchedText;
    Services::ScreenPresenter().Show(screen, answered);
  });
}

}  // namespace engine
