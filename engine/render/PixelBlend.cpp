#include "engine/render/PixelBlend.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::pixel {

namespace scalar {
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
void OverSpan(std::uint32_t* dst, const std::uint32_t* src, int count) { scalar::OverSpan(dst, src, count); }
void OverSpanTinted(std::uint32_t* dst, const std::uint32_t* src, int count, const Tint& tint) {
  scalar::OverSpanTinted(dst, src, count, tint);
}
void OverFill(std::uint32_t* dst, int count, std::uint32_t s) { scalar::OverFill(dst, count, s); }
#endif

}  // namespace engine::pixel
