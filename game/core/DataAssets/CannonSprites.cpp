/*
 * Reads sprite names from JSON and resolves them to sprites on request.
 */
#include "game/core/DataAssets/CannonSprites.h"

#include "game/core/DataAssets/DataJson.h"

std::vector<engine::Sprite> CannonSprites::Sprites() const {
  std::vector<engine::Sprite> sprites;
  sprites.reserve(_sprites.size());
  // An empty name still adds an empty sprite, so positions match the authored list.
  for (const auto& name : _sprites) sprites.push_back(DataJson::ToSprite(name));
  return sprites;
}

engine::Sprite CannonSprites::Bullet() const { return DataJson::ToSprite(_bullet); }

void from_json(const engine::Json& json, CannonSprites& data) {
  DataJson::Read(json, "Sprites", data._sprites);
  DataJson::Read(json, "Bullet", data._bullet);
}
