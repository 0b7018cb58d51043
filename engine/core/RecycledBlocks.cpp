/*
 * Serves small blocks from one free list per size class under a mutex, and turns to the heap when
 * a list is empty or the size too large. Give must get the byte count that Take got, as it alone
 * selects the list.
 */
#include "engine/core/RecycledBlocks.h"

#include <array>
#include <mutex>
#include <new>

namespace engine::recycled_blocks {
namespace {
constexpr std::size_t kGrain = 64;
constexpr std::size_t kClasses = 16;  // blocks up to 1 KiB; larger ones use the heap

// The link lives inside the freed block itself, so the lists need no memory of their own.
struct FreeBlock {
  FreeBlock* next;
};

struct Pools {
  std::mutex mutex;
  std::array<FreeBlock*, kClasses> free{};
};

// Never destroyed: blocks may be given back during static destruction.
Pools& Shared() {
  static Pools* pools = new Pools;
  return *pools;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kRecycle = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kRecycle = false;
#else
constexpr bool kRecycle = true;
#endif
#else
constexpr bool kRecycle = true;
#endif

// 1 to 64 bytes give class 0, 65 gives 1, 1024 gives 15; 1025 gives 16, which goes to the heap.
std::size_t ClassOf(std::size_t bytes) { return (bytes + kGrain - 1) / kGrain - 1; }
}  // namespace

bool Recycling() { return kRecycle; }

void* Take(std::size_t bytes) {
  const std::size_t c = ClassOf(bytes);
  if (!kRecycle || c >= kClasses) return ::operator new(bytes);
  Pools& pools = Shared();
  {
    std::lock_guard lock(pools.mutex);
    if (FreeBlock* block = pools.free[c]) {
      pools.free[c] = block->next;
      return block;
    }
  }
  // Allocates the full class size, since the block may later serve a larger request of its class.
  return ::operator new((c + 1) * kGrain);
}

void Give(void* block, std::size_t bytes) noexcept {
  const std::size_t c = ClassOf(bytes);
  if (!kRecycle || c >= kClasses) {
    ::operator delete(block);
    return;
  }
  Pools& pools = Shared();
  std::lock_guard lock(pools.mutex);
  auto* freed = static_cast<FreeBlock*>(block);
  freed->next = pools.free[c];
  pools.free[c] = freed;
}

}  // namespace engine::recycled_blocks
