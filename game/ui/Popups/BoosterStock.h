#pragma once
#include "game/core/Configs/Fwd.h"

// One more owned booster of `type` (any unknown kind counts as slip), then the level HUD's booster
// buttons, when there is a HUD, show the new count.
void AddBoosterStock(Configs::TYPE_TOOL type);
