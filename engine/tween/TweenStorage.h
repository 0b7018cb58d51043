#pragma once
#include "engine/core/RecycledBlocks.h"

#include <cstddef>
#include <memory>
#include <utility>

namespace engine {

// Tweens live in recycled blocks: a game that starts a tween whenever a box moves makes no heap
// allocation once as many blocks exist as tweens were ever alive at once.
template <typename T>
struct RecyclingAllocator {
  using value_type = T;
  RecyclingAllocator() = default;
  template <typename U>
  RecyclingAllocator(const RecyclingAllocator<U>&) noexcept {}  // NOLINT: rebinding
  T* allocate(std::size_t n) { return static_cast<T*>(recycled_blocks::Take(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { recycled_blocks::Give(p, n * sizeof(T)); }
  template <typename U>
  bool operator==(const RecyclingAllocator<U>&) const noexcept {
    return true;
  }
};

// std::make_shared with recycled memory.
template <typename T, typename... Args>
std::shared_ptr<T> MakeTween(Args&&... args) {
  return std::allocate_shared<T>(RecyclingAllocator<T>{}, std::forward<Args>(args)...);
}

}  // namespace engine
