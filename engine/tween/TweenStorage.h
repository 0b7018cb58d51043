#pragma once
#include <cstddef>
#include <memory>
#include <utility>

namespace engine {

// Memory for tweens, recycled: a game that starts a tween whenever a box moves makes no heap
// allocation once as many blocks exist as tweens were ever alive at once. Blocks go back to a
// free list of their size class when the last handle lets go. Sanitizer builds use the heap, so a
// tween used after it was freed is still caught.
namespace tween_storage {
void* Take(std::size_t bytes);
void Give(void* block, std::size_t bytes) noexcept;
}  // namespace tween_storage

template <typename T>
struct RecyclingAllocator {
  using value_type = T;
  RecyclingAllocator() = default;
  template <typename U>
  RecyclingAllocator(const RecyclingAllocator<U>&) noexcept {}  // NOLINT: rebinding
  T* allocate(std::size_t n) { return static_cast<T*>(tween_storage::Take(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { tween_storage::Give(p, n * sizeof(T)); }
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
