#pragma once
#include "engine/render/Sprite.h"

namespace engine {

// Desaturated copies of sprites, for images whose grey material is switched on. Made once per
// sprite (and texture version) and kept for the process.
struct GreySprites {
  static Sprite Of(const Sprite& sprite);
};

}  // namespace engine
