#pragma once
#include <functional>
#include <string>

#include "game/core/Configs/Fwd.h"

class AmmoBox;
class CannonSlot;

// What the gameplay asks of the screens above it: the popups, the level HUD and the tutorial. The
// gameplay may not include the screens, so each screen class installs its side from its own file
// (every program that can hold that screen links it). Until a side is installed its requests do
// nothing and its queries answer as when no such screen is up, which is what a level running
// without screens expects.
namespace ScreenRequests {

class Popups {
 public:
  virtual ~Popups() = default;
  virtual bool IsUp() const { return false; }
  virtual void ShowToast(std::string) {}
  virtual void ShowSwitchScene(bool, bool, std::function<void()>) {}
  virtual void ShowWinPopup() {}
  virtual void ShowContinuePopup(bool) {}
  virtual void ShowUnlockSlot(CannonSlot*) {}
};

class Hud {
 public:
  virtual ~Hud() = default;
  virtual bool IsUp() const { return false; }
  virtual void HideAllUI(bool) {}
  virtual void ShowWarningFrame(bool) {}
  virtual void ChangeSpeed() {}
  virtual void ShowHardLevelBanner() {}
  virtual void UpdateBooster() {}
  virtual void ShowBoosterTimeFrame(Configs::TIME_BOOSTER_DISPAY_TIME, int) {}
};

class Guide {
 public:
  virtual ~Guide() = default;
  virtual bool IsShowing() const { return false; }
  virtual void ShowTutorial(int) {}
  virtual AmmoBox* HighlightBox() const { return nullptr; }
};

Popups& PopupsSide();
Hud& HudSide();
Guide& GuideSide();

// A side lives as long as the program (a static of the screen's file).
void Install(Popups& side);
void Install(Hud& side);
void Install(Guide& side);

}  // namespace ScreenRequests
