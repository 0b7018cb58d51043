/*
 * Confirms a replay that costs a heart: both buttons share one click guard, and the replay button
 * reaches ReloadLevel only after TakeHeart succeeds.
 */
#include "game/ui/Popups/ReplayPopup.h"

#include "game/core/Configs/Levels.h"
#include "game/ui/ClickSound.h"
#include "game/ui/Popups/LevelPopupSteps.h"
#include "game/ui/Popups/PopupTable.h"

const PopupRegistration<ReplayPopup> ReplayPopup::REGISTRATION{
    "ReplayPopup",
    {.opening = PopupOpening::FadeIn, .pauses = true, .canvas = PopupCanvas::Popups, .topBars = std::nullopt},
    {{"OnClickClose", &ReplayPopup::OnClickClose}, {"OnClickReplay", &ReplayPopup::OnClickReplay}}};

void ReplayPopup::OnClickClose() {
  if (!TakeClick(_isClick)) return;
  OnClickHide(true, nullptr);
}

void ReplayPopup::OnClickReplay() {
  if (!TakeClick(_isClick)) return;
  if (!LevelPopupSteps::TakeHeart()) {
    // The popup stays open when no heart could be taken, so its buttons must answer again.
    _isClick = false;
    return;
  }
  ReloadLevel();
}

void ReplayPopup::ReloadLevel() {
  LevelPopupSteps::RestartLevel(Configs::LOAD_TYPE::RELOAD, nullptr);
  OnClickHide(true, nullptr);
}
