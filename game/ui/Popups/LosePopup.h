#pragma once
#include "game/ui/Popups/Popup.h"

// After a declined revive: retry the level for a heart, or go home.
class LosePopup : public Popup {
 public:
  void InitLoseGame();
  void OnClickRetry();
  void OnClickHome();
  // The retry once its heart is paid: RESET, an interstitial, then the level again behind the
  // transition.
  void RetryLevel();

  bool IsClick() const { return _isClick; }

 private:
  bool _isClick = false;
};
