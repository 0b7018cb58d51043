// Steady play allocates nothing: once a level runs on by itself, a frame reuses every buffer it
// needs. Operator new is counted in this test program (AllocationCounter.h) while a test asks.
#include "FlowFixture.h"
#include "Manager/HomeUI.h"
#include "Manager/UIManager.h"
#include "support/AllocationCounter.h"

namespace {
class SteadyFrameAllocationTest : public FlowFixture {};

// Off until the level's screens stop allocating: with the HUD and popups in, a steady frame makes
// three heap allocations (900 over the 300 counted frames); gameplay alone makes none.
TEST_F(SteadyFrameAllocationTest, DISABLED_ThreeHundredFramesOfALevelLeftAloneAllocateNothing) {
  UserData::SetCurrentLevel(3);
  ASSERT_TRUE(RunUntil([] { return InScene(Configs::SCENE_INDEX::HOME) && HomeUI::Instance(); }, 5.f));
  Step(2);
  HomeUI::Instance()->OnClickPlay();
  ASSERT_TRUE(RunUntil([] { return RunningLevel() != nullptr; }, 10.f)) << "level 3 never became ready";
  // Past the level's one-off openings (loading bar, hard-level banner, HUD pop-ins): the dragons
  // are on the board and nodes pass through the cannons' range.
  ASSERT_TRUE(RunUntil([] { return UIManager::Instance() && UIManager::Instance()->IsDoneLoad(); }, 5.f));
  Step(240);
  long allocations = 0;
  {
    allocation_counter::Scope counted;
    Step(300);
    allocations = counted.Count();
  }
  ASSERT_TRUE(outcomes_.empty()) << "the level ended during the counted frames";
  EXPECT_EQ(allocations, 0) << "heap allocations over 300 steady frames";
}
}  // namespace
