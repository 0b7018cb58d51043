/*
 * Loads one day's reward record from JSON and resolves its two sprite names on demand.
 */
#include "game/core/DataAssets/DailyRewardSO.h"

#include "game/core/Configs/Boosters.h"
#include "game/core/DataAssets/DataJson.h"

engine::Sprite DailyRewardSO::ToolSprite() const { return DataJson::ToSprite(_toolSprite); }

engine::Sprite DailyRewardSO::CoinSprite() const { return DataJson::ToSprite(_coinSprite); }

void from_json(const engine::Json& json, DailyRewardSO& data) {
  DataJson::Read(json, "Index", data._index);
  DataJson::Read(json, "DayText", data._dayText);
  DataJson::Read(json, "RewardCoin", data._rewardCoin);
  DataJson::Read(json, "RewardTool", data._rewardTool);
  // Read independently of the tool type and number: a record that gives those two but omits this
  // flag still reports false.
  DataJson::Read(json, "IsRewardTool", data._isRewardTool);
  // An unknown booster name throws even when IsRewardTool is false.
  DataJson::ReadEnum(json, "RewardToolType", data._rewardToolType, Configs::TYPE_TOOL_NAMES);
  DataJson::Read(json, "NumberTool", data._numberTool);
  DataJson::Read(json, "ToolSprite", data._toolSprite);
  DataJson::Read(json, "CoinSprite", data._coinSprite);
}
