#include "engine/render/SoftwareRenderBackend.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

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

// The filter written out plainly, channel by channel: premultiplied texels, the pixel centre mapped
// into the source, clamped to it, 8-bit fractions, rounded once at the end.
std::uint32_t Premultiplied(const std::uint8_t* p) {
  const std::uint32_t a = p[3];
  auto m = [a](std::uint32_t c) { return (c * a + 127) / 255; };
  return a << 24 | m(p[0]) << 16 | m(p[1]) << 8 | m(p[2]);
}

std::uint32_t Filtered(const Image& image, float u, float v) {
  const int last = image.width - 1, lastRow = image.height - 1;
  u = std::clamp(u, 0.f, static_cast<float>(last));
  v = std::clamp(v, 0.f, static_cast<float>(lastRow));
  const int ix = std::min(static_cast<int>(u), last), iy = std::min(static_cast<int>(v), lastRow);
  const int jx = std::min(ix + 1, last), jy = std::min(iy + 1, lastRow);
  const std::uint32_t fx = static_cast<std::uint32_t>((u - static_cast<float>(ix)) * 256.f);
  const std::uint32_t fy = static_cast<std::uint32_t>((v - static_cast<float>(iy)) * 256.f);
  const std::uint32_t p00 = Premultiplied(image.Pixel(ix, iy)), p10 = Premultiplied(image.Pixel(jx, iy));
  const std::uint32_t p01 = Premultiplied(image.Pixel(ix, jy)), p11 = Premultiplied(image.Pixel(jx, jy));
  std::uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    auto c = [shift](std::uint32_t p) { return (p >> shift) & 0xFFu; };
    const std::uint32_t top = c(p00) * (256 - fx) + c(p10) * fx, bottom = c(p01) * (256 - fx) + c(p11) * fx;
    out |= ((top * (256 - fy) + bottom * fy + 32768) >> 16) << shift;
  }
  return out;
}

Image Frame(SoftwareRenderBackend& backend, std::span<const RenderQuad> quads, const std::optional<Rect>& clip,
            Color backdrop = Color{0.3f, 0.5f, 0.2f, 1.f}) {
  backend.BeginFrame();
  backend.Clear(backdrop);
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

// Enlarged (cells many pixels wide, flat and not), at its own size and shrunk, over black: every
// pixel is the plainly written filter's, whether sampled straight or drawn from the built copy.
TEST(SoftwareRenderBackendTest, UprightQuadsAreFilteredBilinearlyToTheLastBit) {
  const auto texture = Patchwork();
  const Image& source = texture->GetImage();
  const Rect dests[] = {{3, 5, 192, 181}, {0, 0, 32, 32}, {7, 2, 23, 19}};
  for (const Rect& dest : dests) {
    SCOPED_TRACE(testing::Message() << dest.width << " x " << dest.height);
    auto backend = SoftwareRenderBackend::CreateOffscreen(200, 200);
    ASSERT_TRUE(backend);
    const RenderQuad quad = Upright(*texture, {0, 0, 32, 32}, dest, Color::White(), false, false);
    const int x0 = static_cast<int>(dest.x), y0 = static_cast<int>(dest.y);
    const int w = static_cast<int>(dest.width), h = static_cast<int>(dest.height);
    const float kx = 32.f / static_cast<float>(w), ky = 32.f / static_cast<float>(h);
    for (int frame = 0; frame < 3; ++frame) {
      SCOPED_TRACE(frame == 0 ? "sampled straight" : "from the copy");
      const Image drawn = Frame(*backend, {&quad, 1}, {}, Color::Black());
      int wrong = 0;
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          const std::uint32_t want =
              Filtered(source, (static_cast<float>(x) + 0.5f) * kx - 0.5f, (static_cast<float>(y) + 0.5f) * ky - 0.5f);
          const std::uint8_t* got = drawn.Pixel(x0 + x, y0 + y);
          wrong += got[0] != ((want >> 16) & 0xFF) || got[1] != ((want >> 8) & 0xFF) || got[2] != (want & 0xFF);
        }
      EXPECT_EQ(wrong, 0);
    }
  }
}

// Sources of one value fill their quad with it; a source reaching even half a texel into another
// block is filtered like any other. Over black, every pixel is the plainly written filter's.
TEST(SoftwareRenderBackendTest, FlatSourcesAndTheirEdgesFilterLikeAnyOther) {
  const auto texture = Patchwork();
  const Image& source = texture->GetImage();
  struct Case {
    const char* name;
    Rect source, dest;
  };
  const Case cases[] = {
      {"an opaque block enlarged", {2, 1, 6, 5}, {3, 5, 150, 120}},
      {"a translucent block enlarged", {3, 9, 10, 4}, {0, 0, 181, 77}},
      {"an opaque block shrunk", {0, 0, 32, 8}, {10, 10, 20, 5}},
      {"half a texel into the next block", {0, 0, 8, 8.5f}, {4, 4, 40, 170}},
      {"at its own size", {5, 2, 20, 20}, {30, 40, 20, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto backend = SoftwareRenderBackend::CreateOffscreen(200, 200);
    ASSERT_TRUE(backend);
    const RenderQuad quad = Upright(*texture, c.source, c.dest, Color::White(), false, false);
    const int x0 = static_cast<int>(c.dest.x), y0 = static_cast<int>(c.dest.y);
    const int w = static_cast<int>(c.dest.width), h = static_cast<int>(c.dest.height);
    const float kx = c.source.width / static_cast<float>(w), ky = c.source.height / static_cast<float>(h);
    for (int frame = 0; frame < 3; ++frame) {
      SCOPED_TRACE(frame == 0 ? "sampled straight" : "from the copy");
      const Image drawn = Frame(*backend, {&quad, 1}, {}, Color::Black());
      int wrong = 0;
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          const std::uint32_t want = Filtered(source, c.source.x + (static_cast<float>(x) + 0.5f) * kx - 0.5f,
                                              c.source.y + (static_cast<float>(y) + 0.5f) * ky - 0.5f);
          const std::uint8_t* got = drawn.Pixel(x0 + x, y0 + y);
          wrong += got[0] != ((want >> 16) & 0xFF) || got[1] != ((want >> 8) & 0xFF) || got[2] != (want & 0xFF);
        }
      EXPECT_EQ(wrong, 0);
    }
  }
}

// A batch drawn in bands on several threads must be the batch drawn on one, to the bit: every kind
// of quad, over the frames where sizes are first sampled straight, then built, then copied.
TEST(SoftwareRenderBackendTest, BandsDrawnOnSeveralThreadsGiveTheFrameOfOne) {
  const auto texture = Patchwork();
  Image flat(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      std::uint8_t* p = flat.Pixel(x, y);
      p[0] = 30, p[1] = 200, p[2] = 90, p[3] = 160;
    }
  const auto uniform = Texture::Create(std::move(flat));
  auto turned = [](const Texture* t, Rect source, Vector2 centre, float half, float angle, Color color) {
    RenderQuad q;
    q.texture = t;
    q.source = source;
    const float c = std::cos(angle) * half, s = std::sin(angle) * half;
    q.corners = {Vector2{centre.x - c + s, centre.y - s - c}, Vector2{centre.x + c + s, centre.y + s - c},
                 Vector2{centre.x + c - s, centre.y + s + c}, Vector2{centre.x - c - s, centre.y - s + c}};
    q.color = color;
    return q;
  };
  const Color white = Color::White(), tinted{0.5f, 0.9f, 0.3f, 0.7f};
  const std::vector<RenderQuad> quads = {
      Upright(*uniform, {0, 0, 4, 4}, {0, 0, 300, 400}, white, false, false),
      Upright(*texture, {0, 0, 32, 32}, {-20, -35, 330, 470}, tinted, false, false),
      Upright(*texture, {4, 6, 20, 16}, {40, 70, 190, 301}, white, true, false),
      Upright(*texture, {0, 0, 32, 32}, {101, 33, 32, 32}, white, false, false),
      Upright(*texture, {0, 0, 32, 32}, {12, 250, 77, 19}, tinted, false, true),
      turned(texture.get(), {0, 0, 32, 32}, {150, 200}, 110.f, 0.4f, white),
      turned(nullptr, {}, {80, 330}, 40.f, -0.9f, tinted),
      turned(texture.get(), {8, 8, 16, 16}, {230, 90}, 60.f, 2.1f, tinted),
  };
  auto one = SoftwareRenderBackend::CreateOffscreen(300, 400, 1);
  auto several = SoftwareRenderBackend::CreateOffscreen(300, 400, 4);
  ASSERT_TRUE(one && several);
  for (const std::optional<Rect>& clip : {std::optional<Rect>{}, std::optional<Rect>{Rect{13, 41, 250, 290}}})
    for (int frame = 0; frame < 4; ++frame) {
      SCOPED_TRACE(testing::Message() << "frame " << frame << (clip ? ", clipped" : ""));
      const Image a = Frame(*one, quads, clip), b = Frame(*several, quads, clip);
      ASSERT_EQ(a.rgba.size(), b.rgba.size());
      EXPECT_TRUE(a.rgba == b.rgba);
    }
}

// A texture whose halves wait until wanted draws exactly as one made with them, and makes them only
// once it is drawn at half its size or less.
TEST(SoftwareRenderBackendTest, HalvesMadeOnDemandDrawAsHalvesMadeUpFront) {
  const auto patchwork = Patchwork();
  auto base = [&] { return Texture::PremultipliedLevels(patchwork->GetImage())[0]; };
  const auto upFront = Texture::CreatePremultiplied(Texture::WithHalves(base()));
  const auto onDemand = Texture::CreatePremultipliedHalvesOnDemand(base());
  EXPECT_EQ(onDemand->Levels().size(), 1u);
  struct Case {
    const char* name;
    Rect dest;
    bool halvesMade;
  };
  const Case cases[] = {
      {"at its own size", {10, 10, 32, 32}, false},
      {"enlarged", {0, 0, 90, 70}, false},
      {"at a third", {20, 20, 11, 11}, true},
  };
  auto a = SoftwareRenderBackend::CreateOffscreen(100, 100), b = SoftwareRenderBackend::CreateOffscreen(100, 100);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RenderQuad qa = Upright(*upFront, {0, 0, 32, 32}, c.dest, Color::White(), false, false);
    const RenderQuad qb = Upright(*onDemand, {0, 0, 32, 32}, c.dest, Color::White(), false, false);
    EXPECT_TRUE(Frame(*a, {&qa, 1}, {}).rgba == Frame(*b, {&qb, 1}, {}).rgba);
    EXPECT_EQ(onDemand->HalvesPending(), !c.halvesMade);
    if (c.halvesMade) {
      EXPECT_EQ(onDemand->Levels().size(), upFront->Levels().size());
    }
  }
}

// A child forked from a process whose backend has its drawing threads (the level solver forks to
// try plays) draws without them, and draws the same frame.
TEST(SoftwareRenderBackendTest, AForkedChildDrawsItsBandsWithoutTheParentsThreads) {
  const auto texture = Patchwork();
  const RenderQuad quad = Upright(*texture, {0, 0, 32, 32}, {-20, -35, 330, 470}, Color::White(), false, false);
  auto backend = SoftwareRenderBackend::CreateOffscreen(300, 400, 4);
  ASSERT_TRUE(backend);
  const Image parent = Frame(*backend, {&quad, 1}, {});
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    ::alarm(20);  // a child waiting for threads it does not have ends, and the test fails
    const Image drawn = Frame(*backend, {&quad, 1}, {});
    const char same = drawn.rgba == parent.rgba ? 1 : 0;
    const bool written = ::write(fds[1], &same, 1) == 1;
    ::_exit(written ? 0 : 1);
  }
  ASSERT_GT(child, 0);
  ::close(fds[1]);
  char same = 0;
  EXPECT_EQ(::read(fds[0], &same, 1), 1);
  ::close(fds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(same, 1);
}
