#pragma once
#include <cstddef>

namespace engine {

// Memory for small objects made and let go all through play (tweens, routine frames), recycled: no
// heap allocation once as many blocks exist as were ever alive at once. Blocks go back to a free
// list of their size class; blocks over 1 KiB use the heap. Sanitizer builds use the heap, so a
// use after free is still caught. Any thread.
namespace recycled_blocks {
void* Take(std::size_t bytes);
void Give(void* block, std::size_t bytes) noexcept;
// False in sanitizer builds, where every block comes from the heap.
bool Recycling();
}  // namespace recycled_blocks

}  // namespace engine
