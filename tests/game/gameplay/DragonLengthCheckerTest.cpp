/*
 * Tests when a dragon's tail appears and where it rests. The tests either show the tail directly
 * or let the checker's timed probes do it, and then compare the tail's place behind the head with
 * the number of nodes. The head's progress arrives through OnUpdate, so a test that reads places
 * must wrap its dragon in Watched before advancing the clock.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "tests/game/gameplay/fixtures/DragonFixture.h"

namespace {

using dragon_fixture::kSpacing;
using dragon_fixture::ProgressOf;
using dragon_fixture::Tail;

class DragonLengthCheckerTest : public ::testing::Test {
 protected:
  // Shows the tail the way the dragon does once nothing more will be generated.
  static DragonTail* ShowTail(Dragon* dragon) {
    DragonTail* tail = Tail(dragon);
    tail->gameObject()->SetActive(true);
    tail->SetInfo();
    return tail;
  }
  // Distance behind the head in node spacings. With a spacing of 0.05, a head at 0.50 and a tail
  // at 0.35 give place 3, the place of the last of three nodes.
  float TailPlace(const Dragon* dragon) const { return (announced_ - ProgressOf(Tail(dragon))) / kSpacing; }
  Dragon* Watched(Dragon* dragon) {
    dragon->OnUpdate.Add({this, 0}, [this](float progress) { announced_ = progress; });
    return dragon;
  }

  dragon_fixture::World world;
  float announced_ = 0.f;
};

TEST_F(DragonLengthCheckerTest, CheckerSitsAtItsPathStart) {
  Dragon* dragon = world.AddDragon({.knots = "[[2, 3], [12, 3]]", .withChecker = true});
  auto* checker = dragon->gameObject()->GetComponentInChildren<DragonLengthChecker>();
  ASSERT_NE(checker, nullptr);
  EXPECT_EQ(checker->transform()->Position(), engine::Vector3(2, 3, 0));
}

TEST_F(DragonLengthCheckerTest, TailIsHiddenUntilShownThenRestsAtTheLastNode) {
  Dragon* dragon = Watched(world.AddDragon({}, {0, 1, 2}));
  EXPECT_FALSE(Tail(dragon)->gameObject()->ActiveSelf());
  world.Host().Advance(5.f);

  ShowTail(dragon);
  world.Host().Step(1);
  EXPECT_NEAR(TailPlace(dragon), 3.f, 1e-3f);
  EXPECT_EQ(Tail(dragon)->transform()->Position(), dragon_fixture::Nodes(dragon).back()->transform()->Position());
}

TEST_F(DragonLengthCheckerTest, TailSlidesWithTheChainAfterARemoval) {
  Dragon* dragon = Watched(world.AddDragon({}, {0, 1, 2, 3}));
  world.Host().Advance(10.f);
  ShowTail(dragon);

  // Three nodes remain, so the tail has to go from place 4 to place 3. It is still between them
  // after 7 frames and has arrived after 17.
  dragon->DespawnNode(dragon_fixture::Nodes(dragon)[0]);
  world.Host().Step(7);
  EXPECT_GT(TailPlace(dragon), 3.f) << "mid-slide";
  EXPECT_LT(TailPlace(dragon), 4.f) << "mid-slide";
  world.Host().Step(10);
  EXPECT_NEAR(TailPlace(dragon), 3.f, 1e-3f);
}

TEST_F(DragonLengthCheckerTest, AfterAPushBackTheTailRestsAtTheLastNodeAgain) {
  Dragon* dragon = Watched(world.AddDragon({.curve = 1.f}, {0, 1, 2, 3}));
  world.Host().Advance(2.f);
  ShowTail(dragon);
  dragon->PushEntireDragon(0.25f);
  world.Host().Step(3);
  // Three nodes are left here too, but the tail keeps place 4 until the push back has ended.
  dragon->DespawnNode(dragon_fixture::Nodes(dragon)[1]);
  world.Host().Step(1);
  EXPECT_NEAR(TailPlace(dragon), 4.f, 1e-3f) << "no pull-back during a push back";

  world.Host().Advance(2.f);
  EXPECT_NEAR(TailPlace(dragon), 3.f, 1e-3f);
  EXPECT_EQ(Tail(dragon)->transform()->Position(), dragon_fixture::Nodes(dragon).back()->transform()->Position());
}

TEST_F(DragonLengthCheckerTest, DisabledTailStopsFollowing) {
  Dragon* dragon = world.AddDragon({}, {0});
  ShowTail(dragon);
  // Taken while the tail is shown, so the drop by one below can only be the tail's own handler.
  const std::size_t followers = dragon->OnUpdate.Count();

  Tail(dragon)->gameObject()->SetActive(false);
  EXPECT_EQ(dragon->OnUpdate.Count(), followers - 1);
}

TEST_F(DragonLengthCheckerTest, WithNothingLeftTheFirstClearProbeShowsTheTail) {
  Dragon* dragon = world.PlaceDragon({.withChecker = true});
  world.AddLevel({dragon});
  // No nodes are spawned, so nothing covers the start. The checks at 1.9 s and 2.1 s bracket the
  // first probe.
  world.Host().Advance(1.9f);
  EXPECT_FALSE(Tail(dragon)->gameObject()->ActiveSelf()) << "the first probe waits 2 s";
  world.Host().Advance(0.2f);
  EXPECT_TRUE(Tail(dragon)->gameObject()->ActiveSelf());
}

TEST_F(DragonLengthCheckerTest, ACoveredStartHoldsTheTailBackUntilTheChainHasCrawledOn) {
  Dragon* dragon = Watched(world.PlaceDragon({.withChecker = true}));
  LevelController* level = world.AddLevel({dragon});
  // The pool is filled with as many nodes as the next line spawns.
  world.PrimePool(3);
  dragon->SpawnNode({0, 1, 2});
  level->FreezeDragon(true, true);
  world.Host().Advance(10.f);
  EXPECT_FALSE(Tail(dragon)->gameObject()->ActiveSelf()) << "a frozen chain keeps the start covered";

  level->FreezeDragon(false, true);
  // After 3 s of crawling the last node still blocks the probes, and by 4.5 s it has cleared the
  // start.
  world.Host().Advance(3.f);
  EXPECT_FALSE(Tail(dragon)->gameObject()->ActiveSelf()) << "the last node is still over the start";
  world.Host().Advance(1.5f);
  EXPECT_TRUE(Tail(dragon)->gameObject()->ActiveSelf());
  EXPECT_NEAR(TailPlace(dragon), 3.f, 1e-3f);
}

TEST_F(DragonLengthCheckerTest, PausedGameHaltsTheProbes) {
  Dragon* dragon = world.PlaceDragon({.withChecker = true});
  world.AddLevel({dragon});
  // At scale zero, five seconds of stepping add nothing to the probe's wait. Once the scale is
  // back the full 2 s are still to run, which 2.1 s covers.
  engine::Time::SetTimeScale(0.f);
  world.Host().Advance(5.f);
  EXPECT_FALSE(Tail(dragon)->gameObject()->ActiveSelf());
  engine::Time::SetTimeScale(1.f);
  world.Host().Advance(2.1f);
  EXPECT_TRUE(Tail(dragon)->gameObject()->ActiveSelf());
}

}  // namespace
