#pragma once
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"

#include <string>
#include <string_view>

namespace engine {

// The process-wide sprite atlas (assets/sprites), looked up by name such as
// "box/red/large/horizontal". Loaded once at start-up by the player, or by a test.
struct Sprites {
  // The sprite, or a magenta placeholder with one warning per missing name.
  static Sprite Get(std::string_view name);
  // None when missing, without a warning.
  static Sprite Find(std::string_view name);
  static bool Has(std::string_view name);

  // Loads every description in `dir` once; later calls with the same folder do nothing. With a
  // `cacheFile`, the built atlas is kept there for the next start (SpriteAtlas::LoadDirectory).
  static bool LoadDirectory(const std::string& dir, const std::string& cacheFile = "");
  static SpriteAtlas& Atlas();
  // SpriteAtlas::PrepareFirstFrame and FirstFrameDrawn of the atlas.
  static void PrepareFirstFrame();
  static void FirstFrameDrawn();
  static Sprite Placeholder();
  // A white 8x8 sprite for solid quads.
  static Sprite White();
};

}  // namespace engine
