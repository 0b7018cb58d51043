/*
 * Reads node sprite names and resolves them singly or all together.
 */
#include "game/core/DataAssets/DragonSkinSO.h"

#include "game/core/DataAssets/DataJson.h"

std::vector<engine::Sprite> DragonSkinSO::Nodes() const {
  std::vector<engine::Sprite> nodes;
  nodes.reserve(_nodes.size());
  // Empty names stay in as empty sprites, so a position still equals its colour id.
  for (const auto& name : _nodes) nodes.push_back(DataJson::ToSprite(name));
  return nodes;
}

engine::Sprite DragonSkinSO::GetDragonNode(int index) const { return DataJson::SpriteAt(_nodes, index); }

void from_json(const engine::Json& json, DragonSkinSO& data) { DataJson::Read(json, "_nodes", data._nodes); }
