/*
 * Checks the route a lane gives from a contact point to a slot: onto the lane's line, along one
 * waypoint chain if there is any, then level with the slot and into it. MakeLane builds a level
 * prefab in JSON and returns its PathFinder, and ExpectRoute compares the resulting points.
 * Component types must be registered before a prefab is instantiated, which the fixture's SetUp
 * does.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/content/Instantiate.h"
#include "engine/content/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/TestHost.h"
#include "engine/core/Transform.h"
#include "game/app/GameComponents.h"
#include "game/gameplay/PathFinder.h"

namespace {

using engine::Json;
using engine::Vector3;

struct Chain {
  std::vector<Vector3> points;
};

// A level holding one lane at `lane` with the given chains; every chain point is an object of the
// level, as the templates author them.
PathFinder* MakeLane(Vector3 lane, engine::Vector2 scale, const std::vector<Chain>& chains) {
  Json children = Json::array();
  // An explicit array is needed because a default Json is null, and with no chains it would stay
  // null instead of becoming an empty list.
  Json waypoints = Json::array();
  int next = 0;
  for (const Chain& chain : chains) {
    Json pos = Json::array();
    for (const Vector3& p : chain.points) {
      // The counter runs on across chains, so ids stay unique in the level and each "@" reference
      // names one object.
      const std::string id = "p" + std::to_string(next++);
      children.push_back({{"name", id}, {"id", id}, {"transform", {{"position", {p.x, p.y, p.z}}}}});
      pos.push_back("@" + id);
    }
    waypoints.push_back({{"Pos", pos}});
  }
  // The lane is a sibling of the chain points, so its position does not shift them. The extra
  // braces make "components" an array holding one object.
  children.push_back(
      {{"name", "Lane"},
       {"transform", {{"position", {lane.x, lane.y, lane.z}}}},
       {"components",
        {{{"type", "PathFinder"}, {"fields", {{"_scaleVector", {scale.x, scale.y}}, {"_waypoints", waypoints}}}}}}});
  auto prefab = engine::Prefab::FromJson({{"name", "Level"}, {"children", children}});
  engine::GameObject* level = engine::Instantiate(*prefab);
  // The search starts at the new level's root, so it finds this lane even when a test has built
  // several levels.
  return level->GetComponentInChildren<PathFinder>();
}

void ExpectRoute(const std::vector<Vector3>& actual, const std::vector<Vector3>& expected) {
  // A size mismatch ends this function before the loop can index past the shorter list.
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(actual[i].x, expected[i].x, 1e-5f) << "point " << i;
    EXPECT_NEAR(actual[i].y, expected[i].y, 1e-5f) << "point " << i;
    EXPECT_NEAR(actual[i].z, expected[i].z, 1e-5f) << "point " << i;
  }
}

class PathFinderTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterAllComponents(); }
  engine::TestHost host_;
};

TEST_F(PathFinderTest, StagingPointTakesTheLaneLineThroughTheCollider) {
  struct Case {
    const char* name;
    engine::Vector2 scale;
    Vector3 staging;
  };
  // Lane at (2, 5), contact at (3, 1): a horizontal lane keeps the contact's x on y = 5, a vertical
  // one keeps the contact's y on x = 2.
  const Case cases[] = {
      {"horizontal", {1, 0}, {3, 5, 0}},
      {"vertical", {0, 1}, {2, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The lane sits at z 4 while the expected points have z 0, so its depth must not leak into the
    // route.
    PathFinder* lane = MakeLane({2, 5, 4}, c.scale, {});
    const Vector3 slot{-4, 9, 0};
    // The horizontal lane gives (3,1), (3,5), (-4,5), (-4,9), and the vertical one gives (3,1),
    // (2,1), (-4,1), (-4,9).
    ExpectRoute(lane->GetPath({3, 1, 0}, slot), {{3, 1, 0}, c.staging, {slot.x, c.staging.y, 0}, slot});
  }
}

TEST_F(PathFinderTest, ChainPointsFollowTheStagingPointAndTheSlotLegStartsAtTheChainsEnd) {
  PathFinder* lane = MakeLane({0, 2, 0}, {1, 0}, {{{{10, 10, 0}, {11, 12, 0}}}});
  const Vector3 slot{-3, 20, 0};
  // One chain is used however far its start lies from the staging point.
  ExpectRoute(lane->GetPath({1, 0, 0}, slot), {{1, 0, 0}, {1, 2, 0}, {10, 10, 0}, {11, 12, 0}, {-3, 12, 0}, slot});
}

TEST_F(PathFinderTest, SeveralChainsTakeTheOneStartingNearestTheStagingPoint) {
  struct Case {
    const char* name;
    std::vector<Chain> chains;
    int expected;  // index of the chosen chain
  };
  // Staging point (0, 2) for the contact (0, 0) on a horizontal lane at y = 2.
  const Case cases[] = {
      {"first nearer", {{{{1, 2, 0}, {1, 5, 0}}}, {{{3, 2, 0}, {3, 6, 0}}}}, 0},
      {"second nearer", {{{{-3, 2, 0}, {-3, 5, 0}}}, {{{0, 3, 0}, {0, 6, 0}}}}, 1},
      {"tie keeps the earlier", {{{{2, 2, 0}, {2, 5, 0}}}, {{{-2, 2, 0}, {-2, 6, 0}}}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The lane's x of 5 has no effect on a horizontal lane: the staging point takes its x from the
    // contact.
    PathFinder* lane = MakeLane({5, 2, 0}, {1, 0}, c.chains);
    const auto& chosen = c.chains[static_cast<std::size_t>(c.expected)].points;
    const Waypoint* closest = lane->GetClosestWaypoint({0, 2, 0});
    ASSERT_NE(closest, nullptr);
    ASSERT_FALSE(closest->Pos.empty());
    // Comparing x is enough, since the two starts differ in x in each case. In the tie both lie 2
    // away, at x 2 and -2.
    EXPECT_FLOAT_EQ(closest->Pos.front()->Position().x, chosen.front().x);
    const std::vector<Vector3> route = lane->GetPath({0, 0, 0}, Vector3{8, 9, 0});
    // The chains also end at different heights, so the leg towards the slot shows which chain was
    // followed, for example (8,5) in the first case.
    ExpectRoute(route, {{0, 0, 0}, {0, 2, 0}, chosen[0], chosen[1], {8, chosen[1].y, 0}, {8, 9, 0}});
  }
}

TEST_F(PathFinderTest, NoChainsGiveNoClosestChain) {
  PathFinder* lane = MakeLane({0, 0, 0}, {1, 0}, {});
  // Callers must expect null here. GetPath copes with a lane without chains, as the staging point
  // test shows.
  EXPECT_EQ(lane->GetClosestWaypoint({0, 0, 0}), nullptr);
}

}  // namespace
