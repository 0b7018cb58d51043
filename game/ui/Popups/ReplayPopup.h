#pragma once
#include "game/ui/Popups/Popup.h"

// Opened from the HUD: restarts the running level for a heart.
class ReplayPopup : public Popup {
 public:
  void InitReplay() { _isClick = false; }
  void OnClickClose();
  void OnClickReplay();
  // The replay once its heart is paid: RESET, then the level again behind the transition.
  void ReloadLevel();

  bool IsClick() const { return _isClick; }

 private:
  bool _isClick = false;
};
