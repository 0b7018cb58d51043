/*
 * Stores texture pixels as a straight-alpha image or as premultiplied levels, and converts between
 * the two. Whether premultiplied_ is empty decides which form is in use, so the factories and
 * SetImage keep that state consistent. Premultiplied pixels are 32-bit words with alpha in the top
 * byte, then red, green and blue. Copies resized ahead read premultiplied_ by reference from
 * worker threads, so ahead_ has to be gone before the levels are replaced.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace engine {
namespace {
// Atomic, so no two textures get the same id even when made on different threads. Ids start at 1.
std::uint64_t NextTextureId() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

// Averages 2x2 blocks. An odd last row or column is dropped: a 5-pixel-wide source gives 2 pixels
// from columns 0 to 3. Premultiplied channels can be averaged directly, with no weighting by
// alpha.
PremultipliedImage HalfOf(const PremultipliedImage& src) {
  PremultipliedImage dst;
  dst.width = src.width / 2;
  dst.height = src.height / 2;
  dst.pixels.resize(static_cast<std::size_t>(dst.width) * dst.height);
  for (int y = 0; y < dst.height; ++y)
    for (int x = 0; x < dst.width; ++x) {
      const std::uint32_t* s0 = &src.pixels[static_cast<std::size_t>(2 * y) * src.width + 2 * x];
      const std::uint32_t* s1 = s0 + src.width;
      std::uint32_t out = 0;
      for (int shift = 0; shift < 32; shift += 8) {
        std::uint32_t sum = ((s0[0] >> shift) & 0xFF) + ((s0[1] >> shift) & 0xFF) + ((s1[0] >> shift) & 0xFF) +
                            ((s1[1] >> shift) & 0xFF);
        // Adding 2 rounds to nearest: 255 + 255 + 0 + 0 = 510 gives 128. The result fits 8 bits,
        // so channels cannot spill into each other.
        out |= ((sum + 2) / 4) << shift;
      }
      dst.pixels[static_cast<std::size_t>(y) * dst.width + x] = out;
    }
  return dst;
}
}  // namespace

// Adding 127 before dividing rounds to nearest: colour 200 at alpha 128 becomes 25727 / 255 = 100.
std::uint32_t Texture::Premultiply(const std::uint8_t* p) {
  const std::uint32_t a = p[3];
  auto m = [a](std::uint32_t c) { return (c * a + 127) / 255; };
  return a << 24 | m(p[0]) << 16 | m(p[1]) << 8 | m(p[2]);
}

Texture::Texture(Image image) : image_(std::move(image)), id_(NextTextureId()) {}

Texture::Texture(std::vector<PremultipliedImage> levels) : premultiplied_(std::move(levels)), id_(NextTextureId()) {}

std::shared_ptr<Texture> Texture::Create(Image image) { return std::make_shared<Texture>(std::move(image)); }

std::shared_ptr<Texture> Texture::CreatePremultiplied(std::vector<PremultipliedImage> levels) {
  // An unusable base becomes an empty straight texture, so a texture made here is premultiplied
  // only if its first level has pixels.
  if (levels.empty() || levels[0].width <= 0 || levels[0].height <= 0) return Create(Image{});
  return std::make_shared<Texture>(std::move(levels));
}

std::shared_ptr<Texture> Texture::CreatePremultipliedHalvesOnDemand(PremultipliedImage base) {
  std::vector<PremultipliedImage> levels;
  levels.push_back(std::move(base));
  auto texture = CreatePremultiplied(std::move(levels));
  // Stays false when the base was unusable, since MakeHalves would otherwise index a level that
  // does not exist.
  texture->halvesPending_ = texture->IsPremultiplied();
  return texture;
}

void Texture::MakeHalves() const {
  if (!halvesPending_) return;
  halvesPending_ = false;
  // Made ahead copies read the levels from other threads; a texture with halves pending has none.
  if (ahead_) return;
  // The base is moved out and back in as the first of the new levels. References to the old level
  // objects end here, so callers must fetch them from Levels() again.
  std::vector<PremultipliedImage> levels = WithHalves(std::move(premultiplied_[0]));
  premultiplied_ = std::move(levels);
}

std::shared_ptr<Texture> Texture::CreateRgba(int width, int height, const std::uint8_t* rgba, int pitchBytes) {
  if (width <= 0 || height <= 0 || !rgba) return Create(Image{});
  Image image(width, height);
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  // Rows are copied one by one because the pitch may exceed the pixel bytes: 3 pixels at pitch 16
  // copy 12 bytes and skip 4.
  for (int y = 0; y < height; ++y) std::memcpy(image.Pixel(0, y), rgba + static_cast<std::size_t>(y) * pitchBytes, row);
  return Create(std::move(image));
}

std::vector<PremultipliedImage> Texture::PremultipliedLevels(const Image& image) {
  if (image.Empty()) return {};
  PremultipliedImage base;
  base.width = image.width;
  base.height = image.height;
  base.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
  for (std::size_t i = 0; i < base.pixels.size(); ++i) base.pixels[i] = Premultiply(image.rgba.data() + i * 4);
  return WithHalves(std::move(base));
}

// With kMaxLevel at 2 there are at most three levels: 100x40, 50x20, 25x10. A 5x3 base stops after
// 2x1, as one side is then below 2.
std::vector<PremultipliedImage> Texture::WithHalves(PremultipliedImage base) {
  std::vector<PremultipliedImage> levels;
  levels.push_back(std::move(base));
  // Half-size copies for sprites drawn at half size or less.
  while (static_cast<int>(levels.size()) <= kMaxLevel && levels.back().width >= 2 && levels.back().height >= 2)
    levels.push_back(HalfOf(levels.back()));
  return levels;
}

// The coordinates are not checked and must lie inside the texture.
void Texture::StraightPixel(int x, int y, std::uint8_t out[4]) const {
  if (premultiplied_.empty()) {
    std::memcpy(out, image_.Pixel(x, y), 4);
    return;
  }
  const PremultipliedImage& base = premultiplied_[0];
  const std::uint32_t p = base.pixels[static_cast<std::size_t>(y) * base.width + x];
  const std::uint32_t a = p >> 24;
  // Divides alpha back out with rounding: 100 at alpha 128 gives 25564 / 128 = 199, where the
  // colour may have been 200. Zero alpha returns 0 to avoid dividing by zero, and the clamp covers
  // a channel larger than its alpha.
  auto unmultiply = [a](std::uint32_t c) {
    return static_cast<std::uint8_t>(a == 0 ? 0 : std::min<std::uint32_t>(255, (c * 255 + a / 2) / a));
  };
  out[0] = unmultiply((p >> 16) & 0xFF);
  out[1] = unmultiply((p >> 8) & 0xFF);
  out[2] = unmultiply(p & 0xFF);
  out[3] = static_cast<std::uint8_t>(a);
}

void Texture::SetImage(Image image) {
  // Must come first: the destructor waits for running tasks that still read the levels cleared
  // below.
  ahead_.reset();
  image_ = std::move(image);
  premultiplied_.clear();
  halvesPending_ = false;
  ++version_;
}

}  // namespace engine

namespace engine {

void Texture::ResizeAheadOf(std::vector<ResizeKey> keys) {
  // The old batch is stopped before a new one starts. A straight-alpha texture or an empty key
  // list leaves none.
  ahead_.reset();
  if (!premultiplied_.empty() && !keys.empty()) ahead_ = std::make_unique<ResizeAhead>(premultiplied_, std::move(keys));
}

void Texture::DropResizedAhead() { ahead_.reset(); }

bool Texture::TakeResized(const ResizeKey& key, ResizedSprite& out) const { return ahead_ && ahead_->Take(key, out); }

// Keeps each key once, in the order first seen, by a linear search.
void Texture::NoteResized(const ResizeKey& key) const {
  if (noting_ && std::find(noted_.begin(), noted_.end(), key) == noted_.end()) noted_.push_back(key);
}

void Texture::SetNoting(bool on) {
  noting_ = on;
  // Only switching on clears the list, so the keys can still be read after noting is switched off.
  if (on) noted_.clear();
}

}  // namespace engine
