#pragma once
#include "engine/render/Image.h"
#include "engine/render/SpriteResize.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

// Pixels a backend can draw from, held in one of two forms: a straight-alpha Image (text, small
// generated textures) or premultiplied levels, full size then halves (atlas pages, so the software
// backend draws from them without a copy of its own). Backends upload a texture on first use and
// again after SetImage; their copy is freed once the last shared_ptr to the texture is gone. Main
// thread only.
class Texture {
 public:
  static constexpr int kMaxLevel = 2;  // halves below full size

  static std::shared_ptr<Texture> Create(Image image);
  // `levels` as made by PremultipliedLevels (or read back from the atlas cache).
  static std::shared_ptr<Texture> CreatePremultiplied(std::vector<PremultipliedImage> levels);
  // Copies `height` rows of `width` RGBA8 pixels, `pitchBytes` apart (text surfaces, screenshots).
  static std::shared_ptr<Texture> CreateRgba(int width, int height, const std::uint8_t* rgba, int pitchBytes);

  // `base` alone at first; its halves (those WithHalves gives) are made when a backend first wants
  // them, with MakeHalves. For text, which is nearly always drawn at its own size.
  static std::shared_ptr<Texture> CreatePremultipliedHalvesOnDemand(PremultipliedImage base);
  // `image` premultiplied, then WithHalves.
  static std::vector<PremultipliedImage> PremultipliedLevels(const Image& image);
  // `base` then its halves (2x2 averages) while both sides are at least 2, up to kMaxLevel.
  static std::vector<PremultipliedImage> WithHalves(PremultipliedImage base);
  static std::uint32_t Premultiply(const std::uint8_t* rgba);

  int Width() const { return premultiplied_.empty() ? image_.width : premultiplied_[0].width; }
  int Height() const { return premultiplied_.empty() ? image_.height : premultiplied_[0].height; }
  bool Empty() const { return Width() <= 0 || Height() <= 0; }
  // The straight-alpha pixels; empty for a premultiplied texture.
  const Image& GetImage() const { return image_; }
  bool IsPremultiplied() const { return !premultiplied_.empty(); }
  // Empty for a straight-alpha texture.
  const std::vector<PremultipliedImage>& Levels() const { return premultiplied_; }
  bool HalvesPending() const { return halvesPending_; }
  // Adds the pending halves to Levels(); the levels' pixel buffers stay where they were.
  void MakeHalves() const;
  // One pixel as straight RGBA8 in either form (a premultiplied one is divided back, so a colour
  // under low alpha comes back to within rounding).
  void StraightPixel(int x, int y, std::uint8_t out[4]) const;
  void SetImage(Image image);

  // Copies of this (premultiplied) texture that the first frame will want, made from now on on
  // worker threads (ResizeAhead); what the backend does not take goes with DropResizedAhead.
  void ResizeAheadOf(std::vector<ResizeKey> keys);
  void DropResizedAhead();
  // For the software backend: moves a copy made ahead for `key` into `out`; false when there is none.
  bool TakeResized(const ResizeKey& key, ResizedSprite& out) const;
  // The backend tells each copy it makes or takes; kept while noting is on, for the next start.
  void NoteResized(const ResizeKey& key) const;
  void SetNoting(bool on);
  const std::vector<ResizeKey>& NotedResized() const { return noted_; }

  // Unique per texture for the process; Version bumps on every SetImage.
  std::uint64_t Id() const { return id_; }
  std::uint64_t Version() const { return version_; }

  explicit Texture(Image image);
  explicit Texture(std::vector<PremultipliedImage> levels);

 private:
  Image image_;
  mutable std::vector<PremultipliedImage> premultiplied_;
  mutable bool halvesPending_ = false;
  // After premultiplied_, so it is destroyed (its pool tasks cancelled or finished) while the levels it reads exist.
  mutable std::unique_ptr<ResizeAhead> ahead_;
  mutable std::vector<ResizeKey> noted_;
  bool noting_ = false;
  std::uint64_t id_;
  std::uint64_t version_ = 1;
};

}  // namespace engine
