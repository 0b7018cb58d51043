#pragma once
#include <string>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/render/Sprite.h"
#include "game/core/Configs/Fwd.h"

// One box colour: its colour id and the box sprites of every size, each indexed by alignment.
class BoxColorSO {
 public:
  BoxColorSO() = default;

  int Index() const { return _index; }
  // None for a size or an alignment outside the enums.
  engine::Sprite GetSprite(Configs::BOX_SIZE size, Configs::BOX_ALIGNMENT alignment) const;

  friend void from_json(const engine::Json& json, BoxColorSO& data);

 private:
  const std::vector<std::string>* SpritesOf(Configs::BOX_SIZE size) const;

  int _index = 0;
  std::vector<std::string> _spriteL;
  std::vector<std::string> _spriteM;
  std::vector<std::string> _spriteS;
};
