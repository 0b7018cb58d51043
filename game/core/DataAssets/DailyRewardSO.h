/*
 * Carries one day's login reward as authored: from_json fills the fields once and the getters hand
 * them out unchanged, except the two sprites, which are looked up by name on request.
 */
#pragma once
#include <string>

#include "engine/content/ComponentRegistry.h"
#include "engine/render/Sprite.h"
#include "game/core/Configs/Boosters.h"

// One day of the seven-day login reward: coins, boosters or both.
class DailyRewardSO {
 public:
  DailyRewardSO() = default;

  int Index() const { return _index; }
  const std::string& DayText() const { return _dayText; }
  int RewardCoin() const { return _rewardCoin; }
  // The booster's display text.
  const std::string& RewardTool() const { return _rewardTool; }
  bool IsRewardTool() const { return _isRewardTool; }
  // Meaningful only together with IsRewardTool, because a coin-only record that omits the type
  // still answers SLIP.
  Configs::TYPE_TOOL RewardToolType() const { return _rewardToolType; }
  int NumberTool() const { return _numberTool; }
  engine::Sprite ToolSprite() const;
  engine::Sprite CoinSprite() const;

  friend void from_json(const engine::Json& json, DailyRewardSO& data);

 private:
  int _index = 0;
  std::string _dayText;
  int _rewardCoin = 0;
  std::string _rewardTool;
  bool _isRewardTool = false;
  Configs::TYPE_TOOL _rewardToolType = Configs::TYPE_TOOL::SLIP;
  // Zero when the JSON omits "NumberTool", whatever IsRewardTool says.
  int _numberTool = 0;
  std::string _toolSprite;
  std::string _coinSprite;
};
