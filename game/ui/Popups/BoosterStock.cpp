/*
 * Raises the owned count of one booster kind in the player's data, then has the level HUD refresh.
 */
#include "game/ui/Popups/BoosterStock.h"

#include "game/core/Configs/Boosters.h"
#include "game/core/UserData.h"
#include "game/gameplay/Booster/BoosterHud.h"

void AddBoosterStock(Configs::TYPE_TOOL type) {
  switch (type) {
    case Configs::TYPE_TOOL::SORT: UserData::SetSortTool(UserData::SortTool() + 1); break;
    case Configs::TYPE_TOOL::SNIPER: UserData::SetSniperTool(UserData::SniperTool() + 1); break;
    case Configs::TYPE_TOOL::FREEZE: UserData::SetFreezeTool(UserData::FreezeTool() + 1); break;
    default: UserData::SetSlipTool(UserData::SlipTool() + 1); break;
  }
  // Comes after the setter, so the refresh finds the raised count.
  BoosterHud::UpdateBooster();
}
