/*
 * Checks that a projectile reaches its node after a flight time set at launch, returns to its pool
 * once, and copes with the node or the manager going away in mid-flight. Fire takes a bullet from
 * the AssetsManager, ties it to a claimed node and launches it; the tests then step the host until
 * the node has let go of both claim and bullet.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "tests/game/gameplay/fixtures/CannonLevelFixture.h"

namespace {

using cannon_test::CannonLevelTest;
using engine::Vector3;

class ProjectileTest : public CannonLevelTest {
 protected:
  // Fires a pooled bullet from `from` at a claimed node, the way a cannon does.
  Projectile* Fire(Vector3 from, DragonNode* node) {
    Projectile* projectile = assets_->GetProjectile();
    node->MarkedTarget(true);
    node->AssignProjectile(projectile);
    projectile->transform()->SetPosition(from);
    // Comes after SetPosition because the flight time follows from the distance at launch: 2.5
    // units take 0.5 s, that is 5 units per second.
    projectile->AssignTarget(node);
    return projectile;
  }
  // Also true for a node that was never fired at, so it means a hit only after Fire.
  static bool Hit(const DragonNode* node) { return !node->IsMarked() && !node->Projectile(); }
  engine::Transform* Pool() const { return assets_->transform()->Find("ProjectilePool"); }
  bool Pooled(Projectile* projectile) const {
    return !projectile->gameObject()->ActiveSelf() && projectile->transform()->Parent() == Pool();
  }
};

TEST_F(ProjectileTest, FlightTimeIsFixedAtLaunchHoweverFarTheNodeMoves) {
  DragonNode* node = cannon_test::MakeNode(body_, {0.f, 2.5f, 0.f}, 0);
  Projectile* projectile = Fire({0.f, 0.f, 0.f}, node);
  EXPECT_TRUE(projectile->gameObject()->ActiveSelf());
  EXPECT_EQ(projectile->transform()->Parent(), nullptr) << "detached from the pool";
  const float start = Now();
  ASSERT_TRUE(StepUntil(
      [&] {
        // The node moves away on every step, which would lengthen the flight if the distance were
        // measured again.
        node->transform()->Translate({0.2f, 0.1f, 0.f});
        return Hit(node);
      },
      2.f));
  EXPECT_NEAR(Now() - start, 0.5f, DT + 1e-4f);
  EXPECT_TRUE(Pooled(projectile));
  EXPECT_FALSE(projectile->InFlight());
}

TEST_F(ProjectileTest, TimeScaleZeroHoldsTheBulletInTheAir) {
  DragonNode* node = cannon_test::MakeNode(body_, {0.f, 2.5f, 0.f}, 0);
  Fire({0.f, 0.f, 0.f}, node);
  host_.Advance(0.25f, DT);
  engine::Time::SetTimeScale(0.f);
  host_.Advance(1.f, DT);
  EXPECT_FALSE(Hit(node));
  engine::Time::SetTimeScale(1.f);
  // Half of the 0.5 s flight was done before the pause, so the rest plus one step must be enough.
  EXPECT_TRUE(StepUntil([&] { return Hit(node); }, 0.25f + DT));
}

TEST_F(ProjectileTest, ANodeRemovedInFlightSendsTheBulletBackOnceAndTheBulletServesTheNextShot) {
  DragonNode* gone = cannon_test::MakeNode(body_, {0.f, 3.f, 0.f}, 0);
  Projectile* projectile = Fire({0.f, 0.f, 0.f}, gone);
  host_.Advance(0.2f, DT);
  // The flight of 3 units would take 0.6 s, so at 0.2 s the bullet is still under way.
  gone->OnDiscard();
  EXPECT_TRUE(Pooled(projectile));
  EXPECT_EQ(gone->Projectile(), nullptr);

  DragonNode* next = cannon_test::MakeNode(body_, {1.f, 0.f, 0.f}, 0);
  EXPECT_EQ(Fire({0.f, 0.f, 0.f}, next), projectile) << "taken back from the pool";
  ASSERT_TRUE(StepUntil([&] { return Hit(next); }, 1.f));
  EXPECT_TRUE(Pooled(projectile));
  // Had the bullet been put back twice, both calls would return the same object.
  EXPECT_NE(assets_->GetProjectile(), assets_->GetProjectile()) << "pooled once: the second take builds a new one";
}

TEST_F(ProjectileTest, ABulletLandingAfterTheManagerWentAwayIsDestroyed) {
  DragonNode* node = cannon_test::MakeNode(body_, {0.f, 1.f, 0.f}, 0);
  // Held as a Ref because the object is destroyed during the test and must still be asked whether
  // it is alive.
  const engine::Ref<Projectile> projectile = Fire({0.f, 0.f, 0.f}, node);
  Singleton<AssetsManager>::SetIsValid(false);
  ASSERT_TRUE(StepUntil([&] { return Hit(node); }, 1.f));
  host_.Step(1, DT);
  EXPECT_FALSE(projectile.IsAlive());
}

}  // namespace
