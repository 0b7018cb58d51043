/*
 * Holds the vector pixel routines to the results of their scalar twins, bit for bit, over a shared
 * table of premultiplied texels. A few hand-worked values pin down the arithmetic first, since two
 * forms that agree could still both be wrong. The span tests then run both forms on equal copies
 * of the destination and compare the whole buffers. The filtering test goes further and checks
 * both forms against a separate four-texel formula.
 */
#include "engine/render/PixelBlend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

using namespace engine;

namespace {
// Scales each colour channel by alpha and rounds to nearest: 0x7F at alpha 128 gives (127 * 128 +
// 127) / 255 = 64. No channel can come out above alpha, since 255 itself scales to exactly a; that
// is the rule premultiplied texels must keep.
std::uint32_t Premultiplied(std::uint32_t rgb, std::uint32_t a) {
  auto m = [a](std::uint32_t c) { return (c * a + 127) / 255; };
  return a << 24 | m(rgb >> 16 & 0xFF) << 16 | m(rgb >> 8 & 0xFF) << 8 | m(rgb & 0xFF);
}

// Every source colour at every alpha, against destinations cycling at a different stride, so each
// source meets many backdrops and the spans end on every remainder of four. Then runs of opaque
// texels, one broken by a single translucent texel, for the vector path's all-opaque shortcut.
struct Pixels {
  std::vector<std::uint32_t> src, dst;
  Pixels() {
    const std::uint32_t colours[] = {0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0x7F3FC0, 0x123456, 0xFEDCBA};
    const std::uint32_t alphas[] = {0, 1, 2, 64, 127, 128, 129, 200, 254, 255};
    for (std::uint32_t c : colours)
      for (std::uint32_t a : alphas) src.push_back(Premultiplied(c, a));
    for (int run = 0; run < 2; ++run)
      for (std::uint32_t c : colours) src.push_back(Premultiplied(c, 255));
    // The table has 8 * 10 + 2 * 8 = 96 texels, so this is index 91, the same colour in the second
    // opaque run. Only its alpha drops, by a single step, which a shortcut testing for full
    // opacity must still notice.
    src[src.size() - 5] = Premultiplied(colours[3], 254);
    // 7 shares no factor with 96, so the walk visits every source texel once, starting 3, 10, 17.
    // The OR makes every backdrop opaque.
    for (std::size_t i = 0; i < src.size(); ++i) dst.push_back(src[(i * 7 + 3) % src.size()] | 0xFF000000u);
  }
};
}  // namespace

TEST(PixelBlendTest, KnownValues) {
  EXPECT_EQ(pixel::Over(0x80000000u, 0xFFFFFFFFu), 0xFF7F7F7Fu);  // half black over white
  EXPECT_EQ(pixel::Over(0x00000000u, 0xFF123456u), 0xFF123456u);  // clear leaves the backdrop
  EXPECT_EQ(pixel::Over(0xFF102030u, 0xFFFFFFFFu), 0xFF102030u);  // opaque replaces it
  const pixel::Tint half(Color{1, 1, 1, 0.5f});
  // All four channels scale by 128 / 256 because the texel is premultiplied; 127.5 is cut to 127,
  // not rounded up.
  EXPECT_EQ(half.Apply(0xFFFFFFFFu), 0x7F7F7F7Fu);  // 255 * 128 / 256
  // White here means that the tint changes nothing, so full colour with half alpha does not count.
  EXPECT_FALSE(half.white);
  EXPECT_TRUE(pixel::Tint(Color::White()).white);
}

TEST(PixelBlendTest, VectorSpansMatchTheScalarFormPixelForPixel) {
  const Pixels px;
  const Color tints[] = {Color::White(),
                         {1, 1, 1, 0.5f},
                         {1, 0, 0, 1},
                         {0.3f, 0.6f, 0.9f, 0.5f},
                         {0, 0, 0, 1},
                         {0.2f, 0.2f, 0.2f, 0.f},
                         {0.99f, 0.5f, 0.01f, 0.75f}};
  // Lengths below, at and past one register, and the whole table.
  const int lengths[] = {0, 1, 3, 4, 5, 7, 8, 13, static_cast<int>(px.src.size())};
  for (int n : lengths) {
    // Offsets of one and two texels move the start off a four-texel boundary. The second condition
    // keeps the span inside the table: the full length of 96 runs at offset 0 only.
    for (int offset = 0; offset < 3 && offset + n <= static_cast<int>(px.src.size()); ++offset) {
      SCOPED_TRACE(testing::Message() << "length " << n << " offset " << offset);
      std::vector<std::uint32_t> vec = px.dst, ref = px.dst;
      pixel::OverSpan(vec.data() + offset, px.src.data() + offset, n);
      pixel::scalar::OverSpan(ref.data() + offset, px.src.data() + offset, n);
      // Comparing the whole buffers, not just the n texels, also catches a write before or after
      // the span.
      ASSERT_EQ(vec, ref);
      for (const Color& c : tints) {
        SCOPED_TRACE(testing::Message() << "tint " << c.r << "," << c.g << "," << c.b << "," << c.a);
        const pixel::Tint tint(c);
        vec = px.dst;
        ref = px.dst;
        pixel::OverSpanTinted(vec.data() + offset, px.src.data() + offset, n, tint);
        pixel::scalar::OverSpanTinted(ref.data() + offset, px.src.data() + offset, n, tint);
        ASSERT_EQ(vec, ref);
        // The fill colours are a tinted opaque white and a tinted table texel picked by length;
        // the modulo wraps n = 96 back to texel 0.
        for (std::uint32_t s :
             {tint.Apply(0xFFFFFFFFu), tint.Apply(px.src[static_cast<std::size_t>(n) % px.src.size()])}) {
          vec = px.dst;
          ref = px.dst;
          pixel::OverFill(vec.data() + offset, n, s);
          pixel::scalar::OverFill(ref.data() + offset, n, s);
          ASSERT_EQ(vec, ref) << "fill " << std::hex << s;
        }
      }
    }
  }
}

// Filtering in two passes (texel rows first, then columns) gives the four-texel bilinear blend,
// rounded once, to the last bit: the vector form and the scalar one alike.
TEST(PixelBlendTest, TwoPassFilteringEqualsTheFourTexelBlend) {
  // The table is cut into two rows of 48 texels, the upper and lower neighbours for the filter.
  const Pixels px;
  const int texels = static_cast<int>(px.src.size()) / 2;
  const std::uint32_t* top = px.src.data();
  const std::uint32_t* bottom = px.src.data() + texels;
  // The expected value, one channel at a time. Weights are out of 256, so after both directions
  // the sum is scaled by 65536 and adding 32768 rounds it. With 0 and 255 side by side, fx 128 and
  // fy 0: 255 * 128 * 256 + 32768 = 8388608, which shifts down to 128. The sums fit in 32 bits.
  auto blend = [&](int ix, int jx, std::uint32_t fx, std::uint32_t fy) {
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
      auto c = [shift](std::uint32_t p) { return (p >> shift) & 0xFFu; };
      const std::uint32_t t = c(top[ix]) * (256 - fx) + c(top[jx]) * fx;
      const std::uint32_t b = c(bottom[ix]) * (256 - fx) + c(bottom[jx]) * fx;
      out |= ((t * (256 - fy) + b * fy + 32768) >> 16) << shift;
    }
    return out;
  };
  std::vector<std::int32_t> ix, jx;
  std::vector<std::uint16_t> fx;
  for (int i = 0; i < 61; ++i) {
    ix.push_back((i * 13) % texels);
    // The right-hand neighbour is clamped to the row: at i = 11, 143 % 48 is 47, the last texel,
    // and it is paired with itself.
    jx.push_back(std::min(ix.back() + 1, texels - 1));
    const std::uint16_t fractions[] = {0, 1, 127, 128, 255};
    fx.push_back(i < 5 ? fractions[i] : static_cast<std::uint16_t>((i * 37) % 256));
  }
  for (std::uint32_t fy : {0u, 1u, 100u, 128u, 255u}) {
    SCOPED_TRACE(testing::Message() << "fy " << fy);
    // Four 16-bit values per texel, one a channel. They hold the row blend unrounded, at most 255
    // * 256 = 65280; rounding here as well as in the column pass would lose the exact match.
    std::vector<std::uint16_t> rows(static_cast<std::size_t>(texels) * 4), scalarRows(rows.size());
    pixel::BlendRows(top, bottom, texels, fy, rows.data());
    pixel::scalar::BlendRows(top, bottom, texels, fy, scalarRows.data());
    ASSERT_EQ(rows, scalarRows);
    for (int n : {0, 1, 2, 3, 61}) {
      std::vector<std::uint32_t> vec(static_cast<std::size_t>(n)), ref(static_cast<std::size_t>(n));
      pixel::BlendColumns(rows.data(), ix.data(), jx.data(), fx.data(), n, vec.data());
      pixel::scalar::BlendColumns(rows.data(), ix.data(), jx.data(), fx.data(), n, ref.data());
      for (int i = 0; i < n; ++i) {
        const std::uint32_t want = blend(ix[static_cast<std::size_t>(i)], jx[static_cast<std::size_t>(i)],
                                         fx[static_cast<std::size_t>(i)], fy);
        ASSERT_EQ(vec[static_cast<std::size_t>(i)], want) << "vector, pixel " << i << " of " << n;
        ASSERT_EQ(ref[static_cast<std::size_t>(i)], want) << "scalar, pixel " << i << " of " << n;
      }
    }
  }
}
