// Steady play allocates nothing: once a level runs on by itself, a frame reuses every buffer it
// needs. Operator new is counted in this test program while a test asks for it.
#include "FlowFixture.h"
#include "Manager/HomeUI.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};
}  // namespace

__attribute__((noinline)) void* operator new(std::size_t size) {
  if (gCounting.load(std::memory_order_relaxed)) gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
__attribute__((noinline)) void* operator new[](std::size_t size) { return operator new(size); }
__attribute__((noinline)) void operator delete(void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete[](void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {
class SteadyFrameAllocationTest : public FlowFixture {};

TEST_F(SteadyFrameAllocationTest, ThreeHundredFramesOfALevelLeftAloneAllocateNothing) {
  UserData::SetCurrentLevel(3);
  ASSERT_TRUE(RunUntil([] { return InScene(Configs::SCENE_INDEX::HOME) && HomeUI::Instance(); }, 5.f));
  Step(2);
  HomeUI::Instance()->OnClickPlay();
  ASSERT_TRUE(RunUntil([] { return RunningLevel() != nullptr; }, 10.f)) << "level 3 never became ready";
  Step(120);  // the dragons are on the board and nodes pass through the cannons' range
  gAllocations = 0;
  gCounting = true;
  Step(300);
  gCounting = false;
  ASSERT_TRUE(outcomes_.empty()) << "the level ended during the counted frames";
  EXPECT_EQ(gAllocations.load(), 0) << "heap allocations over 300 steady frames";
}
}  // namespace
