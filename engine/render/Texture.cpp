#include "engine/render/Texture.h"

#include <atomic>
#include <cstring>

namespace engine {
namespace {
std::uint64_t NextTextureId() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}
}  // namespace

Texture::Texture(Image image) : image_(std::move(image)), id_(NextTextureId()) {}

std::shared_ptr<Texture> Texture::Create(Image image) { return std::make_shared<Texture>(std::move(image)); }

std::shared_ptr<Texture> Texture::CreateRgba(int width, int height, const std::uint8_t* rgba, int pitchBytes) {
  if (width <= 0 || height <= 0 || !rgba) return Create(Image{});
  Image image(width, height);
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  for (int y = 0; y < height; ++y) std::memcpy(image.Pixel(0, y), rgba + static_cast<std::size_t>(y) * pitchBytes, row);
  return Create(std::move(image));
}

void Texture::SetImage(Image image) {
  image_ = std::move(image);
  ++version_;
}

}  // namespace engine
