/*
 * Runs a Dragon in a small fixture world, frame by frame, and checks its progress, state, head
 * animation and node colours after each action. Speed adds to progress, progress 1 turns MOVE into
 * ATTACK, and removals, pushes, freezes and sorts all act on that same progress value. Listeners
 * on OnUpdate and OnResetDragon catch values that are gone by the time a getter is read, so they
 * are added before the steps they should observe. The closing tests drive the speed through a
 * GameController and compare the dragon's rotation helpers with the engine's Euler rotations.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "game/core/UserData.h"
#include "game/gameplay/GameController.h"
#include "tests/game/gameplay/fixtures/DragonFixture.h"

namespace {

using dragon_fixture::kFrame;
using dragon_fixture::kSpacing;
using State = Dragon::DRAGON_STATE;

// gtest builds a new fixture object for each test, so the world and both recordings start afresh.
// A test that loops over cases shares them and has to remove its dragon itself.
class DragonTest : public ::testing::Test {
 protected:
  // Lowest progress the head was placed at from now on.
  void WatchLowest(Dragon* dragon) {
    // Starting at the largest float lets the first update win the minimum, so only positions after
    // this call count.
    lowest_ = std::numeric_limits<float>::max();
    dragon->OnUpdate.Add({this, 1}, [this](float progress) { lowest_ = std::min(lowest_, progress); });
  }

  // Progress at every end of a push back (when the followers are re-synced).
  void WatchResets(Dragon* dragon) {
    // Progress is read inside the handler because the dragon crawls on after the reset, and a
    // later read would give a higher value.
    dragon->OnResetDragon.Add({this, 2}, [this, dragon] { resets_.push_back(dragon->Progress()); });
  }

  dragon_fixture::World world;
  float lowest_ = 0.f;
  std::vector<float> resets_;
};

// The expected values follow base * (7.5 * curve + modifier). The base is 0.035, or 0.028 at
// princess levels 9 and 12; the modifier is 1, or 0.25 under the slow item. With curve 1 that is
// 0.035 * 8.5 = 0.2975, and slowed 0.035 * 7.75 = 0.27125, so the item costs little while the
// curve term is large.
TEST_F(DragonTest, SpeedFollowsCurveSlowItemAndPrincessLevel) {
  struct Case {
    const char* name;
    float curve;
    bool slow;
    int princessLevel;
    float expected;  // progress per second on a path of length 10
  };
  const Case cases[] = {
      {"base", 0.f, false, 1, 0.035f},
      {"curve weight 7.5", 1.f, false, 1, 0.2975f},
      {"slow item scales only the modifier", 1.f, true, 1, 0.035f * (7.5f + 0.25f)},
      {"princess level 9", 0.f, false, 9, 0.028f},
      {"princess level 12 with slow", 0.f, true, 12, 0.028f * 0.25f},
  };
  for (const Case& c : cases) {
    UserData::SetPrincessLevel(c.princessLevel);
    Dragon* dragon = world.AddDragon({.curve = c.curve});
    // Sent after the dragon was added, because the dragon hears the item through its own bus
    // handler and would miss an earlier event.
    if (c.slow) EventManager::EmitEvent(EventManager::EVENT_TYPE::ITEM_SLOW, true);
    world.Host().Step(1, kFrame);
    EXPECT_NEAR(dragon->Speed(), c.expected, 1e-6f) << c.name;
    EXPECT_NEAR(dragon->Progress(), c.expected * kFrame, 1e-6f) << c.name;
    EXPECT_NEAR(dragon->Spacing(), kSpacing, 1e-6f) << c.name << ": spacing never changes";
    // Destroyed at once so that this dragon no longer listens or moves when the next case begins.
    engine::Object::DestroyImmediate(dragon->gameObject());
  }
}

TEST_F(DragonTest, CrawlsToThePathEndAndAttacksStandingStill) {
  Dragon* dragon = world.AddDragon();
  // At 0.035 per second the whole path takes about 28.57 s. After 28.4 s progress is about 0.994,
  // and the next 0.5 s would carry it past 1, which is why the test can then demand exactly 1.
  world.Host().Advance(28.4f);
  EXPECT_EQ(dragon->State(), State::MOVE);
  EXPECT_LT(dragon->Progress(), 1.f);

  world.Host().Advance(0.5f);
  EXPECT_EQ(dragon->Progress(), 1.f);
  EXPECT_EQ(dragon->State(), State::ATTACK);
  EXPECT_FALSE(dragon->IsMoving());
  EXPECT_EQ(dragon_fixture::PlayingOn(dragon_fixture::Head(dragon)), "attack");
  EXPECT_NEAR(dragon_fixture::ProgressOf(dragon_fixture::Head(dragon)), 1.f, 1e-5f);

  int updates = 0;
  dragon->OnUpdate.Add({this, 2}, [&](float progress) {
    ++updates;
    EXPECT_EQ(progress, 1.f);
  });
  world.Host().Step(3);
  EXPECT_EQ(updates, 3) << "followers are still told every frame";
}

TEST_F(DragonTest, RemovalPullsTheHeadBackThreeQuartersOfASpacingAtThreeTimesItsSpeed) {
  Dragon* dragon = world.AddDragon({}, {0, 1, 2, 3, 4});
  // Ten seconds bring the head to about 0.35, far enough from the start for the pull back to run
  // its full distance.
  world.Host().Advance(10.f);
  const float before = dragon->Progress();

  dragon->DespawnNode(dragon_fixture::Nodes(dragon)[1]);
  EXPECT_NEAR(dragon->RegressSpeed(), 3.f * kFrame * 0.035f, 1e-7f) << "0.00175 per frame";
  WatchLowest(dragon);
  // The pull back covers 0.75 of a spacing in small steps and then hands over to the normal crawl.
  // The extra three frames below go past that turning point, so the recorded minimum shows the
  // target was neither missed nor overshot.
  world.Host().Step(14);
  EXPECT_NEAR(dragon->Progress(), before - 0.75f * kSpacing, 1e-5f) << "15 steps of 0.00175";
  world.Host().Step(3);
  EXPECT_NEAR(lowest_, before - 0.75f * kSpacing, 1e-5f);
  EXPECT_GT(dragon->Progress(), before - 0.75f * kSpacing) << "crawls on once the gap is closed";
  EXPECT_EQ(dragon->CompletedNode(), 1);
}

TEST_F(DragonTest, RemovalsInOneFrameAddUpFromThePreviousTarget) {
  Dragon* dragon = world.AddDragon({}, {0, 1, 2, 3, 4});
  world.Host().Advance(10.f);
  const float before = dragon->Progress();
  auto nodes = dragon_fixture::Nodes(dragon);
  WatchLowest(dragon);

  dragon->DespawnNode(nodes[1]);
  // The second removal comes before any frame has run, so the first pull back is still pending.
  // Its target has to be extended: 0.75 + 0.75 = 1.5 spacings. Starting again from the current
  // progress would give only 0.75.
  dragon->DespawnNode(nodes[3]);
  world.Host().Step(60);
  EXPECT_NEAR(lowest_, before - 1.5f * kSpacing, 1e-5f);
  EXPECT_EQ(dragon->CompletedNode(), 2);
}

TEST_F(DragonTest, RemovalAtThePathEndLeavesAttackAndCrawlsBack) {
  Dragon* dragon = world.AddDragon({.curve = 1.f}, {0, 1, 2});
  // With curve 1 the speed is 0.2975 per second, so 3.5 s would reach about 1.04 and the dragon
  // stands at the end in ATTACK.
  world.Host().Advance(3.5f);
  ASSERT_EQ(dragon->State(), State::ATTACK);

  dragon->DespawnNode(dragon_fixture::Nodes(dragon)[0]);
  // Two frames are enough to leave ATTACK, as the state follows progress as soon as it drops below
  // 1. The second that follows covers both the short pull back and the way to the end again.
  world.Host().Step(2);
  EXPECT_EQ(dragon->State(), State::MOVE);
  EXPECT_LT(dragon->Progress(), 1.f);

  world.Host().Advance(1.f);
  EXPECT_EQ(dragon->State(), State::ATTACK);
}

TEST_F(DragonTest, LastRemovalKillsForGoodWhateverComesLater) {
  Dragon* dragon = world.AddDragon({.curve = 1.f}, {3});
  world.Host().Advance(1.f);
  dragon->DespawnNode(dragon_fixture::Nodes(dragon)[0]);
  ASSERT_EQ(dragon->State(), State::DEAD);
  EXPECT_FALSE(dragon->IsMoving());
  EXPECT_EQ(dragon_fixture::PlayingOn(dragon_fixture::Head(dragon)), "dead");
  EXPECT_EQ(dragon_fixture::PlayingOn(dragon_fixture::TailModel(dragon)), "dead") << "the hidden tail plays it too";
  const float progress = dragon->Progress();

  // DEAD is final: each of these calls would change state, progress or animation on a living
  // dragon. They run back to back, and the two seconds after them would reveal a push or thaw that
  // was merely delayed.
  dragon->PushEntireDragon(0.25f);
  EventManager::EmitEvent(EventManager::EVENT_TYPE::ITEM_REPEL);
  dragon->FreezeDragon(true, true);
  dragon->FreezeDragon(false, true);
  dragon->StartSort();
  dragon->SortDragonByColor();
  dragon->ClearAndPushBack();
  world.Host().Advance(2.f);

  EXPECT_EQ(dragon->State(), State::DEAD);
  EXPECT_EQ(dragon->Progress(), progress);
  EXPECT_EQ(dragon_fixture::PlayingOn(dragon_fixture::Head(dragon)), "dead");
}

TEST_F(DragonTest, PushBackReturnsToTheTargetThenResyncsFollowersAndEndsTheSlow) {
  Dragon* dragon = world.AddDragon({.curve = 1.f}, {0, 1});
  // Two seconds at 0.2975 give about 0.595. From there the way back to 0.25 takes about 1.7 s at
  // 0.2 per second, so the first one-second check falls inside the push and the second after its
  // end.
  world.Host().Advance(2.f);
  const float start = dragon->Progress();
  ASSERT_GT(start, 0.55f);
  EventManager::EmitEvent(EventManager::EVENT_TYPE::ITEM_SLOW, true);
  WatchResets(dragon);

  dragon->PushEntireDragon(0.25f);
  world.Host().Advance(1.f);
  EXPECT_NEAR(dragon->Progress(), start - 0.2f, 0.01f) << "0.2 progress per second whatever the path length";
  EXPECT_EQ(dragon->Speed(), Dragon::SPEED_PUSH);
  EXPECT_TRUE(resets_.empty());

  world.Host().Advance(1.f);
  ASSERT_EQ(resets_.size(), 1u);
  // One frame of the push is 0.2 / 60, about 0.0033, so the tolerance of 0.004 allows the push to
  // stop up to one frame from its target.
  EXPECT_NEAR(resets_[0], 0.25f, 0.004f);
  EXPECT_EQ(dragon->State(), State::MOVE);
  EXPECT_NEAR(dragon->Speed(), 0.2975f, 1e-6f) << "the slow effect ends with the push back";
}

TEST_F(DragonTest, PushBackBehindItsTargetEndsAtOnceAndResyncsNextFrame) {
  Dragon* dragon = world.AddDragon({}, {0});
  // One frame leaves progress near 0.0006, already below the target of 0.25. A push must not move
  // the dragon forwards, so there is nothing to travel, yet the followers still get their one
  // reset, a frame later and not inside the call.
  world.Host().Step(1);
  WatchResets(dragon);

  dragon->PushEntireDragon(0.25f);
  EXPECT_TRUE(resets_.empty());
  world.Host().Step(1);
  EXPECT_EQ(resets_.size(), 1u);
}

TEST_F(DragonTest, ThawReturnsToAttackOrMoveByProgress) {
  struct Case {
    const char* name;
    float seconds;
    bool animate;
    State thawed;
    const char* thawAnimation;
  };
  // With curve 1, four seconds reach the path end and one second stops near 0.3, so thawing has to
  // choose between ATTACK and MOVE from progress alone. The silent case freezes the state without
  // touching the head's animation.
  const Case cases[] = {
      {"at the path end", 4.f, true, State::ATTACK, "attack"},
      {"on the way", 1.f, true, State::MOVE, "idle"},
      {"silently on the way", 1.f, false, State::MOVE, "idle"},
  };
  for (const Case& c : cases) {
    Dragon* dragon = world.AddDragon({.curve = 1.f}, {0});
    world.Host().Advance(c.seconds);

    dragon->FreezeDragon(true, c.animate);
    EXPECT_EQ(dragon->State(), State::FREEZE) << c.name;
    EXPECT_TRUE(dragon->IsFreeze()) << c.name;
    // Compares two booleans, so the silent case also fails if the freeze animation does play.
    EXPECT_EQ(dragon_fixture::PlayingOn(dragon_fixture::Head(dragon)) == "freeze", c.animate) << c.name;
    const float frozenAt = dragon->Progress();
    world.Host().Advance(1.f);
    EXPECT_EQ(dragon->Progress(), frozenAt) << c.name << ": a frozen dragon stays";

    dragon->FreezeDragon(false, true);
    EXPECT_EQ(dragon->State(), c.thawed) << c.name;
    EXPECT_TRUE(dragon->IsMoving()) << c.name;
    EXPECT_EQ(dragon_fixture::PlayingOn(dragon_fixture::Head(dragon)), c.thawAnimation) << c.name;
    engine::Object::DestroyImmediate(dragon->gameObject());
  }
}

TEST_F(DragonTest, FrozenDragonPullsBackWithoutTheHitAnimation) {
  Dragon* dragon = world.AddDragon({}, {0, 1, 2});
  world.Host().Advance(5.f);
  dragon->FreezeDragon(true, true);
  const float frozenAt = dragon->Progress();
  WatchLowest(dragon);

  // Freezing stops the crawl but not the closing of a gap, so the head still gives up 0.75 of a
  // spacing while it keeps the "freeze" animation.
  dragon->DespawnNode(dragon_fixture::Nodes(dragon)[0]);
  EXPECT_EQ(dragon_fixture::PlayingOn(dragon_fixture::Head(dragon)), "freeze");
  world.Host().Step(30);
  EXPECT_NEAR(lowest_, frozenAt - 0.75f * kSpacing, 1e-5f);
}

TEST_F(DragonTest, PushBackEndsAFreezeSoTheLaterThawDoesNothing) {
  Dragon* dragon = world.AddDragon({.curve = 1.f}, {0});
  world.Host().Advance(2.f);
  dragon->FreezeDragon(true, true);

  dragon->PushEntireDragon(0.25f);
  EXPECT_EQ(dragon->State(), State::MOVE);
  EXPECT_FALSE(dragon->IsFreeze());
  world.Host().Step(1);
  EXPECT_EQ(dragon_fixture::PlayingOn(dragon_fixture::Head(dragon)), "idle");

  // The push has already put the dragon back in MOVE, so whoever started the freeze can still send
  // its thaw later without disturbing anything.
  dragon->FreezeDragon(false, true);
  EXPECT_EQ(dragon->State(), State::MOVE);
  dragon->FreezeDragon(true, true);
  dragon->FreezeDragon(true, true);
  EXPECT_EQ(dragon->State(), State::FREEZE) << "freezing twice is one freeze";
}

TEST_F(DragonTest, SortHoldCapsProgressAndRecoloursAscendingFromTheHead) {
  Dragon* dragon = world.AddDragon({.curve = 1.f}, {3, 1, 1, 0});
  world.Host().Advance(4.f);
  ASSERT_EQ(dragon->Progress(), 1.f);

  // StartSort pulls a head at the path end back to 0.98 and holds it there until SortDragonByColor
  // lets go. The hold is separate from the freeze, which is why a freeze and thaw in between must
  // not release it.
  dragon->StartSort();
  EXPECT_FLOAT_EQ(dragon->Progress(), 0.98f);
  EXPECT_FALSE(dragon->IsMoving());
  dragon->FreezeDragon(true, false);
  dragon->FreezeDragon(false, true);
  EXPECT_FALSE(dragon->IsMoving()) << "thawing during the hold does not move it";
  world.Host().Advance(1.f);
  EXPECT_FLOAT_EQ(dragon->Progress(), 0.98f);

  auto nodes = dragon_fixture::Nodes(dragon);
  // Claimed before the sort so that the check below can tell a cleared claim from one that was
  // never set.
  nodes[0]->MarkedTarget(true);
  dragon->SortDragonByColor();
  std::vector<int> colors;
  for (DragonNode* node : dragon_fixture::Nodes(dragon)) colors.push_back(node->ColorId());
  EXPECT_EQ(colors, (std::vector<int>{0, 1, 1, 3}));
  EXPECT_FALSE(nodes[0]->IsMarked()) << "recolouring clears claims";
  EXPECT_TRUE(dragon->IsMoving());
}

TEST_F(DragonTest, RevivePushesBackAndDropsClaimedNodes) {
  Dragon* dragon = world.AddDragon({.curve = 1.f}, {0, 1, 2, 3});
  world.Host().Advance(4.f);
  auto nodes = dragon_fixture::Nodes(dragon);
  // The claims at places 1 and 3 pick the nodes to drop, so colours {0, 1, 2, 3} become {0, 2} as
  // soon as ClearAndPushBack returns.
  nodes[1]->MarkedTarget(true);
  nodes[3]->MarkedTarget(true);
  WatchResets(dragon);

  dragon->ClearAndPushBack();
  std::vector<int> colors;
  for (DragonNode* node : dragon_fixture::Nodes(dragon)) colors.push_back(node->ColorId());
  EXPECT_EQ(colors, (std::vector<int>{0, 2}));
  EXPECT_EQ(dragon->State(), State::MOVE) << "the princess is released";
  // From 1 down to 0.25 at 0.2 per second takes 3.75 s, so four seconds include the end of the
  // push.
  world.Host().Advance(4.f);
  ASSERT_EQ(resets_.size(), 1u);
  EXPECT_NEAR(resets_[0], 0.25f, 0.004f);
}

TEST_F(DragonTest, ReviveRemovingEveryNodeKillsWithoutPushBack) {
  Dragon* dragon = world.AddDragon({.curve = 1.f}, {0, 1});
  world.Host().Advance(1.f);
  // With every node claimed the revive empties the dragon, and death takes precedence over the
  // push back.
  for (DragonNode* node : dragon_fixture::Nodes(dragon)) node->MarkedTarget(true);

  dragon->ClearAndPushBack();
  EXPECT_EQ(dragon->State(), State::DEAD);
}

TEST_F(DragonTest, BusHandlersLiveWhileEnabled) {
  Dragon* dragon = world.AddDragon({.curve = 1.f}, {0});
  EXPECT_EQ(EventManager::OnUpdateItemRepel.Count(), 1u);
  world.Host().Advance(2.f);
  WatchResets(dragon);

  EventManager::EmitEvent(EventManager::EVENT_TYPE::ITEM_REPEL);
  world.Host().Advance(3.f);
  ASSERT_EQ(resets_.size(), 1u);
  EXPECT_NEAR(resets_[0], 0.25f, 0.004f) << "the push-back item pushes to 0.25";

  // Deactivating the object must remove its handlers from the static events; otherwise they would
  // outlive the dragon and be called for it in later tests.
  dragon->gameObject()->SetActive(false);
  EXPECT_EQ(EventManager::OnUpdateItemRepel.Count(), 0u);
  EXPECT_EQ(EventManager::OnUpdateItemSlow.Count(), 0u);
  EXPECT_EQ(EventManager::OnUpdateLevelTimeScale.Count(), 0u);
}

TEST_F(DragonTest, SpawnLogsAndAppendsBehindTheLastNodeWithRunningPlaces) {
  Dragon* dragon = world.AddDragon({.curve = 1.f}, {2, 5});
  world.Host().Advance(1.f);
  // The pool is filled with three nodes first, one for each colour that SpawnNode is about to
  // append.
  world.PrimePool(3);
  dragon->SpawnNode({7, 0, 4});

  EXPECT_TRUE(world.Host().HasLog("nodeData: 3"));
  auto nodes = dragon_fixture::Nodes(dragon);
  ASSERT_EQ(nodes.size(), 5u);
  EXPECT_EQ(dragon->NodeCount(), 6) << "the tail object counts";
  std::vector<int> colors;
  for (DragonNode* node : nodes) colors.push_back(node->ColorId());
  EXPECT_EQ(colors, (std::vector<int>{2, 5, 7, 0, 4}));
}

// The 1x/2x button goes through the game controller; no level templates here, so it loads none.
TEST(DragonLevelSpeedTest, DoubleSpeedDoublesOnlyTheModifierTerm) {
  // This world is given its own item directory, so creating the GameController does not bring in a
  // real level beside the dragon.
  dragon_fixture::World world{std::filesystem::path(DC_TESTS_DIR) / "game/gameplay/fixtures/dragon_items"};
  auto* controller = engine::GameObject::Create("GameController")->AddComponent<GameController>();
  Dragon* dragon = world.AddDragon({.curve = 1.f});

  controller->UpdateLevelTimeScale(2.f);
  // The new time scale shows in Speed() after a frame. It replaces the modifier 1 by 2, giving
  // 0.035 * 9.5 = 0.3325, where doubling the whole speed would give 0.595.
  world.Host().Step(1);
  EXPECT_NEAR(dragon->Speed(), 0.035f * (7.5f + 2.f), 1e-6f);
  controller->UpdateLevelTimeScale(1.f);
  world.Host().Step(1);
  EXPECT_NEAR(dragon->Speed(), 0.2975f, 1e-6f);
}

}  // namespace

namespace {

// The followers' turns are worked out without the general Euler composition; they must be the
// very rotations it gives, signed zeros included, or placements drift from what levels were tuned on.
TEST(DragonRotationTest, TurnsAreExactlyTheEulerRotations) {
  // Equality alone is not enough, since -0.f == 0.f holds; comparing sign bits as well tells the
  // two zeros apart.
  auto same = [](engine::Quaternion a, engine::Quaternion b) {
    return std::signbit(a.x) == std::signbit(b.x) && std::signbit(a.y) == std::signbit(b.y) &&
           std::signbit(a.z) == std::signbit(b.z) && a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
  };
  // Axis directions with both signs of zero are where atan2 jumps: atan2(0, -1) is +pi but
  // atan2(-0, -1) is -pi. The nearly vertical and the three-dimensional direction cover values
  // just off the axes and an ignored z.
  std::vector<engine::Vector3> directions{{1, 0, 0},    {-1, 0, 0},     {0, 1, 0},
                                          {0, -1, 0},   {-0.f, -1, 0},  {-1, -0.f, 0},
                                          {1, -0.f, 0}, {1e-7f, -3, 0}, {0.35f, 0.2f, 0.1f}};
  // 720 steps of 0.00873 radians, about half a degree each, make one full turn. The unequal radii
  // keep the vectors short and not normalised, so the helper can't rely on unit length.
  for (int i = 0; i < 720; ++i) {
    const float a = static_cast<float>(i) * 0.00873f;
    directions.push_back({std::cos(a) * 0.031f, std::sin(a) * 0.027f, 0});
  }
  for (engine::Vector3 d : directions) {
    const engine::Quaternion expected =
        engine::Quaternion::Euler(0.f, 0.f, std::atan2(d.y, d.x) * engine::Mathf::Rad2Deg);
    ASSERT_TRUE(same(Dragon::RightAxisRotation(d), expected)) << d.x << ", " << d.y;
  }
  // A direction along z has no x or y part and therefore no angle in the plane; the result must be
  // no turn at all.
  EXPECT_TRUE(same(Dragon::RightAxisRotation({0, 0, 1}), engine::Quaternion::Identity()));
  for (bool positiveX : {false, true})
    EXPECT_TRUE(
        same(Dragon::HeadRotation(positiveX), engine::Quaternion::Euler(Dragon::HEAD_ROTATION[positiveX ? 1 : 0])));
}

}  // namespace
