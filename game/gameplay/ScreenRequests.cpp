#include "game/gameplay/ScreenRequests.h"

namespace ScreenRequests {
namespace {

// Function statics: a screen's file installs its side during static initialisation.
template <typename Side>
Side*& Installed() {
  static Side* side = nullptr;
  return side;
}

template <typename Side>
Side& Current() {
  static Side none;
  Side* side = Installed<Side>();
  return side ? *side : none;
}

}  // namespace

Popups& PopupsSide() { return Current<Popups>(); }
Hud& HudSide() { return Current<Hud>(); }
Guide& GuideSide() { return Current<Guide>(); }

void Install(Popups& side) { Installed<Popups>() = &side; }
void Install(Hud& side) { Installed<Hud>() = &side; }
void Install(Guide& side) { Installed<Guide>() = &side; }

}  // namespace ScreenRequests
