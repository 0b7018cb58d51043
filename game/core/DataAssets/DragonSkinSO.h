#pragma once
#include <string>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/render/Sprite.h"

// A dragon skin: the node sprite of every colour, indexed by colour id.
class DragonSkinSO {
 public:
  DragonSkinSO() = default;

  std::vector<engine::Sprite> Nodes() const;
  // None for an index outside the skin.
  engine::Sprite GetDragonNode(int index) const;

  friend void from_json(const engine::Json& json, DragonSkinSO& data);

 private:
  std::vector<std::string> _nodes;
};
