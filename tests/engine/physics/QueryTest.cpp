/*
 * Checks the results of Physics2D casts, raycasts and overlap queries on colliders with simple,
 * known geometry. A test creates a TestHost, places boxes and circles around round coordinates and
 * compares the hit with a distance worked out by hand from centers and half sizes. Most queries
 * run with no host step in between, so they also show that colliders are seen as soon as they are
 * made or changed. Where input or a collider is unusable, the test checks both the fallback result
 * and the number of log lines, since a warning must not repeat with the query.
 */
#include "tests/engine/physics/PhysicsTestUtil.h"
#include "tests/support/TestLayers.h"

#include "engine/core/Layers.h"
#include "engine/core/TestHost.h"
#include "engine/physics/Physics2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace engine;
using namespace physics_test;

namespace {

// Slack for computed distances, points and normals. Zero distances and origins that a query hands
// back are compared exactly instead.
constexpr float kTol = 2e-3f;

TEST(PhysicsQueryTest, BoxCastReportsContactPointNormalAndTravel) {
  TestHost host;
  auto* wall = MakeBox("wall", {5, 0}, {2, 4});
  // Leading face of the 1x1 box starts at x = 0.5; the wall's face is at x = 4.
  RaycastHit2D hit = Physics2D::BoxCast({0, 0}, {1, 1}, 0, {1, 0}, 20);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider, wall);
  EXPECT_NEAR(hit.distance, 3.5f, kTol);
  EXPECT_NEAR(hit.point.x, 4.f, kTol);
  // The two faces meet along a segment from y = -0.5 to 0.5, so a contact point anywhere on it is
  // right.
  EXPECT_LE(std::fabs(hit.point.y), 0.5f + kTol);
  EXPECT_NEAR(hit.normal.x, -1.f, kTol);
  EXPECT_NEAR(hit.normal.y, 0.f, kTol);

  // The gap is 3.5, so a travel of 3.4 ends 0.1 before contact.
  EXPECT_FALSE(Physics2D::BoxCast({0, 0}, {1, 1}, 0, {1, 0}, 3.4f)) << "stops short of the wall";
  EXPECT_FALSE(Physics2D::BoxCast({0, 0}, {1, 1}, 0, {-1, 0}, 20)) << "wrong way";
}

TEST(PhysicsQueryTest, RotatedCastBoxAndRotatedTargetsTouchAtTheirCorners) {
  TestHost host;
  MakeBox("wall", {5, 0}, {2, 4});
  // A unit box turned 45 degrees leads with a corner at sqrt(0.5) from its center.
  RaycastHit2D hit = Physics2D::BoxCast({0, 0}, {1, 1}, 45, {1, 0}, 20);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit.distance, 4.f - std::sqrt(0.5f), kTol);
  EXPECT_NEAR(hit.point.x, 4.f, kTol);
  EXPECT_NEAR(hit.point.y, 0.f, kTol);

  // The target turned instead: a 2x2 box at 45 degrees reaches sqrt(2) towards the caster.
  TestHost host2;
  // The diamond's corner is at x = 3.586, in front of the first wall's face at x = 4, so the
  // expected hit is the same whether or not that wall can still be found.
  MakeBox("diamond", {5, 0}, {2, 2}, 45);
  hit = Physics2D::BoxCast({0, 0}, {1, 1}, 0, {1, 0}, 20);
  ASSERT_TRUE(hit);
  // From the cast box's face at 0.5 to the corner at 3.586 the travel is 3.086.
  EXPECT_NEAR(hit.distance, 5.f - std::sqrt(2.f) - 0.5f, kTol);
  EXPECT_NEAR(hit.point.x, 5.f - std::sqrt(2.f), kTol);
}

TEST(PhysicsQueryTest, CastThatStartsOverlappingHitsAtDistanceZeroAtTheOrigin) {
  TestHost host;
  auto* near = MakeBox("near", {0.8f, 0}, {1, 1});
  auto* far = MakeBox("far", {4, 0}, {1, 1});
  // The cast box covers x from -0.3 to 0.7 and near begins at 0.3, so they overlap before the box
  // has moved.
  RaycastHit2D hit = Physics2D::BoxCast({0.2f, 0.1f}, {1, 1}, 0, {1, 0}, 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider, near);
  EXPECT_EQ(hit.distance, 0.f);
  EXPECT_EQ(hit.point, (Vector2{0.2f, 0.1f}));

  auto all = Physics2D::BoxCastAll({0.2f, 0.1f}, {1, 1}, 0, {1, 0}, 10);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].collider, near);
  EXPECT_EQ(all[1].collider, far);
  // The box leads at x = 0.7 and far's face is at 3.5, which leaves 2.8. The overlap with near
  // does not end the cast.
  EXPECT_NEAR(all[1].distance, 4.f - 0.5f - 0.2f - 0.5f, kTol);
}

TEST(PhysicsQueryTest, BoxCastAgainstCircleAndAlongADiagonal) {
  TestHost host;
  MakeCircle("ball", {0, 6}, 1);
  // The box's top edge at y = 1 has to travel 4 to reach the ball's lowest point at y = 5.
  RaycastHit2D hit = Physics2D::BoxCast({0, 0}, {2, 2}, 0, {0, 1}, 20);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit.distance, 4.f, kTol);
  EXPECT_NEAR(hit.point.y, 5.f, kTol);
  EXPECT_NEAR(hit.normal.y, -1.f, kTol);

  // The direction (1, 1) is longer than one unit, yet the distance is expected in world units, not
  // in multiples of the direction.
  hit = Physics2D::BoxCast({-6, 0}, {2, 2}, 0, {1, 1}, 20);
  ASSERT_TRUE(hit);
  // Moving diagonally, the box's top-right corner (1, 1) meets the circle where the corner's path
  // passes at distance 1 from (0, 6): solve |(-5 + t, 1 + t) - (0, 6)| = 1 along (1, 1)/sqrt(2).
  const float t = 5.f - std::sqrt(0.5f);
  // t is the travel along one axis, 4.293, so the length of the diagonal path is 4.293 * 1.414 =
  // 6.071.
  EXPECT_NEAR(hit.distance, t * std::sqrt(2.f), 5e-3f);
}

TEST(PhysicsQueryTest, RaycastHonoursTheLayerMaskAndDistance) {
  testsupport::TestLayers layers;
  TestHost host;
  const int boxLayer = Layers::NameToLayer("AmmoBox");
  const int pathLayer = Layers::NameToLayer("Path");
  auto* box = MakeBox("box", {3, 0}, {1, 1}, 0, boxLayer);
  auto* path = MakeBox("path", {6, 0}, {1, 1}, 0, pathLayer);

  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 100).collider, box);
  // The mask lets the ray pass through box, which stands in front. The direction has length 2, but
  // the distance must still be 5.5 and not 2.75.
  RaycastHit2D hit = Physics2D::Raycast({0, 0}, {2, 0}, 100, Layers::GetMask({"Path"}));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider, path);
  EXPECT_NEAR(hit.distance, 5.5f, kTol);
  EXPECT_NEAR(hit.point.x, 5.5f, kTol);
  EXPECT_NEAR(hit.normal.x, -1.f, kTol);
  // path's face is at x = 5.5, just beyond a reach of 5.
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 5, Layers::GetMask({"Path"})));
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 100, Layers::GetMask({"DragonNode"})));

  auto all = Physics2D::RaycastAll({0, 0}, {1, 0}, 100);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].collider, box);
  EXPECT_EQ(all[1].collider, path);
}

TEST(PhysicsQueryTest, RayStartingInsideHitsAtZeroFacingBack) {
  TestHost host;
  auto* box = MakeBox("box", {0, 0}, {2, 2});
  // With no face crossed on the way in, the normal is the ray's direction reversed: (0, 1) gives
  // (0, -1).
  RaycastHit2D hit = Physics2D::Raycast({0.5f, 0}, {0, 1}, 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider, box);
  EXPECT_EQ(hit.distance, 0.f);
  EXPECT_EQ(hit.normal, (Vector2{0, -1}));
}

TEST(PhysicsQueryTest, ZeroDirectionIsAPointQuery) {
  testsupport::TestLayers layers;
  TestHost host;
  const int slotLayer = Layers::NameToLayer("CannonSlot");
  auto* slot = MakeBox("slot", {2, 2}, {1, 1}, 0, slotLayer);
  MakeBox("other", {2, 2}, {1, 1});
  const std::uint32_t mask = Layers::GetMask({"CannonSlot"});

  // Without a direction the query tests the origin alone. The length of 100 has no effect, and the
  // normal is zero because there is no direction to reverse.
  RaycastHit2D hit = Physics2D::Raycast({2.3f, 1.8f}, {0, 0}, 100, mask);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider, slot);
  EXPECT_EQ(hit.distance, 0.f);
  EXPECT_EQ(hit.point, (Vector2{2.3f, 1.8f}));
  EXPECT_EQ(hit.normal, (Vector2{0, 0}));
  EXPECT_FALSE(Physics2D::Raycast({3.6f, 2}, {0, 0}, 100, mask)) << "a point beside the slot misses it";
  EXPECT_EQ(host.CountLog("Physics2D"), 0) << "a zero ray direction is ordinary, not bad input";
}

TEST(PhysicsQueryTest, OverlapCircleFindsOnlyItsLayer) {
  testsupport::TestLayers layers;
  TestHost host;
  const int nodeLayer = Layers::NameToLayer("DragonNode");
  auto* node = MakeCircle("node", {1, 0}, 0.3f, nodeLayer);
  MakeCircle("box", {0, 0}, 0.3f, Layers::NameToLayer("AmmoBox"));
  const std::uint32_t nodes = Layers::GetMask({"DragonNode"});

  EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 0.05f, nodes), nullptr);
  // node covers x from 0.7 to 1.3, so this small circle's center is already inside it; the next
  // one, at 0.6, ends at 0.65.
  EXPECT_EQ(Physics2D::OverlapCircle({0.75f, 0}, 0.05f, nodes), node);
  EXPECT_EQ(Physics2D::OverlapCircle({0.6f, 0}, 0.05f, nodes), nullptr) << "gap of 0.05 between them";
  EXPECT_EQ(Physics2D::OverlapCircleAll({0.5f, 0}, 1.f).size(), 2u);
}

TEST(PhysicsQueryTest, OverlapBoxAndPointRespectRotation) {
  TestHost host;
  auto* diamond = MakeBox("diamond", {0, 0}, {2, 2}, 45);
  // Turned by 45 degrees, the square reaches 1.414 along the axes instead of 1. That puts (0, 1.3)
  // inside and (0.9, 0.9), which the unturned square would cover, outside.
  EXPECT_EQ(Physics2D::OverlapPoint({0, 1.3f}), diamond);
  EXPECT_EQ(Physics2D::OverlapPoint({0.9f, 0.9f}), nullptr) << "outside the turned square";
  // Unturned, this box begins at x = 1.5, just past the diamond's corner at 1.414.
  EXPECT_EQ(Physics2D::OverlapBox({2.f, 0}, {1, 1}, 0), nullptr);
  EXPECT_EQ(Physics2D::OverlapBox({2.f, 0}, {1, 1}, 45), diamond) << "turned, its corner reaches x = 1.29";
}

TEST(PhysicsQueryTest, QueriesSeeTransformsAsTheyAreNow) {
  TestHost host;
  auto* box = MakeBox("box", {0, 0}, {1, 1});
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), box);
  box->transform()->SetPosition(Vector3{10, 0, 0});
  // No step runs between the move and the query, so the query itself has to take in the new
  // transform.
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({10, 0}), box);

  auto* parent = GameObject::Create("parent");
  box->transform()->SetParent(parent->transform(), false);
  box->transform()->SetLocalPosition({0, 0, 0});
  parent->transform()->SetLocalScale({3, 1, 1});
  parent->transform()->SetPosition(Vector3{-5, 0, 0});
  // The parent's scale makes the box 3 wide, from x = -6.5 to -3.5. Its height stays 1, so y = 0.6
  // is outside.
  EXPECT_EQ(Physics2D::OverlapPoint({-6.4f, 0}), box) << "scaled with its parent";
  EXPECT_EQ(Physics2D::OverlapPoint({-5, 0.6f}), nullptr);

  box->SetOffset({0, 2});
  EXPECT_EQ(Physics2D::OverlapPoint({-5, 2}), box);
  box->SetSize({1, 3});
  // With the offset of 2 and a height of 3 the box now covers y from 0.5 to 3.5.
  EXPECT_EQ(Physics2D::OverlapPoint({-5, 3.4f}), box);
}

TEST(PhysicsQueryTest, CircleRadiusScalesWithTheLargerAxis) {
  TestHost host;
  auto* circle = MakeCircle("c", {0, 0}, 1);
  circle->transform()->SetLocalScale({0.5f, -2.f, 1});
  // The scale's sign is dropped and the larger axis wins: max(0.5, 2) makes the radius 2 in all
  // directions, even along x where the scale is 0.5.
  EXPECT_EQ(Physics2D::OverlapPoint({1.9f, 0}), circle);
  EXPECT_EQ(Physics2D::OverlapPoint({2.1f, 0}), nullptr);
  const Rect bounds = circle->Bounds();
  EXPECT_NEAR(bounds.width, 4.f, 1e-4f);
}

TEST(PhysicsQueryTest, DisabledAndInactiveCollidersAreNotHit) {
  TestHost host;
  auto* box = MakeBox("box", {0, 0}, {1, 1});
  box->SetEnabled(false);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
  // Enabled again first, so that the next miss can come from the inactive object alone.
  box->SetEnabled(true);
  box->gameObject()->SetActive(false);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
  box->gameObject()->SetActive(true);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), box);
  Object::Destroy(box->gameObject());
  // Destroy takes effect in the step, whereas the switches above are expected to work at once.
  host.Step();
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
}

TEST(PhysicsQueryTest, TiesAreBrokenByCreationOrder) {
  TestHost host;
  auto* first = MakeBox("first", {0, 0}, {1, 1});
  auto* second = MakeBox("second", {0, 0}, {1, 1});
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Physics2D::Raycast({-5, 0}, {1, 0}).collider, first);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), first);
    // Writing the transform again must not move second ahead of first, so the tie cannot depend on
    // which collider was touched last.
    second->transform()->SetPosition(Vector3{0, 0, 0});
  }
  auto all = Physics2D::OverlapPointAll({0, 0});
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[1], second);
}

// One query against a 1x1 target at the origin. expectHit is true where the input falls back to a
// simpler query that still touches the target, and false where the query gives up.
struct BadInputCase {
  const char* name;
  std::function<bool()> query;  // true when something was hit
  bool expectHit;
};

TEST(PhysicsQueryTest, BadInputWarnsOnceAndFallsBack) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<BadInputCase> cases = {
      {"nan box size",
       [&] {
         return bool(Physics2D::BoxCast({0, 0}, {nan, 1}, 0, {1, 0}, 10));
       },
       false},
      {"zero box size casts a ray",
       [] {
         return bool(Physics2D::BoxCast({-3, 0}, {0, 0}, 0, {1, 0}, 10));
       },
       true},
      {"zero cast direction overlaps in place",
       [] {
         // The box covers x from -1.4 to -0.4 and so overlaps the target, whose edge is at -0.5,
         // without moving.
         return bool(Physics2D::BoxCast({-0.9f, 0}, {1, 1}, 0, {0, 0}, 10));
       },
       true},
      {"nan cast direction",
       [&] {
         return bool(Physics2D::BoxCast({-3, 0}, {1, 1}, 0, {nan, 1}, 10));
       },
       false},
      {"nan ray direction is a point query",
       [&] {
         // The origin lies inside the target, so a hit remains once the direction is dropped. A
         // box cast with such a direction, as above, finds nothing.
         return bool(Physics2D::Raycast({0, 0}, {nan, 0}, 10));
       },
       true},
      {"nan origin",
       [&] {
         return bool(Physics2D::Raycast({nan, 0}, {1, 0}, 10));
       },
       false},
      {"zero radius tests a point",
       [] {
         return Physics2D::OverlapCircle({0.2f, 0}, 0.f) != nullptr;
       },
       true},
      {"nan radius",
       [&] {
         return Physics2D::OverlapCircle({0, 0}, nan) != nullptr;
       },
       false},
      {"zero overlap box",
       [] {
         return Physics2D::OverlapBox({0.2f, 0}, {0, 0}, 0) != nullptr;
       },
       true},
  };
  for (const auto& c : cases) {
    TestHost host;
    MakeBox("target", {0, 0}, {1, 1});
    EXPECT_EQ(c.query(), c.expectHit) << c.name;
    // The second call must give the same answer in silence, which the count of one below proves. A
    // new host per case keeps the counts apart.
    EXPECT_EQ(c.query(), c.expectHit) << c.name;
    EXPECT_EQ(host.CountLog("Physics2D."), 1) << c.name;
  }
}

TEST(PhysicsQueryTest, InfiniteAndNegativeDistances) {
  TestHost host;
  auto* far = MakeBox("far", {5000, 0}, {1, 1});
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}).collider, far);
  EXPECT_EQ(Physics2D::BoxCast({0, 0}, {1, 1}, 0, {1, 0}).collider, far);
  // 5000 less two half widths of 0.5 is 4999; the wider tolerance allows for coarser float results
  // at this range.
  EXPECT_NEAR(Physics2D::BoxCast({0, 0}, {1, 1}, 0, {1, 0}).distance, 4999.f, 0.05f);
  // A negative distance finds nothing and, unlike the bad values in the test above, logs nothing.
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, -5));
  EXPECT_EQ(host.CountLog("Physics2D"), 0);
}

TEST(PhysicsQueryTest, DegenerateCollidersTakePartInNothingAndWarnOnce) {
  TestHost host;
  auto* flat = MakeBox("flat", {0, 0}, {0, 1});
  auto* dot = MakeCircle("dot", {0, 0}, 0);
  // Both colliders are met again in three queries and three steps, yet their warnings must come
  // once.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 1), nullptr);
    host.Step();
  }
  EXPECT_EQ(host.CountLog("box size must be above zero"), 1);
  EXPECT_EQ(host.CountLog("circle radius must be above zero"), 1);
  // A usable size brings the same collider back into queries, with no need to create it anew.
  flat->SetSize({1, 1});
  dot->SetRadius(0.5f);
  EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0}, 1).size(), 2u);

  flat->SetSize({std::numeric_limits<float>::quiet_NaN(), 1});
  EXPECT_EQ(flat->Size(), (Vector2{1, 1})) << "a non-number size is refused";
  EXPECT_TRUE(host.HasLog("size is not a number"));

  // The size is still 1x1 here; the zero x scale alone leaves flat without width, so dot is the
  // one left.
  flat->transform()->SetLocalScale({0, 1, 1});
  EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0}, 1).size(), 1u) << "scaled to nothing";
}

}  // namespace
