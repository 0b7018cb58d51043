/*
 * Holds a colour as four floats, with constexpr arithmetic on them and conversion from hex text
 * and to 8-bit channels. The arithmetic doesn't clamp, so channels may leave [0,1] until the 8-bit
 * accessors bring them back.
 */
#pragma once
#include <algorithm>
#include <cstdint>

namespace engine {

// Linear RGBA in [0,1].
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color&) const = default;
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  // t isn't clamped: from 0 to 1 at t = 1.5 a channel reads 1.5.
  static constexpr Color Lerp(Color x, Color y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
  // "#RRGGBB" or "#RRGGBBAA"; anything else reads white.
  static Color FromHex(const char* hex);
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  std::uint8_t R8() const { return To8(r); }
  std::uint8_t G8() const { return To8(g); }
  std::uint8_t B8() const { return To8(b); }
  std::uint8_t A8() const { return To8(a); }

 private:
  // Clamps first, since casting an out-of-range float to an integer is undefined. The added 0.5
  // rounds to nearest: 0.5 becomes 127.5, then 128.
  static std::uint8_t To8(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }
};

inline Color Color::FromHex(const char* hex) {
  auto nib = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  if (!hex || hex[0] != '#') return White();
  int len = 0;
  while (hex[1 + len]) ++len;
  if (len != 6 && len != 8) return White();
  float ch[4] = {1, 1, 1, 1};
  // Two digits per channel; with six digits alpha keeps its preset 1. In "#FF8000" green is 8 * 16
  // + 0 = 128, so 128 / 255, about 0.502.
  for (int i = 0; i < len / 2; ++i) {
    int hi = nib(hex[1 + 2 * i]), lo = nib(hex[2 + 2 * i]);
    if (hi < 0 || lo < 0) return White();
    ch[i] = static_cast<float>(hi * 16 + lo) / 255.f;
  }
  return {ch[0], ch[1], ch[2], ch[3]};
}

}  // namespace engine
