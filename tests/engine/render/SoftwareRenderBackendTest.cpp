#include "engine/render/SoftwareRenderBackend.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

using namespace engine;

namespace {
// 32 x 32 texels: flat blocks (opaque, translucent, clear) beside a noisy band, so an enlarged
// quad has both one-value cells and cells that blend per pixel.
std::shared_ptr<Texture> Patchwork() {
  Image image(32, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      std::uint8_t* p = image.Pixel(x, y);
      const std::uint32_t n = static_cast<std::uint32_t>(x * 73 + y * 151) * 2654435761u;
      if (y < 8) {
        p[0] = 200, p[1] = 40, p[2] = 10, p[3] = 255;
      } else if (y < 14) {
        p[0] = 10, p[1] = 90, p[2] = 220, p[3] = 120;
      } else if (y < 18) {
        p[3] = 0;
      } else {
        p[0] = static_cast<std::uint8_t>(n >> 24), p[1] = static_cast<std::uint8_t>(n >> 16),
        p[2] = static_cast<std::uint8_t>(n >> 8), p[3] = static_cast<std::uint8_t>(x < 16 ? 255 : n & 0xFF);
      }
    }
  return Texture::Create(std::move(image));
}

RenderQuad Upright(const Texture& texture, Rect source, Rect dest, Color color, bool flipX, bool flipY) {
  RenderQuad q;
  q.texture = &texture;
  q.source = source;
  const float l = flipX ? dest.Max().x : dest.x, r = flipX ? dest.x : dest.Max().x;
  const float t = flipY ? dest.Max().y : dest.y, b = flipY ? dest.y : dest.Max().y;
  q.corners = {Vector2{l, t}, Vector2{r, t}, Vector2{r, b}, Vector2{l, b}};
  q.color = color;
  return q;
}

Image Frame(SoftwareRenderBackend& backend, std::span<const RenderQuad> quads, const std::optional<Rect>& clip) {
  backend.BeginFrame();
  backend.Clear(Color{0.3f, 0.5f, 0.2f, 1.f});
  backend.SetClip(clip);
  backend.DrawQuads(quads);
  Image out;
  EXPECT_TRUE(backend.ReadPixels(out));
  backend.EndFrame();
  return out;
}
}  // namespace

// A size seen for the first time is sampled straight onto the screen; from the next frame on it
// draws from a resized copy. Both must give the same pixels, or a sprite flickers when it stops
// growing.
TEST(SoftwareRenderBackendTest, AQuadSampledStraightMatchesItsResizedCopyPixelForPixel) {
  const auto texture = Patchwork();
  struct Case {
    const char* name;
    Rect source, dest;
    Color color;
    bool flipX, flipY;
    std::optional<Rect> clip;
  };
  const Color white = Color::White();
  const Case cases[] = {
      {"enlarged six times, off the edges", {0, 0, 32, 32}, {-40, -30, 192, 192}, white, false, false, {}},
      {"enlarged, part of the source", {4, 6, 20, 16}, {10, 10, 110, 97}, white, false, false, {}},
      {"same size", {0, 0, 32, 32}, {20, 30, 32, 32}, white, false, false, {}},
      {"shrunk", {0, 0, 32, 32}, {5, 5, 13, 11}, white, false, false, {}},
      {"mirrored both ways", {0, 0, 32, 32}, {7, 3, 101, 123}, white, true, true, {}},
      {"mirrored across", {2, 0, 30, 32}, {7, 3, 77, 64}, white, true, false, {}},
      {"tinted translucent", {0, 0, 32, 32}, {0, 0, 128, 128}, {0.4f, 0.8f, 1.f, 0.6f}, false, false, {}},
      {"tinted opaque", {0, 0, 32, 32}, {9, 0, 90, 128}, {0.9f, 0.2f, 0.5f, 1.f}, false, false, {}},
      {"clipped", {0, 0, 32, 32}, {-10, -10, 150, 150}, white, false, false, Rect{17, 23, 61, 45}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto backend = SoftwareRenderBackend::CreateOffscreen(128, 128);
    ASSERT_TRUE(backend);
    const RenderQuad quad = Upright(*texture, c.source, c.dest, c.color, c.flipX, c.flipY);
    const Image backdrop = Frame(*backend, {}, c.clip);
    const Image sampled = Frame(*backend, {&quad, 1}, c.clip);
    Frame(*backend, {&quad, 1}, c.clip);  // the size held: its copy is built
    const Image copied = Frame(*backend, {&quad, 1}, c.clip);
    ASSERT_EQ(sampled.rgba.size(), copied.rgba.size());
    int differing = 0, drawn = 0;
    for (std::size_t i = 0; i < sampled.rgba.size(); ++i) {
      differing += sampled.rgba[i] != copied.rgba[i];
      drawn += sampled.rgba[i] != backdrop.rgba[i];
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(drawn, 0) << "the quad left no mark";
  }
}
