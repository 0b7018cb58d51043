#include "engine/render/PixelBlend.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::pixel {

namespace scalar {
void BlendRows(const std::uint32_t* top, const std::uint32_t* bottom, int count, std::uint32_t fy, std::uint16_t* out) {
  const std::uint32_t gy = 256 - fy;
  for (int t = 0; t < count; ++t)
    for (int k = 0; k < 4; ++k)
      out[4 * t + k] =
          static_cast<std::uint16_t>(((top[t] >> (8 * k)) & 0xFFu) * gy + ((bottom[t] >> (8 * k)) & 0xFFu) * fy);
}
void BlendColumns(const std::uint16_t* rows, const std::int32_t* ix, const std::int32_t* jx, const std::uint16_t* fx,
                  int count, std::uint32_t* out) {
  for (int i = 0; i < count; ++i) {
    const std::uint32_t f = fx[i], g = 256 - f;
    std::uint32_t p = 0;
    for (int k = 0; k < 4; ++k) p |= ((rows[4 * ix[i] + k] * g + rows[4 * jx[i] + k] * f + 32768) >> 16) << (8 * k);
    out[i] = p;
  }
}
void OverSpan(std::uint32_t* dst, const std::uint32_t* src, int count) {
  for (int i = 0; i < count; ++i) dst[i] = Over(src[i], dst[i]);
}
void OverSpanTinted(std::uint32_t* dst, const std::uint32_t* src, int count, const Tint& tint) {
  for (int i = 0; i < count; ++i) dst[i] = Over(tint.Apply(src[i]), dst[i]);
}
void OverFill(std::uint32_t* dst, int count, std::uint32_t s) {
  if ((s >> 24) == 255) {
    std::fill(dst, dst + count, s);
    return;
  }
  for (int i = 0; i < count; ++i) dst[i] = Over(s, dst[i]);
}
}  // namespace scalar

#if defined(__SSE2__)
// Four pixels per register, widened to 16-bit lanes two pixels at a time. Each helper is one
// operation a NEON port maps one to one (vmull/vshr/vadd on uint16x8_t).
namespace {
using V = __m128i;

// x * ia / 255 in each 16-bit lane, rounded exactly like the scalar Over: for t = x * ia + 128
// (below 65536), (t + (t >> 8)) >> 8 equals t * 257 >> 16, one high-half multiply.
inline V Scale255(V x, V ia) {
  const V t = _mm_add_epi16(_mm_mullo_epi16(x, ia), _mm_set1_epi16(0x80));
  return _mm_mulhi_epu16(t, _mm_set1_epi16(0x0101));
}

// 255 - alpha of each pixel of `s` in all four lanes of that pixel: pixels 0-1 in lo, 2-3 in hi.
inline void InverseAlpha(V s, V& lo, V& hi) {
  V ia = _mm_sub_epi32(_mm_set1_epi32(255), _mm_srli_epi32(s, 24));
  ia = _mm_or_si128(ia, _mm_slli_epi32(ia, 16));
  lo = _mm_unpacklo_epi32(ia, ia);
  hi = _mm_unpackhi_epi32(ia, ia);
}

// The 32-bit add keeps the scalar form's result even for a source that is not validly premultiplied.
inline V OverWith(V s, V d, V iaLo, V iaHi) {
  const V zero = _mm_setzero_si128();
  const V lo = Scale255(_mm_unpacklo_epi8(d, zero), iaLo);
  const V hi = Scale255(_mm_unpackhi_epi8(d, zero), iaHi);
  return _mm_add_epi32(s, _mm_packus_epi16(lo, hi));
}

inline bool AllOpaque(V s) {
  const V alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  return _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, alphaMask), alphaMask)) == 0xFFFF;
}

// Four opaque pixels are stored as they are.
inline V Over4(V s, V d) {
  if (AllOpaque(s)) return s;
  V lo, hi;
  InverseAlpha(s, lo, hi);
  return OverWith(s, d, lo, hi);
}

// Tints four pixels and blends them over `d`. The inverse alphas come from the tinted lanes before
// they are packed; four tinted pixels that came out opaque are stored as they are.
inline V TintOver4(V s, V d, V factors) {
  const V zero = _mm_setzero_si128();
  const V lo = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), factors), 8);
  const V hi = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), factors), 8);
  const V t = _mm_packus_epi16(lo, hi);
  if (AllOpaque(t)) return t;
  const V full = _mm_set1_epi16(255);
  const V iaLo = _mm_sub_epi16(full, _mm_shufflehi_epi16(_mm_shufflelo_epi16(lo, 0xFF), 0xFF));
  const V iaHi = _mm_sub_epi16(full, _mm_shufflehi_epi16(_mm_shufflelo_epi16(hi, 0xFF), 0xFF));
  return OverWith(t, d, iaLo, iaHi);
}

inline V Load(const std::uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const V*>(p)); }
inline void Store(std::uint32_t* p, V v) { _mm_storeu_si128(reinterpret_cast<V*>(p), v); }
}  // namespace

void BlendRows(const std::uint32_t* top, const std::uint32_t* bottom, int count, std::uint32_t fy, std::uint16_t* out) {
  const V zero = _mm_setzero_si128();
  const V f = _mm_set1_epi16(static_cast<short>(fy)), g = _mm_set1_epi16(static_cast<short>(256 - fy));
  int t = 0;
  // Each product fits 16 bits and so does their sum (255 * 256 at most).
  for (; t + 4 <= count; t += 4) {
    const V a = Load(top + t), b = Load(bottom + t);
    const V lo =
        _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(a, zero), g), _mm_mullo_epi16(_mm_unpacklo_epi8(b, zero), f));
    const V hi =
        _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(a, zero), g), _mm_mullo_epi16(_mm_unpackhi_epi8(b, zero), f));
    _mm_storeu_si128(reinterpret_cast<V*>(out + 4 * t), lo);
    _mm_storeu_si128(reinterpret_cast<V*>(out + 4 * t + 8), hi);
  }
  scalar::BlendRows(top + t, bottom + t, count - t, fy, out + 4 * t);
}

void BlendColumns(const std::uint16_t* rows, const std::int32_t* ix, const std::int32_t* jx, const std::uint16_t* fx,
                  int count, std::uint32_t* out) {
  const V half = _mm_set1_epi16(static_cast<short>(0x8000)), full = _mm_set1_epi16(256);
  auto texels = [rows](std::int32_t a, std::int32_t b) {
    return _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const V*>(rows + 4 * a)),
                              _mm_loadl_epi64(reinterpret_cast<const V*>(rows + 4 * b)));
  };
  int i = 0;
  // Two pixels a register. The 32-bit sums a * g + b * f + 32768 are kept as high and low halves:
  // the result is the sum of the high halves plus the carries out of the low ones.
  for (; i + 2 <= count; i += 2) {
    const V a = texels(ix[i], ix[i + 1]), b = texels(jx[i], jx[i + 1]);
    std::uint32_t pair;
    std::memcpy(&pair, fx + i, 4);
    V f = _mm_cvtsi32_si128(static_cast<int>(pair));
    f = _mm_unpacklo_epi16(f, f);
    f = _mm_unpacklo_epi32(f, f);
    const V g = _mm_sub_epi16(full, f);
    const V lo1 = _mm_mullo_epi16(a, g), lo2 = _mm_mullo_epi16(b, f);
    V high = _mm_add_epi16(_mm_mulhi_epu16(a, g), _mm_mulhi_epu16(b, f));
    const V low = _mm_add_epi16(lo1, lo2);
    // Unsigned low < lo1 means the add carried; low >= 0x8000 means adding 32768 carries.
    high = _mm_sub_epi16(high, _mm_cmplt_epi16(_mm_xor_si128(low, half), _mm_xor_si128(lo1, half)));
    high = _mm_sub_epi16(high, _mm_srai_epi16(low, 15));
    _mm_storel_epi64(reinterpret_cast<V*>(out + i), _mm_packus_epi16(high, high));
  }
  scalar::BlendColumns(rows, ix + i, jx + i, fx + i, count - i, out + i);
}

void OverSpan(std::uint32_t* dst, const std::uint32_t* src, int count) {
  int i = 0;
  for (; i + 4 <= count; i += 4) Store(dst + i, Over4(Load(src + i), Load(dst + i)));
  scalar::OverSpan(dst + i, src + i, count - i);
}

void OverSpanTinted(std::uint32_t* dst, const std::uint32_t* src, int count, const Tint& tint) {
  // Lanes follow the bytes of 0xAARRGGBB in memory: B, G, R, A.
  const auto f = [](std::uint32_t v) { return static_cast<short>(v); };
  const V factors =
      _mm_setr_epi16(f(tint.b), f(tint.g), f(tint.r), f(tint.a), f(tint.b), f(tint.g), f(tint.r), f(tint.a));
  int i = 0;
  for (; i + 4 <= count; i += 4) Store(dst + i, TintOver4(Load(src + i), Load(dst + i), factors));
  scalar::OverSpanTinted(dst + i, src + i, count - i, tint);
}

void OverFill(std::uint32_t* dst, int count, std::uint32_t s) {
  const V sv = _mm_set1_epi32(static_cast<int>(s));
  if ((s >> 24) == 255) {
    // Four pixels a store: std::fill of a word is not vectorised at this optimisation level.
    int i = 0;
    for (; i + 4 <= count; i += 4) Store(dst + i, sv);
    std::fill(dst + i, dst + count, s);
    return;
  }
  V lo, hi;
  InverseAlpha(sv, lo, hi);
  int i = 0;
  for (; i + 4 <= count; i += 4) Store(dst + i, OverWith(sv, Load(dst + i), lo, hi));
  scalar::OverFill(dst + i, count - i, s);
}
#else
void BlendRows(const std::uint32_t* top, const std::uint32_t* bottom, int count, std::uint32_t fy, std::uint16_t* out) {
  scalar::BlendRows(top, bottom, count, fy, out);
}
void BlendColumns(const std::uint16_t* rows, const std::int32_t* ix, const std::int32_t* jx, const std::uint16_t* fx,
                  int count, std::uint32_t* out) {
  scalar::BlendColumns(rows, ix, jx, fx, count, out);
}
void OverSpan(std::uint32_t* dst, const std::uint32_t* src, int count) { scalar::OverSpan(dst, src, count); }
void OverSpanTinted(std::uint32_t* dst, const std::uint32_t* src, int count, const Tint& tint) {
  scalar::OverSpanTinted(dst, src, count, tint);
}
void OverFill(std::uint32_t* dst, int count, std::uint32_t s) { scalar::OverFill(dst, count, s); }
#endif

}  // namespace engine::pixel
