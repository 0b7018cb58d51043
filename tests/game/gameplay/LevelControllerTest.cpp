/*
 * Checks how a level picks its section settings, deals box units out as dragon nodes, and handles
 * slots, revives, wins and buff items. The first tests call static functions of LevelController on
 * plain values, with a TestHost where log messages are read. The fixture tests load a small level
 * from a FixtureLevel, mostly with a JSON list of sections, then compare node colours, slot
 * contents, statistics and log lines after an action. Several effects are read only after
 * host.Step(), so the order of action, step and check matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/GameplayFixture.h"

#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/TestHost.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/core/Configs/Gameplay.h"
#include "game/core/Configs/Levels.h"
#include "game/core/LevelStatistics.h"
#include "game/core/UserData.h"
#include "game/gameplay/LevelController.h"

namespace {

using gameplay_test::FixtureBox;
using gameplay_test::FixtureLevel;

// Each distance d from minSpacing to maxSpacing makes one pass that swaps positions i and i + d.
// With step 0 the start i moves on by d, otherwise by step. For 3..3 on seven ids the swaps are
// (0,3) and (3,6), giving 3,1,2,6,4,5,0.
TEST(ShuffleDataTest, SwapPassesRunFromTheSmallestDistance) {
  constexpr int kIntMax = std::numeric_limits<int>::max();
  struct Case {
    std::vector<int> ids;
    int minSpacing, maxSpacing, step;
    std::vector<int> expected;
  };
  // The list stays as it is when minSpacing exceeds maxSpacing or when either is 0. In the last
  // row the huge step leaves one swap per pass, (0,1), (0,2) up to (0,6), which rotates the ids by
  // one place.
  const Case cases[] = {
      {{0, 1, 2, 3, 4, 5, 6}, 3, 3, 0, {3, 1, 2, 6, 4, 5, 0}},
      {{0, 1, 2, 3, 4, 5, 6}, 5, 3, 0, {0, 1, 2, 3, 4, 5, 6}},
      {{0, 1, 2, 3, 4, 5, 6}, 0, 3, 0, {0, 1, 2, 3, 4, 5, 6}},
      {{0, 1, 2, 3, 4, 5, 6}, 2, 0, 0, {0, 1, 2, 3, 4, 5, 6}},
      // d = 1 stepping by 2 swaps (0,1), (2,3), (4,5); then d = 2 swaps (0,2), (2,4), (4,6)
      {{0, 1, 2, 3, 4, 5, 6}, 1, 2, 2, {3, 0, 5, 2, 6, 4, 1}},
      {{4, 4, 4}, 1, 1, 0, {4, 4, 4}},
      {{}, 3, 5, 0, {}},
      // Distances past the list swap nothing, up to the int limit, without overflowing.
      {{0, 1, 2, 3, 4, 5, 6}, 3, 6, 0, {0, 1, 2, 6, 3, 4, 5}},
      {{0, 1, 2, 3, 4, 5, 6}, 3, kIntMax, 0, {0, 1, 2, 6, 3, 4, 5}},
      {{0, 1, 2, 3, 4, 5, 6}, kIntMax, kIntMax, kIntMax, {0, 1, 2, 3, 4, 5, 6}},
      {{0, 1, 2, 3, 4, 5, 6}, 1, kIntMax, kIntMax, {6, 0, 1, 2, 3, 4, 5}},
  };
  for (const Case& c : cases) {
    // ShuffleData reorders its argument in place, so it works on a copy of the constant case.
    std::vector<int> ids = c.ids;
    LevelController::ShuffleData(ids, c.minSpacing, c.maxSpacing, c.step);
    EXPECT_EQ(ids, c.expected) << c.minSpacing << ".." << c.maxSpacing << " step " << c.step;
  }
}

std::string Table(const std::string& entries) { return R"({"data": [)" + entries + "]}"; }
// An entry has a single section, and its length serves as a marker that tells which entry was
// chosen.
std::string Entry(int level, int sectionLength) {
  return R"({"level": )" + std::to_string(level) + R"(, "sections": [{"sectionLength": )" +
         std::to_string(sectionLength) + "}]}";
}

// The first custom entry for the requested level wins, even if its section list is empty. Failing
// that, the global table is searched from its end for an entry whose level does not exceed the
// difficulty, so there the level field acts as a threshold, not as a level number.
TEST(ChooseSectionsTest, CustomEntryFirstThenGlobalByDifficultyFromTheEnd) {
  struct Case {
    const char* name;
    std::optional<std::string> custom, global;
    int level, difficulty;
    std::optional<int> sectionLength;  // of the chosen first section; none: no sections
    const char* log;
  };
  // With thresholds 0, 5 and 10, difficulty 7 skips 10 and takes 5, giving length 15. Difficulty
  // 10 meets its threshold exactly and gives 20, while -1 lies below all three and gives no
  // sections.
  const std::string global = Table(Entry(0, 10) + "," + Entry(5, 15) + "," + Entry(10, 20));
  // Custom text that is missing, does not parse or parses to null is not fatal: the error is
  // logged and the global table is still used, so difficulty 0 then gives length 10.
  const Case cases[] = {
      {"custom wins", Table(Entry(3, 7)), global, 3, 7, 7, "Fetch custom data complete"},
      {"custom with no sections still wins", Table(R"({"level": 3, "sections": []})"), global, 3, 7, std::nullopt,
       "Fetch custom data complete"},
      {"first custom entry", Table(Entry(3, 7) + "," + Entry(3, 8)), global, 3, 7, 7, "Fetch custom data complete"},
      {"difficulty 7 takes threshold 5", Table(Entry(2, 7)), global, 3, 7, 15, "No custom config found"},
      {"difficulty 10 takes threshold 10", Table(""), global, 3, 10, 20, "Fetch global data complete"},
      {"difficulty -1 takes none", Table(""), global, 3, -1, std::nullopt, "Fetching global config"},
      {"unreadable custom", "{oops", global, 3, 0, 10, "Error Reading Custom Json File"},
      {"custom that parses to nothing", "null", global, 3, 0, 10, "Error Reading Custom Json File"},
      {"missing custom text", std::nullopt, global, 3, 5, 15, "Error Reading Custom Json File"},
      {"unreadable global", Table(""), "", 3, 5, std::nullopt, "Error Reading Global Json File"},
  };
  for (const Case& c : cases) {
    // The host is built anew for each case and before the call, so the log check below is made
    // against this case's own host.
    engine::TestHost host;
    const auto sections = LevelController::ChooseSections(c.custom, c.global, c.level, c.difficulty, false);
    if (c.sectionLength) {
      // This must stop the test on an empty result, because front() on an empty vector is
      // undefined.
      ASSERT_FALSE(sections.empty()) << c.name;
      EXPECT_EQ(sections.front().sectionLength, *c.sectionLength) << c.name;
    } else {
      EXPECT_TRUE(sections.empty()) << c.name;
    }
    EXPECT_TRUE(host.HasLog(c.log)) << c.name;
  }
}

TEST(ChooseSectionsTest, TestModeSaysSoInItsLog) {
  engine::TestHost host;
  // One call logs both messages, so the custom step and the global step both ran.
  LevelController::ChooseSections(Table(""), Table(""), 1, 0, true);
  EXPECT_TRUE(host.HasLog("Test mode, Fetching custom config"));
  EXPECT_TRUE(host.HasLog("Test mode, Fetching global config"));
}

TEST(SectionForTest, TheLastSectionRepeatsAndNoneGivesTheDefault) {
  std::vector<SectionData> sections(2);
  sections[0].sectionLength = 11;
  sections[1].sectionLength = 22;
  EXPECT_EQ(LevelController::SectionFor(sections, 0).sectionLength, 11);
  EXPECT_EQ(LevelController::SectionFor(sections, 1).sectionLength, 22);
  // Index 9 lies past the two entries, so the last entry's settings apply. A level can thus keep
  // generating after its listed sections run out.
  EXPECT_EQ(LevelController::SectionFor(sections, 9).sectionLength, 22);
  const SectionData fallback = LevelController::SectionFor({}, 3);
  // Comparing the JSON forms checks the serialized fields of the default together, without naming
  // each one.
  EXPECT_EQ(engine::Json(fallback), engine::Json(SectionData{30, 3, 3, 5, 0, 0}));
}

class LevelControllerTest : public gameplay_test::GameplayTest {
 protected:
  // The closing true makes a box keep the colour number it is given, so tests can write the
  // expected node ids as literals. Boxes with false are only compared with other boxes.
  static std::vector<FixtureBox> Boxes(const std::string& size, int count, int color) {
    std::vector<FixtureBox> boxes;
    for (int i = 0; i < count; ++i) boxes.push_back({"box" + std::to_string(i), size, color, true});
    return boxes;
  }
};

// The first section takes boxes until it holds sectionLength units, so it may run over by up to
// one box less one unit.
TEST_F(LevelControllerTest, TheFirstSectionTakesBoxesUntilItIsLongEnough) {
  struct Case {
    const char* size;
    std::size_t nodes;
  };
  // Boxes are added whole: three of 10 units reach 30 exactly, five of 6 also give 30, but seven
  // of 4 make only 28, so an eighth is taken and the section ends at 32.
  for (const Case c : {Case{"LARGE_10", 30}, Case{"SMALL_4", 32}, Case{"MEDIUM_6", 30}}) {
    LevelController* level = LoadFixture(FixtureLevel::Of(Boxes(c.size, 10, 3)),
                                         R"([{"sectionLength": 30, "maxSearchIndex": 1, "minSpacing": 0}])");
    ASSERT_NE(level, nullptr);
    const auto dragons = Dragons(*level);
    ASSERT_EQ(dragons.size(), 1u);
    EXPECT_EQ(NodeColors(*dragons[0]).size(), c.nodes) << c.size;
    EXPECT_TRUE(level->IsValid());
    // Supplying units to the dragon does not use up the boxes on the board, so all ten are still
    // counted.
    EXPECT_EQ(level->BoxLeft(), 10);
    // The fixture is torn down and set up by hand so that each case loads into a new world. The
    // last SetUp leaves a live fixture for the TearDown that the framework itself runs.
    TearDown();
    SetUp();
  }
}

// maxSearchIndex 1 always takes the first box of the pool: pool order is child order.
TEST_F(LevelControllerTest, HeldUnitsJoinTheNextSectionAtItsEnd) {
  FixtureLevel fixture;
  fixture.boxes = {{"red", "SMALL_4", 2, true},
                   {"blue", "SMALL_4", 3, true},
                   {"green", "SMALL_4", 1, true},
                   {"pink", "SMALL_4", 4, true}};
  LevelController* level =
      LoadFixture(fixture, R"([{"sectionLength": 6, "maxSearchIndex": 1, "minSpacing": 0, "remainder": 2},
                                                   {"sectionLength": 6, "maxSearchIndex": 1, "minSpacing": 0}])");
  ASSERT_NE(level, nullptr);
  Dragon* dragon = Dragons(*level).front();
  // red and blue each hold one unit back for the next section
  EXPECT_EQ(NodeColors(*dragon), (std::vector<int>{2, 2, 2, 3, 3, 3}));
  // Green alone gives 4 of the 6 units wanted, so pink is taken too. The held 2 and 3 follow these
  // eight, which makes ten new nodes behind the first six.
  ASSERT_TRUE(level->CheckGenerateDragon());
  EXPECT_EQ(NodeColors(*dragon), (std::vector<int>{2, 2, 2, 3, 3, 3, 1, 1, 1, 1, 4, 4, 4, 4, 2, 3}));
  // All sixteen units of the four boxes are now placed, so there is nothing left to deal.
  EXPECT_FALSE(level->CheckGenerateDragon());
}

// The two boxes hold 8 units, far short of 30, so the pool runs out in the first section. With no
// later section to join, the held 2 and 3 close this one and no unit is lost: 3 + 3 + 2 = 8.
TEST_F(LevelControllerTest, TheLastSectionKeepsItsHeldUnits) {
  FixtureLevel fixture;
  fixture.boxes = {{"red", "SMALL_4", 2, true}, {"blue", "SMALL_4", 3, true}};
  LevelController* level =
      LoadFixture(fixture, R"([{"sectionLength": 30, "maxSearchIndex": 1, "minSpacing": 0, "remainder": 2}])");
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(NodeColors(*Dragons(*level).front()), (std::vector<int>{2, 2, 2, 3, 3, 3, 2, 3}));
}

TEST_F(LevelControllerTest, TwoDragonsAreDealtTheIdsAlternately) {
  FixtureLevel fixture;
  fixture.dragons = 2;
  fixture.boxes = {{"red", "SMALL_4", 2, true}, {"blue", "SMALL_4", 3, true}};
  LevelController* level =
      LoadFixture(fixture, R"([{"sectionLength": 30, "maxSearchIndex": 1, "minSpacing": 3, "maxSpacing": 3}])");
  ASSERT_NE(level, nullptr);
  // [2,2,2,2,3,3,3,3] mixed by the swaps (0,3), (3,6) is [2,2,2,3,3,3,2,3]
  const auto dragons = Dragons(*level);
  ASSERT_EQ(dragons.size(), 2u);
  // Even positions 0, 2, 4, 6 of the mixed list go to the first dragon and odd positions to the
  // second. Dealing before mixing would give both dragons 2,2,3,3.
  EXPECT_EQ(NodeColors(*dragons[0]), (std::vector<int>{2, 2, 3, 2}));
  EXPECT_EQ(NodeColors(*dragons[1]), (std::vector<int>{2, 3, 3, 3}));
}

TEST_F(LevelControllerTest, BoxColoursRotateThroughTheVariationsAndFixedOnesStay) {
  FixtureLevel fixture;
  fixture.colorVariation = {0, 1};
  // With two variations the rotation has period two. Three boxes that do not rotate stand between
  // r3 and r4; if all three advanced it, r4 would get r1's colour instead of r2's.
  fixture.boxes = {{"r1"},
                   {"r2"},
                   {"r3"},
                   {"fixedA", "SMALL_4", 2, false},
                   {"fixedB", "SMALL_4", 2, false},
                   {"trueRed", "SMALL_4", 2, true},
                   {"r4"}};
  for (std::uint32_t seed : {1u, 2u, 3u, 4u}) {
    // Seeding comes before the load so that random draws made while loading follow from the seed.
    // The checks compare boxes with each other, since the colours themselves may differ between
    // seeds.
    engine::Random::InitState(seed);
    LevelController* level = LoadFixture(fixture);
    ASSERT_NE(level, nullptr);
    auto color = [&](const char* name) { return ColorOf(*Box(*level, name)); };
    EXPECT_NE(color("r1"), color("r2"));
    EXPECT_EQ(color("r1"), color("r3"));
    EXPECT_EQ(color("r2"), color("r4"));  // fixed boxes do not advance the rotation
    EXPECT_EQ(color("fixedA"), color("fixedB"));
    EXPECT_NE(color("fixedA"), color("r1"));
    EXPECT_NE(color("fixedA"), color("r2"));
    EXPECT_EQ(color("trueRed"), static_cast<int>(Configs::COLOR::RED));
    TearDown();
    SetUp();
  }
}

TEST_F(LevelControllerTest, TwoDragonsDyingInOneFrameReportOneWin) {
  FixtureLevel fixture;
  fixture.dragons = 2;
  fixture.boxes = Boxes("SMALL_4", 2, 1);
  LevelController* level = LoadFixture(fixture);
  ASSERT_NE(level, nullptr);
  int wins = 0;
  EventManager::OnWinLose.Add({this, 1}, [&wins](bool isWin) { wins += isWin ? 1 : 0; });
  KillDragons(Dragons(*level));
  host.Step();
  EXPECT_EQ(wins, 1);
  EXPECT_FALSE(level->IsValid());
  // Another DEAD report after the level has ended must not raise a second win.
  level->UpdatePrincessState(Dragon::DRAGON_STATE::DEAD);
  EXPECT_EQ(wins, 1);
}

TEST_F(LevelControllerTest, ReviveUnlocksTheFirstLockedSlotAndOwesTheDiscardedShots) {
  FixtureLevel fixture;
  fixture.lockedSlots = {true, true, false};
  fixture.boxes = {{"red", "SMALL_4", 2, true},
                   {"blue", "SMALL_4", 3, true},
                   {"redM", "MEDIUM_6", 2, true},
                   {"red2", "SMALL_4", 2, true}};
  LevelController* level = LoadFixture(fixture, R"([{"sectionLength": 8, "maxSearchIndex": 1, "minSpacing": 0}])");
  ASSERT_NE(level, nullptr);
  Dragon* dragon = Dragons(*level).front();
  // Red and blue fill the section of 8, so redM and red2 stay in the pool for the next one.
  ASSERT_EQ(NodeColors(*dragon), (std::vector<int>{2, 2, 2, 2, 3, 3, 3, 3}));

  // The six-shot red box is on its way to the open slot when the revive discards it.
  CannonSlot* slot = level->GetEmptySlot();
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(slot->gameObject()->Name(), "Slot_slot3");
  Box(*level, "redM")->DispatchVehicle(slot);
  // The slot refers to the box as soon as it is dispatched, before it arrives, which is why the
  // revive can find it and count its shots.
  ASSERT_EQ(slot->AmmoBox(), Box(*level, "redM"));
  // The counts below start here. No later clearing takes place, so the six "Remove 2" lines cover
  // both the four strikes on the dragon and the two on the next section.
  host.ClearLogs();
  const int revivesBefore = level->LevelStatistics()->ReviveCount();

  level->ReviveLevel();
  EXPECT_EQ(level->LevelStatistics()->ReviveCount(), revivesBefore + 1);
  EXPECT_EQ(host.CountLog("===> RemoveCache : Add 2"), 6);
  // Only the first locked slot opens, and the second stays locked for a later revive.
  EXPECT_FALSE(level->CannonSlots()[0]->IsLocked());
  EXPECT_TRUE(level->CannonSlots()[1]->IsLocked());
  EXPECT_EQ(slot->AmmoBox(), nullptr);
  host.Step();
  // four owed removals strike the dragon's red nodes, the other two the next section
  EXPECT_EQ(NodeColors(*dragon), (std::vector<int>{3, 3, 3, 3}));
  ASSERT_TRUE(level->CheckGenerateDragon());
  EXPECT_EQ(host.CountLog("===> RemoveCache : Remove 2"), 6);
  // redM still supplies its units although the box itself was discarded: 6 + 4 = 10 red units,
  // less the two removals still owed, leave eight.
  EXPECT_EQ(NodeColors(*dragon), (std::vector<int>{3, 3, 3, 3, 2, 2, 2, 2, 2, 2, 2, 2}));
}

TEST_F(LevelControllerTest, AnOwedRemovalMetWhileHoldingWritesOffTheWholeBox) {
  FixtureLevel fixture;
  fixture.lockedSlots = {false};
  fixture.boxes = {{"blue", "SMALL_4", 3, true},
                   {"redA", "SMALL_4", 2, true},
                   {"green", "SMALL_4", 1, true},
                   {"redB", "SMALL_4", 2, true},
                   {"redX", "SMALL_4", 2, true}};
  // Only two sections are listed, so the third one generated below repeats the second, including
  // its remainder of 1.
  LevelController* level = LoadFixture(fixture, R"([{"sectionLength": 4, "maxSearchIndex": 1, "minSpacing": 0},
                                                   {"sectionLength": 4, "maxSearchIndex": 1, "minSpacing": 0, "remainder": 1}])");
  ASSERT_NE(level, nullptr);
  Dragon* dragon = Dragons(*level).front();
  ASSERT_EQ(NodeColors(*dragon), (std::vector<int>{3, 3, 3, 3}));
  Box(*level, "redX")->DispatchVehicle(level->GetEmptySlot());
  level->ReviveLevel();  // four red removals owed, and no red node on the dragon yet
  host.Step();
  // redA would hold a unit: its owed removal takes the whole box; green holds one; redB, past
  // the holding, loses its other three units
  ASSERT_TRUE(level->CheckGenerateDragon());
  // Green places three units and redB's last one makes four, which meets the section length.
  // Green's held unit is not here yet, because it waits for the next section.
  EXPECT_EQ(NodeColors(*dragon), (std::vector<int>{3, 3, 3, 3, 1, 1, 1, 2}));
  // Writing off redA costs one owed removal for four units, and redB costs three, which settles
  // the debt of four.
  EXPECT_EQ(host.CountLog("===> RemoveCache : Remove 2"), 4);
  // the last section: redX holds one of its own, then both held units close the section
  ASSERT_TRUE(level->CheckGenerateDragon());
  EXPECT_EQ(NodeColors(*dragon), (std::vector<int>{3, 3, 3, 3, 1, 1, 1, 2, 2, 2, 2, 1, 2}));
  EXPECT_FALSE(level->CheckGenerateDragon());
}

TEST_F(LevelControllerTest, SlotQueriesAndStatistics) {
  FixtureLevel fixture;
  fixture.lockedSlots = {true, false, false};
  fixture.boxes = Boxes("SMALL_4", 3, 0);
  LevelController* level = LoadFixture(fixture);
  ASSERT_NE(level, nullptr);
  EXPECT_TRUE(level->CheckEnableUnlockSlot());
  EXPECT_EQ(level->GetEmptySlot(), level->CannonSlots()[1].Get());
  EXPECT_EQ(controller->GetEmptySlot(), level->GetEmptySlot());
  Box(*level, "box0")->DispatchVehicle(level->GetEmptySlot());
  EXPECT_EQ(level->GetEmptySlot(), level->CannonSlots()[2].Get());

  EXPECT_EQ(level->BoxLeft(), 2);  // the dispatched box's route started
  // Each CHECK_BOX event lowers the count by one, whether or not a box was dispatched for it.
  for (int i = 0; i < 2; ++i) EventManager::EmitEvent(EventManager::EVENT_TYPE::CHECK_BOX);
  EXPECT_EQ(level->BoxLeft(), 0);

  // play time counts while paused
  engine::Time::SetTimeScale(0.f);
  host.Advance(2.f);
  engine::Time::SetTimeScale(1.f);
  KillDragons(Dragons(*level));
  host.Step();
  level->UpdateLevelStats();
  const LevelStatistics* stats = level->LevelStatistics();
  // Only a lower bound is checked, because time spent outside the paused stretch may count as
  // well.
  EXPECT_GE(stats->Time(), 2.f);
  // Three boxes of 4 units make 12 points.
  EXPECT_EQ(stats->PointCompleted(), 12);
  // This matches the two unlocked slots of the three, although only one of them was given a box.
  EXPECT_EQ(stats->SlotUsed(), 2);
  EXPECT_EQ(stats->PlayIndex(), 1);
  EXPECT_EQ(stats->Level(), 1);
}

TEST_F(LevelControllerTest, ItemsComeFromTheFirstEntryOfTheCurrentLevel) {
  // The table is stored before the world, the DataRemoteUser and the controller are created, so
  // that it is in place when the level loads.
  Store().SetString("DataBuffLevel", R"({"BuffDaragon": [
      {"Level": 1, "DataBuff": [{"IdBuff": 2, "Point": 5}, {"IdBuff": 1, "Point": 5}, {"IdBuff": 0, "Point": 9}]},
      {"Level": 1, "DataBuff": [{"IdBuff": 1, "Point": 3}]}]})");
  UseCatalogue({{"Level_01", FixtureLevel::Of(Boxes("SMALL_4", 1, 0)).Json("Level_01")}});
  BuildWorld();
  engine::GameObject::Create("Remote")->AddComponent<DataRemoteUser>();
  controller = SpawnController();
  ASSERT_TRUE(StepUntil([this] { return controller->Level() != nullptr; }));
  LevelController* level = controller->Level();
  EXPECT_TRUE(level->IsBuffDragon());
  ASSERT_TRUE(level->TakeAndRemoveBuffByPoint(5).has_value());
  // Two items share point 5, and the one listed first, IdBuff 2, is returned.
  EXPECT_EQ(level->TakeAndRemoveBuffByPoint(5)->IdBuff, 2);
  EXPECT_EQ(level->TakeAndRemoveBuffByPoint(5)->IdBuff, 2);  // the item stays in the table
  EXPECT_EQ(level->TakeAndRemoveBuffByPoint(9)->IdBuff, 0);
  // Point 3 appears only in the second entry for level 1. Entries for the same level are not
  // merged, so it is not found.
  EXPECT_FALSE(level->TakeAndRemoveBuffByPoint(3).has_value());

  Store().SetString("DataBuffLevel", R"({"BuffDaragon": [{"Level": 2, "DataBuff": [{"IdBuff": 1, "Point": 5}]}]})");
  // The changed table has to be fetched before the reload. It lists only level 2, so level 1 now
  // has no items.
  DataRemoteUser::Instance()->GetDataTime();
  controller->LoadLevel(Configs::LOAD_TYPE::RELOAD);
  ASSERT_TRUE(StepUntil([this] { return controller->Level() != nullptr; }));
  EXPECT_FALSE(controller->Level()->IsBuffDragon());
  EXPECT_FALSE(controller->Level()->TakeAndRemoveBuffByPoint(5).has_value());
}

TEST_F(LevelControllerTest, APressOnASlotIsLookedAtOnlyWhileTheLevelIsValid) {
  FixtureLevel fixture;
  fixture.lockedSlots = {true};
  fixture.boxes = Boxes("SMALL_4", 1, 0);
  LevelController* level = LoadFixture(fixture);
  ASSERT_NE(level, nullptr);
  engine::Camera* camera = engine::Camera::Main();
  ASSERT_NE(camera, nullptr);
  const engine::Vector3 screen = camera->WorldToScreenPoint(level->CannonSlots()[0]->transform()->Position());
  // A press takes two steps, one with the pointer down and one with it up. Without the release,
  // the second press would not begin from a raised pointer.
  auto press = [this, screen] {
    engine::Input::SetPointer({screen.x, screen.y}, true);
    host.Step();
    engine::Input::SetPointer({screen.x, screen.y}, false);
    host.Step();
  };
  press();
  EXPECT_EQ(host.CountLog("Clicked on: Slot_slot1"), 1);
  KillDragons(Dragons(*level));
  host.Step();
  ASSERT_FALSE(level->IsValid());
  press();
  // The count is still the 1 from the first press, so the press on the ended level added no line.
  EXPECT_EQ(host.CountLog("Clicked on: Slot_slot1"), 1);
}

}  // namespace
