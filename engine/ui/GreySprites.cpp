/*
 * Builds greyscale copies of sprites on demand and keeps them in a cache for the life of the
 * process. A lookup is keyed by the texture's identity, its version and the sprite's rectangle, so
 * the pixel work runs only on a miss.
 */
#include "engine/ui/GreySprites.h"

#include "engine/render/Image.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace engine {
namespace {
using Key = std::tuple<std::uint64_t, std::uint64_t, int, int, int, int>;

Sprite MakeGrey(const Sprite& sprite) {
  const Texture& texture = *sprite.GetTexture();
  const int width = texture.Width(), height = texture.Height();
  const Rect r = sprite.TextureRect();
  // Keeps the cut inside the texture: with a width of 64, a rectangle at x 60 that is 10 wide
  // gives x0 = 60 and w = 4.
  const int x0 = std::clamp(static_cast<int>(r.x), 0, width), y0 = std::clamp(static_cast<int>(r.y), 0, height);
  const int w = std::clamp(static_cast<int>(r.width), 0, width - x0);
  const int h = std::clamp(static_cast<int>(r.height), 0, height - y0);
  Image grey(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      std::uint8_t p[4];
      texture.StraightPixel(x0 + x, y0 + y, p);
      // The weights add up to 1, and min keeps rounding from pushing the value past a byte. Pure
      // red (255, 0, 0) gives 76.2, stored as 76.
      const auto luma = static_cast<std::uint8_t>(std::min(255.f, 0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2]));
      std::uint8_t* q = grey.Pixel(x, y);
      q[0] = q[1] = q[2] = luma;
      q[3] = p[3];
    }
  }
  auto made = Texture::Create(std::move(grey));
  // The new texture holds just the cut-out part, so its rectangle starts at 0, 0 whatever the
  // source's position was.
  return Sprite::Create(sprite.Name() + "#grey", std::move(made),
                        Rect{0, 0, static_cast<float>(w), static_cast<float>(h)}, sprite.PixelsPerUnit(),
                        sprite.Pivot(), sprite.Border());
}
}  // namespace

Sprite GreySprites::Of(const Sprite& sprite) {
  // Nothing to convert: the sprite comes back as it was, and MakeGrey can rely on having a
  // texture.
  if (!sprite || !sprite.GetTexture() || sprite.GetTexture()->Empty()) return sprite;
  static std::map<Key, Sprite> cache;
  const Texture& t = *sprite.GetTexture();
  const Rect r = sprite.TextureRect();
  // A new texture version makes a new key, so changed pixels get a new copy; the older entry stays
  // in the map.
  const Key key{t.Id(),
                t.Version(),
                static_cast<int>(r.x),
                static_cast<int>(r.y),
                static_cast<int>(r.width),
                static_cast<int>(r.height)};
  auto it = cache.find(key);
  if (it == cache.end()) it = cache.emplace(key, MakeGrey(sprite)).first;
  return it->second;
}

}  // namespace engine
