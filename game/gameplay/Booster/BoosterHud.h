#pragma once
#include <functional>
#include <string>

#include "game/core/Configs/Fwd.h"

// What the boosters and items ask of the screens: the booster buttons' counts, the timed-effect
// frames and toasts. They reach the level HUD and the UI root of the running scene; a test can
// install handlers in their place to watch the calls. Without a HUD or UI root a call does nothing.
struct BoosterHud {
  struct Handlers {
    std::function<void()> updateBooster;  // refresh the owned counts on the booster buttons
    // Adds seconds to the running frame of that kind, or creates one.
    std::function<void(Configs::TIME_BOOSTER_DISPAY_TIME, int seconds)> showBoosterTimeFrame;
    std::function<void(const std::string& text)> showToast;
  };

  // Replaces every handler; the previous set is returned so a scope can restore it. An empty
  // handler sends that call to the screens again.
  static Handlers SetHandlers(Handlers handlers);

  static void UpdateBooster();
  static void ShowBoosterTimeFrame(Configs::TIME_BOOSTER_DISPAY_TIME kind, int seconds);
  static void ShowToast(const std::string& text);

 private:
  static Handlers& Current();
};
