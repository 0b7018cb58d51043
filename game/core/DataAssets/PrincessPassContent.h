#pragma once
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "game/core/Configs/Fwd.h"
#include "game/core/DataAssets/RewardData.h"

// The reward of one pass cell: a chest of several rewards, or a single reward with tier NONE.
class PrincessPassContent {
 public:
  PrincessPassContent() = default;

  Configs::CHEST_TIERS ChestTiers() const { return _chestTiers; }
  const std::vector<::RewardData>& RewardData() const { return _rewardData; }

  friend void from_json(const engine::Json& json, PrincessPassContent& data);

 private:
  Configs::CHEST_TIERS _chestTiers{};  // NONE (checked in the source)
  std::vector<::RewardData> _rewardData;
};
