#pragma once
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "game/core/DataAssets/CannonSprites.h"

// A cannon skin: one cannon look per colour, indexed by colour id.
class CannonSkinSO {
 public:
  CannonSkinSO() = default;

  const std::vector<CannonSprites>& Cannons() const { return _cannons; }

  friend void from_json(const engine::Json& json, CannonSkinSO& data);

 private:
  std::vector<CannonSprites> _cannons;
};
