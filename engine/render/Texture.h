#pragma once
#include "engine/render/Image.h"

#include <cstdint>
#include <memory>

namespace engine {

// Pixels a backend can draw from. Backends upload a texture on first use and again after SetImage;
// their copy is freed once the last shared_ptr to the texture is gone. Main thread only.
class Texture {
 public:
  static std::shared_ptr<Texture> Create(Image image);
  // Copies `height` rows of `width` RGBA8 pixels, `pitchBytes` apart (text surfaces, screenshots).
  static std::shared_ptr<Texture> CreateRgba(int width, int height, const std::uint8_t* rgba, int pitchBytes);

  int Width() const { return image_.width; }
  int Height() const { return image_.height; }
  const Image& GetImage() const { return image_; }
  void SetImage(Image image);

  // Unique per texture for the process; Version bumps on every SetImage.
  std::uint64_t Id() const { return id_; }
  std::uint64_t Version() const { return version_; }

  explicit Texture(Image image);

 private:
  Image image_;
  std::uint64_t id_;
  std::uint64_t version_ = 1;
};

}  // namespace engine
