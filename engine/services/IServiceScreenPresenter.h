#pragma once
#include "engine/services/AdTypes.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

// A screen a stand-in puts over the game: a full-screen ad, the consent form, the review dialog.
struct ServiceScreen {
  std::string title;  // "Advertisement"
  std::string message;
  std::vector<std::string> buttons;  // left to right
  float countdownSeconds = 0;        // shown counting down; 0: no countdown
  bool fullScreen = true;            // false: a small dialog over the game
  // The button a run without a player presses once the countdown has run out.
  int headlessButton = 0;
  std::string countdownDone;  // shown where the countdown was once it has run out
  int stars = 0;              // a row of that many stars to tap (a rating); 0: none
};

struct ScreenAnswer {
  int button = -1;                // index into ServiceScreen::buttons; -1: went away unanswered
  bool countdownElapsed = false;  // the countdown ran to its end before the press
  int stars = 0;                  // stars lit when it was answered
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

  // A banner or medium rectangle drawn over the game where `position` says, until hidden; `key`
  // names it. Showing a shown key again moves it. Presenters without a window draw nothing.
  virtual void ShowAdView(const std::string& /*key*/, AdFormat /*format*/, AdViewPosition /*position*/) {}
  virtual void HideAdView(const std::string& /*key*/) {}
};

}  // namespace engine
