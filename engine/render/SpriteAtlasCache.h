#pragma once
#include "engine/core/Log.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// A built atlas on disk, so a later start with the same descriptions skips rasterising and packing.
// The file names the hash of the descriptions it was built from and a checksum of everything after
// its header: a damaged, truncated or foreign file, or one built from other descriptions, is refused
// (and the caller rebuilds). Written to a temporary name and renamed, so a reader never sees half.
// The key also names the code that shapes the pixels, so a game built with other rasterising code
// never draws from an old file.
struct SpriteAtlasCache {
  struct Entry {
    std::string name;
    std::uint32_t page = 0;
    Rect rect;
    float pixelsPerUnit = 100.f;
    Vector2 pivot;
    SpriteBorder border;
  };
  struct Contents {
    bool ok = true;                                         // what the build returned
    std::vector<std::pair<LogLevel, std::string>> reports;  // what the build logged, said again on load
    std::vector<std::shared_ptr<Texture>> pages;            // premultiplied, with their levels
    std::vector<Entry> sprites;
  };

  // This build's rasterising code: a hash of its sources, made by the build.
  static std::string_view CodeVersion();
  // The hash of description files (name and text each, in the order given) and of `codeVersion`.
  static std::uint64_t KeyOf(const std::vector<std::pair<std::string, std::string>>& files,
                             std::string_view codeVersion = CodeVersion());
  // A start killed while writing leaves `path`.tmp<pid> (and the sizes file's) behind: those whose
  // process is gone are removed; a running writer's are left alone.
  static void RemoveStaleTemporaries(const std::string& path);
  // None, with the reason in `why`, unless the file is whole and was built for `key`.
  static std::optional<Contents> Read(const std::string& path, std::uint64_t key, std::string& why);
  // Only reads the pages, so it may run on another thread while the atlas is in use (atlas pages
  // are never changed after they are made).
  static bool Write(const std::string& path, std::uint64_t key, const Contents& contents);

  // The resized copies each page's first frame asked for, kept beside the atlas (same key) so the
  // next start can make them ahead. None unless whole, for `key`, and within sane sizes.
  using Sizes = std::vector<std::vector<ResizeKey>>;
  static std::optional<Sizes> ReadSizes(const std::string& path, std::uint64_t key, std::size_t pages);
  static bool WriteSizes(const std::string& path, std::uint64_t key, const Sizes& sizes);
};

}  // namespace engine
