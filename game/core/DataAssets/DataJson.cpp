/*
 * Turns authored sprite names into atlas sprites.
 */
#include "game/core/DataAssets/DataJson.h"

#include "engine/render/Sprites.h"

namespace DataJson {

engine::Sprite ToSprite(const std::string& name) {
  if (name.empty()) return {};
  return engine::Sprites::Get(name);
}

engine::Sprite SpriteAt(const std::vector<std::string>& names, int index) {
  // With three names, 0 to 2 resolve while -1 and 3 give an empty sprite.
  if (index < 0 || static_cast<std::size_t>(index) >= names.size()) return {};
  return ToSprite(names[static_cast<std::size_t>(index)]);
}

}  // namespace DataJson
