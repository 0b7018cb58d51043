#pragma once
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlasCache.h"
#include "engine/render/Texture.h"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace engine {

struct RasterJob;

// Sprites packed into a few large texture pages, held once, premultiplied with their half-size levels
// (Texture::CreatePremultiplied). Procedural sprites are rasterised from JSON
// descriptions (the format is documented in SpriteRasterizer.h). Loading never throws: a bad file
// or sprite logs an error and is skipped.
class SpriteAtlas {
 public:
  SpriteAtlas() = default;
  ~SpriteAtlas();
  SpriteAtlas(const SpriteAtlas&) = delete;
  SpriteAtlas& operator=(const SpriteAtlas&) = delete;

  // Every *.json in `dir`, in name order. False when the folder is missing or a file failed. With a
  // `cacheFile`, an empty atlas is read from it when it was built from these very files, and the
  // file is (re)written after a build otherwise (see SpriteAtlasCache). `codeVersion` names the
  // rasterising code the cache is keyed by (this build's; a test stands in another build's).
  bool LoadDirectory(const std::string& dir, const std::string& cacheFile = "",
                     std::string_view codeVersion = SpriteAtlasCache::CodeVersion());
  bool LoadFile(const std::string& path);
  bool LoadJson(const Json& document, std::string_view source);

  // The first frame's resized copies of each page, as noted by the last start (beside the cache),
  // are made from now on on worker threads; the pages note what this start's first frame asks for.
  void PrepareFirstFrame();
  // Keeps what the first frame asked for (when it changed) and lets go of copies made in vain.
  void FirstFrameDrawn();

  // Adds a ready image; it is packed with the next Pack (Load* pack at their end).
  void Add(std::string name, Image image, float pixelsPerUnit = 100.f, Vector2 pivot = {0.5f, 0.5f},
           SpriteBorder border = {});
  void Pack();

  Sprite Find(std::string_view name) const;  // none when missing
  bool Has(std::string_view name) const { return sprites_.count(std::string(name)) > 0; }
  std::vector<std::string> Names() const;
  std::size_t Count() const { return sprites_.size(); }
  const std::vector<std::shared_ptr<Texture>>& Pages() const { return pages_; }

  static constexpr int kPageSize = 2048;

 private:
  struct Pending {
    std::string name;
    Image image;
    float pixelsPerUnit;
    Vector2 pivot;
    SpriteBorder border;
  };
  bool Collect(const Json& document, const std::string& source, std::vector<RasterJob>& jobs);
  bool Build(std::vector<RasterJob>& jobs);
  void Publish(PremultipliedImage page, const std::vector<std::pair<const Pending*, Rect>>& placed);
  // Logs, and keeps the line for the cache while a cacheable build runs.
  void Report(LogLevel level, std::string text);
  void WriteCache(const std::string& path, std::uint64_t key, bool ok);
  void MergeDeferred();

  std::vector<Pending> pending_;
  Json sets_ = Json::object();
  Json palette_ = Json::object();
  std::map<std::string, Sprite, std::less<>> sprites_;
  std::vector<std::shared_ptr<Texture>> pages_;
  bool recording_ = false;
  std::vector<std::pair<LogLevel, std::string>> reports_;
  std::vector<std::pair<std::string, std::string>> deferred_;  // description files of a cached load
  std::thread cacheWriter_;
  std::string cacheFile_;  // of the last cacheable load
  std::uint64_t cacheKey_ = 0;
  SpriteAtlasCache::Sizes aheadSizes_;
};

}  // namespace engine
