/*
 * Confirms leaving a level: giving up runs the stored callback, the other buttons drop it.
 * InitGiveUp sets the callback and frees the press guard.
 */
#include "game/ui/Popups/GiveUpPopup.h"

#include <utility>

#include "game/ui/ClickSound.h"

void GiveUpPopup::InitGiveUp(std::function<void()> callback) {
  _callback = std::move(callback);
  _isClick = false;
}

bool GiveUpPopup::AcceptPress() {
  if (_isClick || !IsAllowClick()) return false;
  PlayClickSound();
  _isClick = true;
  return true;
}

void GiveUpPopup::OnClickClose() {
  if (!AcceptPress()) return;
  _callback = nullptr;
  OnClickHide(true, nullptr);
}

void GiveUpPopup::OnClickContinue() { OnClickClose(); }

void GiveUpPopup::OnClickGiveUp() {
  if (!AcceptPress()) return;
  // Emptied before the call, so the callback runs at most once.
  auto callback = std::exchange(_callback, nullptr);
  if (callback) callback();
  OnClickHide(true, nullptr);
}
