#pragma once
#include <string>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/render/Sprite.h"

// The cannon look of one colour: its body sprites and the bullet that is also its ammo icon.
class CannonSprites {
 public:
  CannonSprites() = default;

  std::vector<engine::Sprite> Sprites() const;
  engine::Sprite Bullet() const;

  friend void from_json(const engine::Json& json, CannonSprites& data);

 private:
  std::vector<std::string> _sprites;
  std::string _bullet;
};
