#pragma once
#include "engine/math/Color.h"

#include <algorithm>
#include <cstdint>

// Blending of premultiplied 0xAARRGGBB pixels for the software rasteriser. The span functions run
// four pixels at a time (SSE2 on x86-64; the scalar forms elsewhere and as the reference) and give
// exactly the scalar results.
namespace engine::pixel {

// Premultiplied "over": d = s + d * (1 - sa), two channels per multiply.
inline std::uint32_t Over(std::uint32_t s, std::uint32_t d) {
  const std::uint32_t ia = 255 - (s >> 24);
  std::uint32_t rb = (d & 0x00FF00FFu) * ia + 0x00800080u;
  rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
  std::uint32_t ag = ((d >> 8) & 0x00FF00FFu) * ia + 0x00800080u;
  ag = (ag + ((ag >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
  return s + (rb | ag);
}

// A colour multiplying premultiplied texels: per-channel factors 0..256, colour channels already
// multiplied by the colour's alpha.
struct Tint {
  std::uint32_t a, r, g, b;
  bool white;
  explicit Tint(Color c) {
    auto f = [](float v) { return static_cast<std::uint32_t>(std::clamp(v, 0.f, 1.f) * 256.f + 0.5f); };
    a = f(c.a);
    r = f(c.r * c.a);
    g = f(c.g * c.a);
    b = f(c.b * c.a);
    white = a >= 256 && r >= 256 && g >= 256 && b >= 256;
  }
  std::uint32_t Apply(std::uint32_t s) const {
    return ((s >> 24) * a >> 8) << 24 | (((s >> 16) & 0xFF) * r >> 8) << 16 | (((s >> 8) & 0xFF) * g >> 8) << 8 |
           ((s & 0xFF) * b >> 8);
  }
};

// dst[i] = Over(src[i], dst[i]).
void OverSpan(std::uint32_t* dst, const std::uint32_t* src, int count);
// dst[i] = Over(tint.Apply(src[i]), dst[i]).
void OverSpanTinted(std::uint32_t* dst, const std::uint32_t* src, int count, const Tint& tint);
// dst[i] = Over(s, dst[i]); opaque `s` just fills.
void OverFill(std::uint32_t* dst, int count, std::uint32_t s);

// Bilinear filtering in two passes, exactly equal to blending the four texels at once (the integer
// sums are only reassociated; one rounding at the end). First the two texel rows of an output row,
// each channel of texel t as top * (256 - fy) + bottom * fy in 16 bits: out[4t .. 4t + 3], B G R A.
void BlendRows(const std::uint32_t* top, const std::uint32_t* bottom, int count, std::uint32_t fy, std::uint16_t* out);
// Then each pixel from two blended texels ix[i], jx[i] of `rows` with fraction fx[i] (0..255):
// (rows[ix] * (256 - fx) + rows[jx] * fx + 32768) >> 16 per channel.
void BlendColumns(const std::uint16_t* rows, const std::int32_t* ix, const std::int32_t* jx, const std::uint16_t* fx,
                  int count, std::uint32_t* out);

namespace scalar {
void BlendRows(const std::uint32_t* top, const std::uint32_t* bottom, int count, std::uint32_t fy, std::uint16_t* out);
void BlendColumns(const std::uint16_t* rows, const std::int32_t* ix, const std::int32_t* jx, const std::uint16_t* fx,
                  int count, std::uint32_t* out);
void OverSpan(std::uint32_t* dst, const std::uint32_t* src, int count);
void OverSpanTinted(std::uint32_t* dst, const std::uint32_t* src, int count, const Tint& tint);
void OverFill(std::uint32_t* dst, int count, std::uint32_t s);
}  // namespace scalar

}  // namespace engine::pixel
