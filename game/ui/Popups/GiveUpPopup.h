#pragma once
#include <functional>

#include "game/ui/Popups/Popup.h"

// Asks before leaving a level: giving up runs the caller's step, anything else just closes.
class GiveUpPopup : public Popup {
 public:
  void InitGiveUp(std::function<void()> callback);
  void OnClickClose();
  void OnClickContinue();
  void OnClickGiveUp();

  bool IsClick() const { return _isClick; }

 private:
  // The press is accepted: not guarded and no animation running.
  bool AcceptPress();

  bool _isClick = false;
  std::function<void()> _callback;
};
