/*
 * Serves sprites by name from one process-wide atlas, with two generated sprites for when no art
 * is needed or found. The state is a single static object whose recursive mutex is held during
 * lookups, loading and the first-frame calls. LoadDirectory fills the atlas; Get then falls back
 * to the placeholder for names it lacks, while Find and Has just report the result.
 */
#include "engine/render/Sprites.h"

#include "engine/core/Log.h"

#include <filesystem>
#include <mutex>
#include <set>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {
namespace {
// The mutex is recursive because Get calls Placeholder while already holding it. The std::less<>
// comparators let a string_view be looked up without building a std::string.
struct State {
  std::recursive_mutex mutex;
  SpriteAtlas atlas;
  std::set<std::string, std::less<>> loadedDirs;
  std::set<std::string, std::less<>> warned;
  Sprite placeholder;
  Sprite white;
};
// Built on the first call; the language makes that initialisation happen once even if several
// threads arrive together.
State& S() {
  static State s;
  return s;
}

// With `checker`, cells are 8 pixels wide and an odd cell sum is dark: pixel (0, 0) is 255, 0, 255
// and pixel (8, 0) is 150, 0, 150. Without it each pixel is opaque white.
Sprite MakeSolid(const char* name, int size, bool checker) {
  Image img(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      std::uint8_t* p = img.Pixel(x, y);
      bool dark = checker && ((x / 8 + y / 8) % 2 == 1);
      p[0] = dark ? 150 : 255;
      p[1] = checker ? 0 : 255;
      p[2] = dark ? 150 : 255;
      p[3] = 255;
    }
  auto tex = Texture::Create(std::move(img));
  return Sprite::Create(name, tex, Rect(0, 0, static_cast<float>(size), static_cast<float>(size)),
                        static_cast<float>(size) * 2);
}
}  // namespace

Sprite Sprites::Get(std::string_view name) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  if (Sprite found = s.atlas.Find(name)) return found;
  // Remembering the name keeps a sprite that is requested each frame from filling the log.
  if (!s.warned.count(name)) {
    s.warned.emplace(name);
    Log::Warningf("Missing sprite '{}': drawing a placeholder", name);
  }
  return Placeholder();
}

Sprite Sprites::Find(std::string_view name) {
  std::lock_guard lock(S().mutex);
  return S().atlas.Find(name);
}

bool Sprites::Has(std::string_view name) {
  std::lock_guard lock(S().mutex);
  return S().atlas.Has(name);
}

bool Sprites::LoadDirectory(const std::string& dir, const std::string& cacheFile) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  std::error_code ec;
  // The canonical path makes different spellings of one folder, such as "sprites" and "./sprites",
  // share a key. On an error the path comes back empty and the name as given is used instead.
  std::string key = std::filesystem::weakly_canonical(dir, ec).string();
  if (key.empty()) key = dir;
  if (s.loadedDirs.count(key)) return true;
  s.loadedDirs.insert(key);
  bool ok = s.atlas.LoadDirectory(dir, cacheFile);
#if defined(__GLIBC__)
  // The sprites were drawn on many threads: hand their freed scratch images back to the system.
  malloc_trim(0);
#endif
  Log::Infof("Sprites: {} loaded from {} into {} page(s)", s.atlas.Count(), dir, s.atlas.Pages().size());
  return ok;
}

SpriteAtlas& Sprites::Atlas() { return S().atlas; }

void Sprites::PrepareFirstFrame() {
  std::lock_guard lock(S().mutex);
  S().atlas.PrepareFirstFrame();
}

void Sprites::FirstFrameDrawn() {
  std::lock_guard lock(S().mutex);
  S().atlas.FirstFrameDrawn();
}

Sprite Sprites::Placeholder() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  // Made on first use and then shared, so later calls return the same sprite without building
  // another texture.
  if (!s.placeholder) s.placeholder = MakeSolid("placeholder", 32, true);
  return s.placeholder;
}

Sprite Sprites::White() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  if (!s.white) s.white = MakeSolid("white", 8, false);
  return s.white;
}

}  // namespace engine
