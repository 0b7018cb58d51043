#pragma once
#include <string>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/render/Sprite.h"

// Chest sprites by chest tier and reward sprites by reward kind, for the pass cells.
class RewardAssetsSO {
 public:
  RewardAssetsSO() = default;

  // Tier `id` (Configs::CHEST_TIERS) from WOOD = 1 on; tiers below clamp to the first sprite and
  // tiers beyond the list to the last. None when there are no chest sprites.
  engine::Sprite GetChestSprite(int id) const;
  // By Configs::TYPE_REWARD; none outside the list.
  engine::Sprite GetRewardSprite(int id) const;

  int ChestSpriteCount() const { return static_cast<int>(_chestSprites.size()); }
  int RewardSpriteCount() const { return static_cast<int>(_rewardSprites.size()); }

  friend void from_json(const engine::Json& json, RewardAssetsSO& data);

 private:
  std::vector<std::string> _chestSprites;
  std::vector<std::string> _rewardSprites;
};
