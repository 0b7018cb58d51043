#pragma once
#include <functional>
#include <string>

#include "Utils/Configs.h"

// The HUD calls of the boosters and items that the level HUD and the toasts do not offer yet: the
// booster buttons' counts, the timed-effect frames and toasts. The screens that own them install
// the handlers; an empty handler does nothing, so boosters and items also run without a HUD.
struct BoosterHud {
  struct Handlers {
    std::function<void()> updateBooster;  // refresh the owned counts on the booster buttons
    // Adds seconds to the running frame of that kind, or creates one.
    std::function<void(Configs::TIME_BOOSTER_DISPAY_TIME, int seconds)> showBoosterTimeFrame;
    std::function<void(const std::string& text)> showToast;
  };

  // Replaces every handler; the previous set is returned so a scope can restore it.
  static Handlers SetHandlers(Handlers handlers);

  static void UpdateBooster();
  static void ShowBoosterTimeFrame(Configs::TIME_BOOSTER_DISPAY_TIME kind, int seconds);
  static void ShowToast(const std::string& text);

 private:
  static Handlers& Current();
};
