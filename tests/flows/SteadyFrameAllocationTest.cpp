// Steady play allocates nothing: once a level runs on by itself, a frame reuses every buffer it
// needs. Operator new is counted in this test program (AllocationCounter.h) while a test asks.
#include "tests/support/FlowFixture.h"

#include "engine/render/SoftwareRenderBackend.h"
#include "engine/render/Sprites.h"
#include "game/core/Configs/Scenes.h"
#include "game/ui/Manager/HomeUI.h"
#include "game/ui/Manager/UIManager.h"
#include "support/AllocationCounter.h"

namespace {
// Headless, as the tests and the bots run, and drawn through our rasteriser, as a phone without a
// GPU runs: the drawn frame adds the screens' draw lists and the rasteriser's caches.
enum class Output { Headless, Drawn };

class SteadyFrameAllocationTest : public FlowFixture, public ::testing::WithParamInterface<Output> {};

TEST_P(SteadyFrameAllocationTest, ThreeHundredFramesOfALevelLeftAloneAllocateNothing) {
  if (GetParam() == Output::Drawn) {
    ASSERT_TRUE(engine::Sprites::LoadDirectory(std::string(DC_ASSETS_DIR) + "/sprites"));
    engine::Renderer::Get().SetBackend(engine::SoftwareRenderBackend::CreateOffscreen(720, 1280));
    engine::Input::SetScreenSize({720, 1280});
  }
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

std::string OutputName(const ::testing::TestParamInfo<Output>& tested) {
  return tested.param == Output::Headless ? "Headless" : "Drawn";
}
INSTANTIATE_TEST_SUITE_P(Outputs, SteadyFrameAllocationTest, ::testing::Values(Output::Headless, Output::Drawn),
                         OutputName);
}  // namespace
