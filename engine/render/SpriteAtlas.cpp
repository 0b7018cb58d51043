/*
 * Turns sprite descriptions into texture pages and a table of named sprites. Loading merges the
 * shared sets and colours, Collect expands descriptions into raster jobs, Build runs the jobs on
 * the worker pool and queues their images through Add, and Pack lays the queue out on pages that
 * Publish turns into textures. LoadDirectory can skip that path by taking finished pages from a
 * cache file, keeping the description texts in deferred_ until a later load needs their sets and
 * colours. PrepareFirstFrame and FirstFrameDrawn go around the first frame and depend on the cache
 * path and key that LoadDirectory stored.
 */
#include "engine/render/SpriteAtlas.h"

#include "engine/content/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/OutsideFile.h"
#include "engine/core/WorkerPool.h"
#include "engine/render/SpriteAtlasCache.h"
#include "engine/render/SpriteRasterizer.h"
#include "engine/render/SpriteTemplates.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <filesystem>
#include <thread>

namespace engine {

// One expanded description and what came of it. RunJobs fills result, or on an exception leaves it
// empty with the text in error; Build reads both once all jobs are done.
struct RasterJob {
  Json description;
  float ppu;
  std::string source;
  std::optional<SpriteRasterizer::Result> result;
  std::string error;
};

namespace {
constexpr int kPadding = 2;

void RunJobs(std::vector<RasterJob>& jobs, const Json& palette) {
  // Each job writes only its own slot, so the result does not depend on which thread took it.
  WorkerPool::Startup().ParallelFor(jobs.size(), [&jobs, &palette](std::size_t i) {
    RasterJob& job = jobs[i];
    try {
      job.result = SpriteRasterizer::Rasterize(job.description, palette, job.ppu, job.error);
    } catch (const std::exception& e) {
      job.error = e.what();
    }
  });
}

// Pages are made in the backend's premultiplied form; the straight sprite images go once packed.
void Blit(PremultipliedImage& page, const Image& img, int px, int py) {
  auto at = [&page](int x, int y) -> std::uint32_t& {
    return page.pixels[static_cast<std::size_t>(y) * page.width + x];
  };
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) at(px + x, py + y) = Texture::Premultiply(img.Pixel(x, y));
  // Extrude the edges into the padding so filtering at the border samples the sprite itself.
  for (int y = -kPadding; y < img.height + kPadding; ++y)
    for (int x = -kPadding; x < img.width + kPadding; ++x) {
      // Only the ring around the image is filled, from pixels the first loop has already
      // premultiplied. In an image 10 wide, x = -2 takes column 0 and x = 11 takes column 9. The
      // image needs at least one pixel each way, or the clamp bounds would cross.
      if (x >= 0 && y >= 0 && x < img.width && y < img.height) continue;
      const int sx = std::clamp(x, 0, img.width - 1), sy = std::clamp(y, 0, img.height - 1);
      at(px + x, py + y) = at(px + sx, py + sy);
    }
}

PremultipliedImage BlankPage(int width, int height) {
  PremultipliedImage page;
  page.width = width;
  page.height = height;
  page.pixels.assign(static_cast<std::size_t>(width) * height, 0);
  return page;
}

std::optional<Json> ReadJsonFile(const std::string& path) {
  std::string error;
  const auto text = OutsideFile::Read(path, error);
  if (!text) return std::nullopt;
  return JsonText::Parse(*text);
}

void MergeObject(Json& into, const Json& from) {
  // A section absent from a document arrives as null and is passed over. Keys merge one level
  // deep, so a later value replaces the whole earlier value of that key.
  if (!from.is_object()) return;
  if (!into.is_object()) into = Json::object();
  for (const auto& [k, v] : from.items()) into[k] = v;
}
}  // namespace

SpriteAtlas::~SpriteAtlas() {
  // Destroying a std::thread that is still joinable ends the program.
  if (cacheWriter_.joinable()) cacheWriter_.join();
}

void SpriteAtlas::Report(LogLevel level, std::string text) {
  Log::Write(level, text);
  if (recording_) reports_.emplace_back(level, std::move(text));
}

bool SpriteAtlas::LoadDirectory(const std::string& dir, const std::string& cacheFile, std::string_view codeVersion) {
  MergeDeferred();
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) {
    Log::Errorf("Sprite folder {} does not exist", dir);
    return false;
  }
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path().string());
  // Directory order is unspecified; sorting fixes which file's set or colour wins and keeps the
  // key the same from start to start.
  std::sort(files.begin(), files.end());
  std::vector<std::pair<std::string, std::string>> texts;
  for (const auto& f : files) {
    std::string error;
    // A file that cannot be read goes on as empty text, so it still counts in the key and is
    // reported in the parse loop.
    texts.emplace_back(f, OutsideFile::Read(f, error).value_or(std::string()));
  }
  // The cache holds a whole atlas, so it is used only when nothing is loaded or queued yet.
  const bool cacheable = !cacheFile.empty() && pages_.empty() && sprites_.empty() && pending_.empty();
  const std::uint64_t key = cacheable ? SpriteAtlasCache::KeyOf(texts, codeVersion) : 0;
  if (cacheable) {
    SpriteAtlasCache::RemoveStaleTemporaries(cacheFile);
    cacheFile_ = cacheFile;
    cacheKey_ = key;
    std::string why;
    if (auto cached = SpriteAtlasCache::Read(cacheFile, key, why)) {
      for (const auto& [level, text] : cached->reports) Log::Write(level, text);
      // Runs before the pages are moved out below; Read has already checked each page index
      // against the page count.
      for (auto& e : cached->sprites)
        sprites_[e.name] = Sprite::Create(e.name, cached->pages[e.page], e.rect, e.pixelsPerUnit, e.pivot, e.border);
      pages_ = std::move(cached->pages);
      deferred_ = std::move(texts);  // sets and colours, read only if more descriptions come
      // The outcome of the build that wrote the cache, so a folder with a bad file returns false
      // on cached starts too.
      return cached->ok;
    }
    Log::Infof("Sprite cache {} not used ({}): building the atlas", cacheFile, why);
  }
  recording_ = cacheable;
  reports_.clear();
  bool ok = true;
  std::vector<std::pair<Json, std::string>> docs;
  // This pass merges the sets and colours of all files before Collect expands any sprite, so a
  // sprite may use a set defined in a file later in name order.
  for (const auto& [f, text] : texts) {
    auto doc = JsonText::Parse(text);
    if (!doc || !doc->is_object()) {
      Report(LogLevel::Error, fmt::format("Sprite file {} is not a JSON object", f));
      ok = false;
      continue;
    }
    MergeObject(sets_, doc->value("sets", Json()));
    MergeObject(palette_, doc->value("colors", Json()));
    docs.emplace_back(std::move(*doc), f);
  }
  std::vector<RasterJob> jobs;
  // Collect stands first so that an earlier failure does not stop the remaining documents from
  // being queued.
  for (const auto& [doc, source] : docs) ok = Collect(doc, source, jobs) && ok;
  ok = Build(jobs) && ok;
  recording_ = false;
  if (cacheable && !pages_.empty()) WriteCache(cacheFile, key, ok);
  return ok;
}

// The file is written on a thread of its own so the first frame does not wait for it. The thread
// gets its own copy of the sprite table and shared references to the pages, which nothing changes
// once made; it touches nothing of the atlas, which joins it before going.
void SpriteAtlas::WriteCache(const std::string& path, std::uint64_t key, bool ok) {
  SpriteAtlasCache::Contents contents;
  contents.ok = ok;
  contents.reports = std::move(reports_);
  reports_.clear();
  contents.pages = pages_;
  for (const auto& [name, sprite] : sprites_) {
    // Textures are matched by pointer; the cache stores the position in pages_, since pointers
    // mean nothing to the next start.
    const auto page = std::find(pages_.begin(), pages_.end(), sprite.GetTexture());
    if (page == pages_.end()) continue;
    contents.sprites.push_back({name, static_cast<std::uint32_t>(page - pages_.begin()), sprite.TextureRect(),
                                sprite.PixelsPerUnit(), sprite.Pivot(), sprite.Border()});
  }
  // Assigning to a thread object that is still joinable would end the program, so an earlier write
  // is waited for.
  if (cacheWriter_.joinable()) cacheWriter_.join();
  // Nothing is logged from there (log sinks belong to the main thread): a cache that could not be
  // written is only built again next time.
  cacheWriter_ =
      std::thread([path, key, contents = std::move(contents)] { SpriteAtlasCache::Write(path, key, contents); });
}

namespace {
std::string SizesFile(const std::string& cacheFile) { return cacheFile + ".sizes"; }
}  // namespace

void SpriteAtlas::PrepareFirstFrame() {
  if (cacheFile_.empty()) return;
  aheadSizes_ =
      SpriteAtlasCache::ReadSizes(SizesFile(cacheFile_), cacheKey_, pages_.size()).value_or(SpriteAtlasCache::Sizes{});
  for (std::size_t p = 0; p < pages_.size(); ++p) {
    // Without a usable sizes file aheadSizes_ is empty and nothing is made ahead; otherwise
    // ReadSizes has made sure of one entry per page.
    if (p < aheadSizes_.size()) pages_[p]->ResizeAheadOf(aheadSizes_[p]);
    pages_[p]->SetNoting(true);
  }
}

void SpriteAtlas::FirstFrameDrawn() {
  if (cacheFile_.empty()) return;
  SpriteAtlasCache::Sizes noted;
  for (const auto& page : pages_) {
    noted.push_back(page->NotedResized());
    page->SetNoting(false);
    page->DropResizedAhead();
  }
  // With pages present, noted has one entry per page and so differs from an empty aheadSizes_: the
  // file is written even when nothing was resized. An unchanged list costs no write.
  if (noted != aheadSizes_ && !SpriteAtlasCache::WriteSizes(SizesFile(cacheFile_), cacheKey_, noted))
    Log::Warningf("Sprite cache {} could not be written", SizesFile(cacheFile_));
  aheadSizes_.clear();
}

void SpriteAtlas::MergeDeferred() {
  for (const auto& [f, text] : deferred_) {
    auto doc = JsonText::Parse(text);
    // Passed over silently, since the reports replayed from the cache already named the file.
    if (!doc || !doc->is_object()) continue;
    MergeObject(sets_, doc->value("sets", Json()));
    MergeObject(palette_, doc->value("colors", Json()));
  }
  deferred_.clear();
}

bool SpriteAtlas::LoadFile(const std::string& path) {
  auto doc = ReadJsonFile(path);
  if (!doc || !doc->is_object()) {
    Log::Errorf("Sprite file {} is not a JSON object", path);
    return false;
  }
  return LoadJson(*doc, path);
}

bool SpriteAtlas::LoadJson(const Json& document, std::string_view source) {
  MergeDeferred();
  if (!document.is_object()) {
    Log::Errorf("Sprite document {} is not a JSON object", source);
    return false;
  }
  MergeObject(sets_, document.value("sets", Json()));
  MergeObject(palette_, document.value("colors", Json()));
  std::vector<RasterJob> jobs;
  bool ok = Collect(document, std::string(source), jobs);
  return Build(jobs) && ok;
}

bool SpriteAtlas::Collect(const Json& document, const std::string& source, std::vector<RasterJob>& jobs) {
  const float ppu = document.value("ppu", 100.f);
  const Json& list = document.value("sprites", Json::array());
  bool ok = true;
  for (const Json& sprite : list) {
    std::vector<std::string> errors;
    // What Expand returned is queued even when it also gave errors; those are reported and turn
    // the result false.
    for (Json& d : SpriteTemplates::Expand(sprite, sets_, errors)) jobs.push_back({std::move(d), ppu, source, {}, {}});
    for (const auto& e : errors) Report(LogLevel::Error, fmt::format("{}: {}", source, e));
    ok = ok && errors.empty();
  }
  return ok;
}

bool SpriteAtlas::Build(std::vector<RasterJob>& jobs) {
  RunJobs(jobs, palette_);
  bool ok = true;
  // Results are taken in job order, not in order of completion, so the queue for Pack does not
  // depend on thread timing.
  for (RasterJob& job : jobs) {
    std::string name = job.description.value("name", "");
    if (!job.result || name.empty()) {
      Report(LogLevel::Error,
             fmt::format("{}: sprite '{}' skipped: {}", job.source, name, name.empty() ? "no name" : job.error));
      ok = false;
      continue;
    }
    Add(std::move(name), std::move(job.result->image), job.result->pixelsPerUnit, job.result->pivot,
        job.result->border);
  }
  Pack();
  return ok;
}

void SpriteAtlas::Add(std::string name, Image image, float pixelsPerUnit, Vector2 pivot, SpriteBorder border) {
  if (image.Empty()) {
    Report(LogLevel::Error, fmt::format("Sprite '{}' has no pixels", name));
    return;
  }
  pending_.push_back({std::move(name), std::move(image), pixelsPerUnit, pivot, border});
}

void SpriteAtlas::Publish(PremultipliedImage page, const std::vector<std::pair<const Pending*, Rect>>& placed) {
  // Pack calls this before it has filled a first page, and again at its end when all sprites had
  // pages of their own; both find nothing placed.
  if (placed.empty()) return;
  auto texture = Texture::CreatePremultiplied(Texture::WithHalves(std::move(page)));
  pages_.push_back(texture);
  for (const auto& [p, rect] : placed) {
    if (sprites_.count(p->name))
      Report(LogLevel::Warning, fmt::format("Sprite '{}' is defined twice; the last one wins", p->name));
    sprites_[p->name] = Sprite::Create(p->name, texture, rect, p->pixelsPerUnit, p->pivot, p->border);
  }
}

// Shelf packing, tallest first; a sprite too big for a page gets a page of its own. Places are
// found first, so the last page is allocated with only the rows in use: less memory and upload time.
void SpriteAtlas::Pack() {
  if (pending_.empty()) return;
  // Stable, so images of equal height keep their queue order and the layout is repeatable.
  std::stable_sort(pending_.begin(), pending_.end(),
                   [](const Pending& a, const Pending& b) { return a.image.height > b.image.height; });
  struct Place {
    int page;  // -1: a page of its own
    int x, y;
  };
  std::vector<Place> places;
  places.reserve(pending_.size());
  int pages = 0, x = 0, y = 0, shelf = 0;
  for (const Pending& p : pending_) {
    const int w = p.image.width + 2 * kPadding, h = p.image.height + 2 * kPadding;
    // Padding counts: the largest image for a shared page is 2044 pixels a side, as 2044 + 4 =
    // 2048.
    if (w > kPageSize || h > kPageSize) {
      places.push_back({-1, 0, 0});
      continue;
    }
    // Images 100 wide take 104 each, so 19 fill a shelf up to x = 1976 and the next, needing 2080,
    // starts a new one below.
    if (x + w > kPageSize) {
      x = 0;
      y += shelf;
      shelf = 0;
    }
    if (y + h > kPageSize) {
      ++pages;
      x = y = shelf = 0;
    }
    places.push_back({pages, x, y});
    x += w;
    shelf = std::max(shelf, h);
  }
  const int lastRows = std::min(kPageSize, y + shelf);
  PremultipliedImage page;
  int pageIndex = -1;
  // Points into pending_, which must not grow or shrink until the last Publish is done; clearing
  // an image leaves the name and placement fields intact.
  std::vector<std::pair<const Pending*, Rect>> placed;
  for (std::size_t i = 0; i < pending_.size(); ++i) {
    Pending& p = pending_[i];
    const Place& at = places[i];
    const Rect inner(kPadding, kPadding, static_cast<float>(p.image.width), static_cast<float>(p.image.height));
    if (at.page < 0) {
      PremultipliedImage own = BlankPage(p.image.width + 2 * kPadding, p.image.height + 2 * kPadding);
      Blit(own, p.image, kPadding, kPadding);
      p.image = {};
      Publish(std::move(own), {{&p, inner}});
      continue;
    }
    if (at.page != pageIndex) {
      Publish(std::move(page), placed);
      placed.clear();
      pageIndex = at.page;
      page = BlankPage(kPageSize, at.page == pages && lastRows > 0 ? lastRows : kPageSize);
    }
    Blit(page, p.image, at.x + kPadding, at.y + kPadding);
    p.image = {};  // the load-time copy goes as soon as it is on its page
    placed.push_back(
        {&p, Rect(static_cast<float>(at.x) + inner.x, static_cast<float>(at.y) + inner.y, inner.width, inner.height)});
  }
  Publish(std::move(page), placed);
  pending_.clear();
}

Sprite SpriteAtlas::Find(std::string_view name) const {
  auto it = sprites_.find(name);
  return it == sprites_.end() ? Sprite{} : it->second;
}

std::vector<std::string> SpriteAtlas::Names() const {
  std::vector<std::string> out;
  out.reserve(sprites_.size());
  for (const auto& [name, s] : sprites_) out.push_back(name);
  return out;
}

}  // namespace engine
