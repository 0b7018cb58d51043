/*
 * Picks chest and reward sprites from two name lists.
 */
#include "game/core/DataAssets/RewardAssetsSO.h"

#include <algorithm>

#include "game/core/DataAssets/DataJson.h"

engine::Sprite RewardAssetsSO::GetChestSprite(int id) const {
  // Must precede the clamp, whose upper bound would otherwise be -1, below its lower bound.
  if (_chestSprites.empty()) return {};
  // With three sprites, id 0 and 1 give index 0, and id 5 gives 2.
  const int index = std::clamp(id - 1, 0, ChestSpriteCount() - 1);
  return DataJson::SpriteAt(_chestSprites, index);
}

engine::Sprite RewardAssetsSO::GetRewardSprite(int id) const { return DataJson::SpriteAt(_rewardSprites, id); }

void from_json(const engine::Json& json, RewardAssetsSO& data) {
  DataJson::Read(json, "_chestSprites", data._chestSprites);
  DataJson::Read(json, "_rewardSprites", data._rewardSprites);
}
