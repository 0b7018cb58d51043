#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

// A screen a stand-in puts over the game: a full-screen ad, the consent form, the review dialog.
struct ServiceScreen {
  std::string title;    // "Advertisement"
  std::string message;
  std::vector<std::string> buttons;  // left to right
  float countdownSeconds = 0;        // shown counting down; 0: no countdown
  bool fullScreen = true;            // false: a small dialog over the game
  // The button a run without a player presses once the countdown has run out.
  int headlessButton = 0;
};

struct ScreenAnswer {
  int button = -1;                // index into ServiceScreen::buttons; -1: went away unanswered
  bool countdownElapsed = false;  // the countdown ran to its end before the press
};

// Shows service screens and reports the button pressed. The engine's drawn presenter draws them
// in the window; the headless one answers by itself.
class IServiceScreenPresenter {
 public:
  using Answered = std::function<void(const ScreenAnswer&)>;
  virtual ~IServiceScreenPresenter() = default;
  // `answered` runs exactly once, on the main thread on a later frame; callers guard it against
  // their own destruction.
  virtual void Show(const ServiceScreen& screen, Answered answered) = 0;
};

}  // namespace engine
