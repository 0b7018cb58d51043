#pragma once
#include "engine/content/ComponentRegistry.h"
#include "game/core/Configs/Fwd.h"

// One reward: its kind and amount (coins, hours of infinite hearts or a number of boosters).
class RewardData {
 public:
  RewardData() = default;
  RewardData(Configs::TYPE_REWARD type, int value) : _typeReward(type), _value(value) {}

  Configs::TYPE_REWARD TypeReward() const { return _typeReward; }
  int Value() const { return _value; }

  friend void from_json(const engine::Json& json, RewardData& data);

 private:
  Configs::TYPE_REWARD _typeReward{};  // COIN (checked in the source)
  int _value = 0;
};
