#pragma once
// Counts heap allocations (operator new) made on the thread that is counting, while it counts:
// worker threads' allocations are not the counted code's cost. Replaces the global allocation
// functions, so exactly one file of a program includes it.
#include <atomic>
#include <cstdlib>
#include <new>

namespace allocation_counter {
inline thread_local bool counting = false;
inline std::atomic<long> count{0};

// Counts the allocations made while it lives.
class Scope {
 public:
  Scope() {
    count = 0;
    counting = true;
  }
  ~Scope() { counting = false; }
  Scope(const Scope&) = delete;
  Scope& operator=(const Scope&) = delete;
  long Count() const { return count.load(); }
};
}  // namespace allocation_counter

// Out of line, so the compiler never pairs an inlined malloc with an inlined free.
__attribute__((noinline)) void* operator new(std::size_t size) {
  if (allocation_counter::counting) allocation_counter::count.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
__attribute__((noinline)) void* operator new[](std::size_t size) { return operator new(size); }
__attribute__((noinline)) void operator delete(void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete[](void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
// The nothrow forms too (std::stable_partition's buffer uses them): a sanitizer's own nothrow new
// paired with the free above is an allocator mismatch.
__attribute__((noinline)) void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (allocation_counter::counting) allocation_counter::count.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size ? size : 1);
}
__attribute__((noinline)) void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
  return operator new(size, tag);
}
__attribute__((noinline)) void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
