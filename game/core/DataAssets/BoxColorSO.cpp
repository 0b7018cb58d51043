/*
 * Picks a box sprite in two steps: the size selects one of three name lists, then the alignment's
 * number indexes that list.
 */
#include "game/core/DataAssets/BoxColorSO.h"

#include "game/core/Configs/Gameplay.h"
#include "game/core/DataAssets/DataJson.h"

engine::Sprite BoxColorSO::GetSprite(Configs::BOX_SIZE size, Configs::BOX_ALIGNMENT alignment) const {
  const std::vector<std::string>* sprites = SpritesOf(size);
  if (!sprites) return {};
  return DataJson::SpriteAt(*sprites, static_cast<int>(alignment));
}

const std::vector<std::string>* BoxColorSO::SpritesOf(Configs::BOX_SIZE size) const {
  switch (size) {
    case Configs::BOX_SIZE::LARGE_10: return &_spriteL;
    case Configs::BOX_SIZE::MEDIUM_6: return &_spriteM;
    case Configs::BOX_SIZE::SMALL_4: return &_spriteS;
  }
  // Reached by a size that matches no case, such as a bad cast; GetSprite turns the null into an
  // empty sprite.
  return nullptr;
}

void from_json(const engine::Json& json, BoxColorSO& data) {
  // Stored as an int, whether the JSON gives a colour name or its position.
  DataJson::ReadEnum(json, "_index", data._index, Configs::COLOR_NAMES);
  DataJson::Read(json, "_spriteL", data._spriteL);
  DataJson::Read(json, "_spriteM", data._spriteM);
  DataJson::Read(json, "_spriteS", data._spriteS);
}
