/*
 * Drives a Princess through attack, release, danger, flight, freeze and revival, and judges her by
 * the animation playing and the number of defeats reported. She is influenced by
 * UpdatePrincessCondition, called directly or through a level when a dragon changes state, and by
 * the progress of the dragons given to InitPrincess. Under attack her health falls from 1 by 0.35
 * per second, so most waits are chosen around the 2.86 s of a full drain. With a single dragon and
 * several stops she runs along the path; with more dragons she stays where she was placed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Time.h"
#include "tests/game/gameplay/fixtures/DragonFixture.h"

namespace {

using dragon_fixture::PlayingOn;

// The path is 30 units long on the x axis, so progress p lies at x = 30p: 0.3 is 9 and 0.6 is 18.
constexpr const char* kLongPath = "[[0, 0], [30, 0]]";

class PrincessTest : public ::testing::Test {
 protected:
  // Only defeats are counted, so a victory event leaves losses_ at 0. This listener is also the
  // one still counted in OnWinLose at the end of ResetAndVictoryStopTheWatch.
  void SetUp() override {
    EventManager::OnWinLose.Add({this, 0}, [this](bool isWin) {
      if (!isWin) ++losses_;
    });
  }

  // The dragons must exist before this call. With an empty list no dragon's progress plays a part,
  // and she reacts only to what the test reports. skeleton_ is replaced on each call, so Playing()
  // reads the newest princess.
  Princess* AddPrincess(const std::vector<Dragon*>& dragons, const std::string& stops = "[0.3, 0.6, 1.0]") {
    Princess* princess = world.PlacePrincess(stops);
    skeleton_ = princess->gameObject()->GetComponentInChildren<engine::SkeletonAnimation>();
    std::vector<engine::Ref<Dragon>> refs(dragons.begin(), dragons.end());
    princess->InitPrincess(refs);
    return princess;
  }
  std::string Playing() const { return PlayingOn(skeleton_); }

  dragon_fixture::World world;
  engine::SkeletonAnimation* skeleton_ = nullptr;
  int losses_ = 0;
};

TEST_F(PrincessTest, DrainsWhileAttackedAndReportsTheLossOnce) {
  Princess* princess = AddPrincess({});
  princess->UpdatePrincessCondition(true);
  EXPECT_EQ(Playing(), "Fall");
  world.Host().Advance(0.6f);
  EXPECT_EQ(Playing(), "Die") << "queued after the fall";

  // Together with the 0.6 s above this makes 2.8 s, just short of the full drain; the next 0.1 s
  // passes it. The 5 s after that would fit another whole drain, so they show that the loss is not
  // reported again.
  world.Host().Advance(2.2f);
  EXPECT_EQ(losses_, 0) << "1 / 0.35 = 2.86 s";
  world.Host().Advance(0.1f);
  EXPECT_EQ(losses_, 1);
  world.Host().Advance(5.f);
  EXPECT_EQ(losses_, 1);
}

TEST_F(PrincessTest, ReleaseRestoresHealthAndStandsUp) {
  Princess* princess = AddPrincess({});
  princess->UpdatePrincessCondition(true);
  // 2 s under attack cost 0.7 of her health. If the release did not restore it, the second attack
  // would end after about 0.86 s, well within the 2 s in which no loss is expected below.
  world.Host().Advance(2.f);

  princess->UpdatePrincessCondition(false);
  EXPECT_EQ(Playing(), "StandUp");
  world.Host().Advance(0.6f);
  EXPECT_EQ(Playing(), "Idle");
  princess->UpdatePrincessCondition(false);
  EXPECT_EQ(Playing(), "Idle") << "a repeated report changes nothing";

  princess->UpdatePrincessCondition(true);
  world.Host().Advance(2.f);
  EXPECT_EQ(losses_, 0) << "health was back to 1";
  world.Host().Advance(1.f);
  EXPECT_EQ(losses_, 1);
}

TEST_F(PrincessTest, StandUpSettlesIntoTheIdleOfTheMoment) {
  struct Case {
    const char* name;
    bool freezeReady;
    bool danger;
    const char* idle;
  };
  // A ready freeze skill decides the idle before danger does, as the last case shows.
  const Case cases[] = {
      {"calm", false, false, "Idle"},
      {"in danger", false, true, "Scary_Idle"},
      {"freeze skill ready, in danger", true, true, "Idle_Ice"},
  };
  for (const Case& c : cases) {
    Dragon* dragon = world.AddDragon({.curve = 1.f});
    Dragon* other = world.AddDragon();
    Princess* princess = AddPrincess({dragon, other});
    if (c.freezeReady) princess->EnableFreeze();
    // 3.1 s is enough to bring the curved dragon to the danger threshold; 0.5 s leaves it far
    // short.
    world.Host().Advance(c.danger ? 3.1f : 0.5f);
    // Attack and release in the same frame lead straight to the stand-up with no time to lose
    // health; 0.6 s then lets that animation finish.
    princess->UpdatePrincessCondition(true);
    princess->UpdatePrincessCondition(false);
    world.Host().Advance(0.6f);
    EXPECT_EQ(Playing(), c.idle) << c.name;
    // All three objects go before the next case, so no earlier dragon or princess takes part in
    // it. The casts give the initializer list a single element type.
    for (engine::Component* component :
         {static_cast<engine::Component*>(princess), static_cast<engine::Component*>(dragon),
          static_cast<engine::Component*>(other)})
      engine::Object::DestroyImmediate(component->gameObject());
  }
}

TEST_F(PrincessTest, DangerWarningFromProgressPointNine) {
  Dragon* dragon = world.AddDragon({.curve = 1.f});
  Dragon* other = world.AddDragon();
  AddPrincess({dragon, other});
  bool sawDanger = false;
  // The expected idle is worked out anew from the dragon's progress after every frame, so the
  // switch has to come in the very frame that reaches the threshold. sawDanger makes sure the
  // threshold was reached at all; otherwise the loop would only have checked the calm idle.
  for (int frame = 0; frame < 240; ++frame) {
    world.Host().Step(1);
    const bool danger = dragon->Progress() >= Princess::DANGER_PROGRESS;
    sawDanger = sawDanger || danger;
    EXPECT_EQ(Playing(), danger ? "Scary_Idle" : "Idle") << "at progress " << dragon->Progress();
  }
  ASSERT_TRUE(sawDanger);

  // Pushing the dragon back must end the fright, so the scared idle depends on present progress
  // and is not kept once entered.
  dragon->PushEntireDragon(0.25f);
  world.Host().Advance(1.f);
  EXPECT_EQ(Playing(), "Idle") << "every dragon is back below 0.9";
}

TEST_F(PrincessTest, DangerStartsAtExactlyPointNine) {
  Dragon* dragon = world.AddDragon({.curve = 1.f});
  Dragon* other = world.AddDragon();
  AddPrincess({dragon, other});
  // A one-second first frame from the start of the path reads the dragon's speed exactly...
  world.Host().Step(1, 1.f);
  // Progress after exactly one second equals progress per second. At a speed of 0.3, for example,
  // the next frame would have to last (0.9 - 0.3) / 0.3 = 2 s.
  const float speed = dragon->Progress();
  ASSERT_GT(speed, 0.f);
  ASSERT_LT(speed, 0.5f);
  // ...so the next frame can be sized to land the head on the threshold itself.
  float delta = (Princess::DANGER_PROGRESS - speed) / speed;
  // Rounding can make the computed sum miss the threshold by a last bit. Each pass moves delta to
  // the neighbouring float, up if the sum is too small and down if it is too large; the ASSERT
  // below fails the test if 64 passes find no exact match.
  for (int i = 0; i < 64 && speed + delta * speed != Princess::DANGER_PROGRESS; ++i)
    delta = std::nextafter(delta, speed + delta * speed < Princess::DANGER_PROGRESS ? 10.f : 0.f);
  ASSERT_EQ(speed + delta * speed, Princess::DANGER_PROGRESS);
  world.Host().Step(1, delta);
  ASSERT_EQ(dragon->Progress(), Princess::DANGER_PROGRESS);
  // The dragon is halted so that the princess sees progress equal to the threshold and not a value
  // beyond it, which would prove nothing about the boundary.
  dragon->ToggleMove(false);
  world.Host().Step(2);
  EXPECT_EQ(Playing(), "Scary_Idle");
}

TEST_F(PrincessTest, InvincibilityDefersTheContactByThreeRealSeconds) {
  Dragon* dragon = world.AddDragon({.curve = 1.f});
  Princess* princess = AddPrincess({dragon, world.AddDragon()});
  world.Host().Advance(4.f);
  ASSERT_EQ(dragon->Progress(), 1.f);

  princess->TriggerInvincible();
  // With scaled time stopped, the invincibility can only run out if it is timed in real seconds:
  // 2.9 s is too early, 3.1 s is past its end.
  engine::Time::SetTimeScale(0.f);
  world.Host().Advance(2.9f);
  EXPECT_NE(Playing(), "Fall");
  world.Host().Advance(0.2f);
  EXPECT_EQ(Playing(), "Fall") << "the contact is tried anew, paused or not";
  // Time runs again before the drain is measured; 3 s cover its 2.86 s.
  engine::Time::SetTimeScale(1.f);
  world.Host().Advance(3.f);
  EXPECT_EQ(losses_, 1);
}

TEST_F(PrincessTest, InvincibilityEndDiesWithThePrincess) {
  Dragon* dragon = world.AddDragon({.curve = 1.f});
  Princess* princess = AddPrincess({dragon, world.AddDragon()});
  world.Host().Advance(4.f);
  princess->TriggerInvincible();

  engine::Object::Destroy(princess->gameObject());
  // 4 s run past the moment at which the 3 s of invincibility would have ended, by which time the
  // princess is gone.
  world.Host().Advance(4.f);
  EXPECT_EQ(losses_, 0);
}

TEST_F(PrincessTest, FleesFromStopToStopAheadOfASingleDragonThenStepsAside) {
  Dragon* dragon = world.AddDragon({.knots = kLongPath, .curve = 1.f});
  Princess* princess = AddPrincess({dragon});
  EXPECT_FLOAT_EQ(princess->ProgressPrincess(), 0.3f);
  EXPECT_NEAR(princess->transform()->Position().x, 9.f, 1e-4f) << "placed on the path at her first stop";

  world.Host().Advance(2.f);  // the dragon came within 0.15 at 1.5 s
  EXPECT_EQ(Playing(), "Scary_Idle");
  EXPECT_FLOAT_EQ(princess->ProgressPrincess(), 0.3f);
  // The fright comes first: she is still at her stop after 2 s and on the run by 3 s.
  world.Host().Advance(1.f);
  EXPECT_EQ(Playing(), "Run");
  EXPECT_GT(princess->ProgressPrincess(), 0.3f);
  EXPECT_LT(princess->ProgressPrincess(), 0.6f);

  world.Host().Advance(1.f);
  EXPECT_FLOAT_EQ(princess->ProgressPrincess(), 0.6f);
  EXPECT_EQ(Playing(), "Idle");
  EXPECT_NEAR(princess->transform()->Position().x, 18.f, 1e-3f);
  EXPECT_NEAR(princess->transform()->LocalEulerAngles().y, 180.f, 1e-3f) << "turned to face the dragon";

  // The dragon comes within 0.15 of the second stop as well, which sends her on to the last one at
  // x = 30. From there the step aside takes her to 29.
  world.Host().Advance(3.f);
  EXPECT_FLOAT_EQ(princess->ProgressPrincess(), 1.f);
  world.Host().Advance(1.f);
  EXPECT_NEAR(princess->transform()->Position().x, 29.f, 1e-3f) << "stepped aside by 1";
  EXPECT_NEAR(princess->transform()->Position().y, -0.1f, 1e-3f);

  world.Host().Advance(10.f);
  EXPECT_NE(Playing(), "Run") << "the last stop is final";
  EXPECT_NEAR(princess->transform()->Position().x, 29.f, 1e-3f);
}

TEST_F(PrincessTest, SingleStopMakesHerStaticWithoutARun) {
  Dragon* dragon = world.AddDragon({.knots = kLongPath, .curve = 1.f});
  Princess* princess = AddPrincess({dragon}, "[0.5]");
  bool ran = false;
  for (int frame = 0; frame < 600; ++frame) {
    world.Host().Step(1);
    // Collected over every frame, so that even a short run would be noticed.
    ran = ran || Playing() == "Run";
  }
  EXPECT_FALSE(ran);
  EXPECT_FLOAT_EQ(princess->ProgressPrincess(), 0.5f);
}

TEST_F(PrincessTest, WithSeveralDragonsSheKeepsTheTemplatePlace) {
  Dragon* dragon = world.AddDragon({.knots = kLongPath, .curve = 1.f});
  Princess* princess = AddPrincess({dragon, world.AddDragon()});
  world.Host().Advance(8.f);
  // The path lies at y = 0, so a y of 4 shows that she was not put on it, although the first
  // dragon passes along its whole length.
  EXPECT_EQ(princess->transform()->Position(), engine::Vector3(3, 4, 0));
}

TEST_F(PrincessTest, FreezeSkillIdlesOnIceAndItsUseEndsTheAttack) {
  Princess* princess = AddPrincess({});
  princess->EnableFreeze();
  EXPECT_EQ(Playing(), "Idle_Ice");
  princess->UpdatePrincessCondition(true);

  // No release is reported here: using the skill must end the attack by itself. The 5.6 s that
  // follow are almost twice a full drain, yet bring no loss. She then settles into the plain idle,
  // as the skill is spent.
  princess->TriggerFreeze();
  EXPECT_EQ(Playing(), "Skill_Ice");
  world.Host().Advance(0.6f);
  EXPECT_EQ(Playing(), "Idle");
  world.Host().Advance(5.f);
  EXPECT_EQ(losses_, 0);
}

TEST_F(PrincessTest, ReviveBringsHerBackForAnotherLife) {
  Princess* princess = AddPrincess({});
  princess->UpdatePrincessCondition(true);
  world.Host().Advance(3.f);
  ASSERT_EQ(losses_, 1);

  // Reviving has to restore full health and also allow another loss to be reported. The second
  // attack therefore lasts beyond 2 s again and ends before 3 s.
  princess->Revive();
  EXPECT_EQ(Playing(), "StandUp");
  world.Host().Advance(1.f);
  princess->UpdatePrincessCondition(true);
  world.Host().Advance(2.f);
  EXPECT_EQ(losses_, 1);
  world.Host().Advance(1.f);
  EXPECT_EQ(losses_, 2);
}

TEST_F(PrincessTest, ResetAndVictoryStopTheWatch) {
  struct Case {
    const char* name;
    EventManager::EVENT_TYPE event;
    std::optional<bool> value;
    const char* animation;
  };
  const Case cases[] = {
      {"reset", EventManager::EVENT_TYPE::RESET, std::nullopt, "Fall"},
      {"win", EventManager::EVENT_TYPE::WIN_LOSE, true, "Victory"},
  };
  for (const Case& c : cases) {
    Princess* princess = AddPrincess({});
    princess->UpdatePrincessCondition(true);
    // The two events take different arguments: WIN_LOSE carries a bool, RESET none. An empty value
    // selects the call without one.
    if (c.value) EventManager::EmitEvent(c.event, *c.value);
    else EventManager::EmitEvent(c.event);
    EXPECT_EQ(Playing(), c.animation) << c.name;
    // Longer than a full drain, so an attack still running would have been counted by now.
    world.Host().Advance(4.f);
    EXPECT_EQ(losses_, 0) << c.name;
    engine::Object::DestroyImmediate(princess->gameObject());
  }
  EXPECT_EQ(EventManager::OnWinLose.Count(), 1u) << "a destroyed princess detached";
  EXPECT_EQ(EventManager::OnReset.Count(), 0u);
}

// Through the level: every dragon state change is reported to her, and the latest one decides.
class PrincessInLevelTest : public PrincessTest {
 protected:
  // AddPrincess is not used, because here the princess is handed to the level along with the
  // dragons. The pool is primed for two nodes before one is spawned on each dragon. After 3.5 s
  // the attacker must be at the end, which the ASSERT confirms before any test relies on it.
  void SetUp() override {
    PrincessTest::SetUp();
    attacker_ = world.PlaceDragon({.curve = 1.f});
    other_ = world.PlaceDragon();
    Princess* princess = world.PlacePrincess();
    skeleton_ = princess->gameObject()->GetComponentInChildren<engine::SkeletonAnimation>();
    level_ = world.AddLevel({attacker_, other_, princess});
    world.PrimePool(2);
    attacker_->SpawnNode({0});
    other_->SpawnNode({1});
    world.Host().Advance(3.5f);
    ASSERT_EQ(attacker_->State(), Dragon::DRAGON_STATE::ATTACK);
  }

  Dragon* attacker_ = nullptr;
  Dragon* other_ = nullptr;
  LevelController* level_ = nullptr;
};

TEST_F(PrincessInLevelTest, FreezeReleasesAndRestoresHealthThenTheThawAtTheEndAttacksAgain) {
  EXPECT_EQ(Playing(), "Fall");
  world.Host().Advance(2.f);

  level_->FreezeDragon(true, true);
  EXPECT_EQ(Playing(), "StandUp");
  world.Host().Advance(3.f);
  EXPECT_EQ(losses_, 0);

  // Only the attacker is thawed. It still stands at the end of its path, so it goes straight back
  // to attacking, and the drain starts from full health: no loss at 2.7 s, one by 3 s.
  attacker_->FreezeDragon(false, true);
  EXPECT_EQ(Playing(), "Fall");
  world.Host().Advance(2.7f);
  EXPECT_EQ(losses_, 0) << "health was back to 1";
  world.Host().Advance(0.3f);
  EXPECT_EQ(losses_, 1);
}

TEST_F(PrincessInLevelTest, AnotherDragonDyingReleasesHerWhileTheAttackerStaysAtTheEnd) {
  world.Host().Advance(2.f);
  // This is the other dragon's only node, so losing it kills the dragon. Its death is the latest
  // report and releases her, even though the attacker has not changed state.
  other_->DespawnNode(dragon_fixture::Nodes(other_)[0]);
  ASSERT_EQ(other_->State(), Dragon::DRAGON_STATE::DEAD);
  EXPECT_EQ(Playing(), "StandUp");
  world.Host().Advance(5.f);
  EXPECT_EQ(attacker_->State(), Dragon::DRAGON_STATE::ATTACK);
  EXPECT_EQ(losses_, 0);
}

}  // namespace
