#pragma once
#include <string>

#include "engine/content/ComponentRegistry.h"

// One step of the princess's upgrade ladder: the level it gives and its price in dragon orbs.
class UpgradeDataSO {
 public:
  UpgradeDataSO() = default;

  int Level() const { return _level; }
  int DragonOrbPrice() const { return _dragonOrbPrice; }
  const std::string& Description() const { return _description; }

  friend void from_json(const engine::Json& json, UpgradeDataSO& data);

 private:
  int _level = 0;
  int _dragonOrbPrice = 0;
  std::string _description;
};
