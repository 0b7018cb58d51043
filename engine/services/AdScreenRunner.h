#pragma once
#include "engine/services/DeferredCalls.h"

#include <functional>
#include <string>

namespace engine {

// One full-screen ad on the screen presenter: on the next frame focus leaves the game, the game is
// suspended behind the ad (Engine::SuspendGame) and the "Advertisement" screen comes up; when it
// is answered `closed` learns whether it was watched to the end (`message` tells the player what
// watching earns), the game resumes, and focus comes back on the frame after. The screen and
// `closed` die with `deferred`'s owner; the game still resumes and focus still comes back once a
// shown screen closes.
class AdScreenRunner {
 public:
  // `watchedText` replaces the countdown once the ad has been watched to its end.
  static void Run(DeferredCalls& deferred, double watchSeconds, std::string message, std::function<void()> shown,
                  std::function<void(bool watched)> closed, std::string watchedText = {});
};

}  // namespace engine
