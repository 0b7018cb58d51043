#pragma once
#include "engine/math/Color.h"

#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace engine {

// CPU pixels: RGBA8, straight alpha, rows top to bottom.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  Image() = default;
  Image(int w, int h) : width(w), height(h), rgba(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0) {}

  bool Empty() const { return width <= 0 || height <= 0; }
  std::uint8_t* Pixel(int x, int y) { return rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4; }
  const std::uint8_t* Pixel(int x, int y) const { return rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4; }
  Color At(int x, int y) const {
    const std::uint8_t* p = Pixel(x, y);
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
  }
};

// Leaves new elements uninitialised: a copy's rows are all written before they are read, and zeroing
// a full-screen copy up front (megabytes, each page faulted in at once) would cost one frame
// milliseconds; untouched, its pages come in as the rows are built over several frames.
template <class T>
struct UninitialisedAllocator : std::allocator<T> {
  template <class U>
  struct rebind {
    using other = UninitialisedAllocator<U>;
  };
  UninitialisedAllocator() = default;
  template <class U>
  UninitialisedAllocator(const UninitialisedAllocator<U>&) noexcept {}
  template <class U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
};

// 0xAARRGGBB words with the colour already multiplied by alpha: what the software backend draws
// from, and what filters without dark rims.
struct PremultipliedImage {
  int width = 0;
  int height = 0;
  // Left unset by resize: every maker writes each texel, and a page read from the cache is filled
  // on worker threads rather than cleared first on this one.
  std::vector<std::uint32_t, UninitialisedAllocator<std::uint32_t>> pixels;
};

}  // namespace engine
