/*
 * Tests the nodes of a dragon's body: their places behind the head, the slide after a removal, the
 * sprite's heading, the claim by a bullet and the items they carry. Places are worked out from
 * each node's position and the progress the head last announced through OnUpdate, so Watched has
 * to be called before the clock runs. The item tests use a counting item in place of a real one
 * and spawn their nodes from the pool. Removed nodes go back to that pool, which is why several
 * tests check what a node leaves behind.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "game/core/Configs/Gameplay.h"
#include "game/core/IBuff.h"
#include "game/core/UserData.h"
#include "game/gameplay/DataRemoteUser.h"
#include "game/gameplay/Projectile.h"
#include "tests/game/gameplay/fixtures/DragonFixture.h"

namespace {

using dragon_fixture::kFrame;
using dragon_fixture::kSpacing;
using dragon_fixture::Nodes;
using dragon_fixture::ProgressOf;

// An item that only counts what was asked of it.
class CountingBuff : public engine::Component, public IBuff {
 public:
  bool IsActive() const override { return false; }
  void SetIsActive(bool) override {}
  void StartBuff() override { ++started; }
  void EndBuff() override { ++ended; }
  // Counts as an end, so ended covers both ways of stopping the item.
  void ResetBuff() override { EndBuff(); }

  int started = 0;
  int ended = 0;
};

class DragonNodeTest : public ::testing::Test {
 protected:
  // Each node's place read back from where it stands, behind the progress the head last announced.
  std::vector<float> Places(const Dragon* dragon) {
    // With a spacing of 0.05, a head at 0.40 and a node at 0.30 give place 2. The results are in
    // body order, front first.
    std::vector<float> places;
    for (DragonNode* node : Nodes(dragon)) places.push_back((announced_ - ProgressOf(node)) / kSpacing);
    return places;
  }
  Dragon* Watched(Dragon* dragon) {
    dragon->OnUpdate.Add({this, 0}, [this](float progress) { announced_ = progress; });
    return dragon;
  }

  float announced_ = 0.f;

  dragon_fixture::World world;
};

void ExpectPlaces(const std::vector<float>& actual, const std::vector<float>& expected, const char* when) {
  // A size mismatch ends the helper here, which keeps the loop's index inside both vectors.
  // ASSERT_EQ needs a function that returns void.
  ASSERT_EQ(actual.size(), expected.size()) << when;
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_NEAR(actual[i], expected[i], 1e-3f) << when << ", node " << i;
}

TEST_F(DragonNodeTest, NodesRestOneSpacingPerPlaceBehindTheHeadAndDrawAboveTheRear) {
  Dragon* dragon = Watched(world.AddDragon({}, {0, 1, 2}));
  world.Host().Advance(5.f);
  ExpectPlaces(Places(dragon), {1, 2, 3}, "resting");
  std::vector<int> orders;
  for (DragonNode* node : Nodes(dragon))
    orders.push_back(node->gameObject()->GetComponent<engine::SpriteRenderer>()->SortingOrder());
  // The sorting order is the negated place, so a node nearer the head is drawn over the one behind
  // it.
  EXPECT_EQ(orders, (std::vector<int>{-1, -2, -3}));
}

TEST_F(DragonNodeTest, RearNodesWaitAtThePathStart) {
  Dragon* dragon = world.AddDragon({}, {0, 1, 2, 3});
  // After a single frame the head has not moved one spacing, so every node's place lies before the
  // start of the path. The nodes are held at the first knot.
  world.Host().Step(1);
  for (DragonNode* node : Nodes(dragon)) EXPECT_EQ(node->transform()->Position(), engine::Vector3(0, 0, 0));
}

TEST_F(DragonNodeTest, RemovalInTheMiddleSlidesTheRearForwardAQuarterAndRenumbers) {
  Dragon* dragon = Watched(world.AddDragon({}, {0, 1, 2, 3, 4}));
  world.Host().Advance(10.f);
  auto nodes = Nodes(dragon);
  // Read before the removal, because the final check compares absolute progress and not just
  // places.
  const float front = ProgressOf(nodes[0]);
  const float rear = ProgressOf(nodes[4]);

  // The gap of one spacing closes from both sides: the head and the node ahead back up by 0.75,
  // and the rear moves up by 0.25. The old nodes[4] is nodes[3] afterwards and goes from place 5
  // to place 4.
  dragon->DespawnNode(nodes[1]);
  world.Host().Step(7);
  auto places = Places(dragon);
  EXPECT_NEAR(places[0], 1.f, 1e-3f) << "ahead of the gap: keeps its place and backs up with the head";
  EXPECT_GT(places[1], 2.f) << "mid-slide";
  EXPECT_LT(places[1], 3.f) << "mid-slide";

  // Together with the 7 frames above this makes 16, by which time the slide is over.
  world.Host().Step(9);
  ExpectPlaces(Places(dragon), {1, 2, 3, 4}, "after the pull-back");
  nodes = Nodes(dragon);
  EXPECT_NEAR(ProgressOf(nodes[0]), front - 0.75f * kSpacing, 1e-4f);
  EXPECT_NEAR(ProgressOf(nodes[3]), rear + 0.25f * kSpacing, 2e-4f);
  std::vector<int> orders;
  for (DragonNode* node : nodes)
    orders.push_back(node->gameObject()->GetComponent<engine::SpriteRenderer>()->SortingOrder());
  EXPECT_EQ(orders, (std::vector<int>{-1, -2, -3, -4}));
}

TEST_F(DragonNodeTest, RemovingTheLastNodeSlidesNobody) {
  Dragon* dragon = Watched(world.AddDragon({}, {0, 1, 2}));
  world.Host().Advance(10.f);
  auto nodes = Nodes(dragon);

  dragon->DespawnNode(nodes[2]);
  // Checked on every one of the 16 frames a slide takes in the test above, as a brief shift would
  // not show in the end state.
  for (int frame = 0; frame < 16; ++frame) {
    world.Host().Step(1);
    ExpectPlaces(Places(dragon), {1, 2}, "every frame");
  }
  EXPECT_EQ(nodes[2]->transform()->Parent(), world.Assets()->gameObject()->transform()->Find("Nodes"))
      << "back in the pool";
  EXPECT_FALSE(nodes[2]->gameObject()->ActiveSelf());
}

TEST_F(DragonNodeTest, RemovalDuringPushBackSnapsTheRearWhenThePushBackEnds) {
  Dragon* dragon = Watched(world.AddDragon({.curve = 1.f}, {0, 1, 2, 3}));
  world.Host().Advance(2.f);
  dragon->PushEntireDragon(0.25f);
  world.Host().Step(5);
  const float head = dragon->Progress();

  dragon->DespawnNode(Nodes(dragon)[1]);
  world.Host().Step(1);
  EXPECT_LT(dragon->Progress(), head) << "no pull-back: the push back goes on";
  // Place 2 stays empty for now: the nodes behind the gap keep places 3 and 4 while the push back
  // runs.
  ExpectPlaces(Places(dragon), {1, 3, 4}, "no pull-back ran yet, so nothing slides");

  bool reset = false;
  std::vector<float> atReset;
  dragon->OnResetDragon.Add({this, 1}, [&] { reset = true; });
  // Copies the places at the first update after the reset event and at no later one, since a
  // filled atReset blocks further copies. A snap is thus told apart from a slide that would only
  // finish some frames later.
  dragon->OnUpdate.Add({this, 2}, [&](float) {
    if (reset && atReset.empty()) atReset = Places(dragon);
  });
  world.Host().Advance(2.f);
  ExpectPlaces(atReset, {1, 2, 3}, "snapped at the end of the push back");
}

TEST_F(DragonNodeTest, SpriteMirrorsAndRightAxisFollowsTheHeading) {
  struct Case {
    const char* name;
    const char* knots;
    bool mirrored;
    engine::Vector3 right;
  };
  // The rule behind the cases: a heading with a positive x part mirrors the sprite and points the
  // right axis along the heading. Otherwise the sprite is not mirrored and the right axis points
  // against the heading, so moving up gives (0, -1).
  const Case cases[] = {
      {"towards +x", "[[0, 0], [10, 0]]", true, {1, 0, 0}},
      {"towards -x", "[[10, 0], [0, 0]]", false, {1, 0, 0}},
      {"upwards", "[[0, 0], [0, 10]]", false, {0, -1, 0}},
      {"up and right", "[[0, 0], [10, 10]]", true, {std::sqrt(0.5f), std::sqrt(0.5f), 0}},
  };
  for (const Case& c : cases) {
    Dragon* dragon = world.AddDragon({.knots = c.knots, .curve = 1.f}, {0});
    world.Host().Advance(1.f);
    DragonNode* node = Nodes(dragon)[0];
    EXPECT_EQ(node->gameObject()->GetComponent<engine::SpriteRenderer>()->FlipX(), c.mirrored) << c.name;
    const engine::Vector3 right = node->transform()->Right();
    EXPECT_NEAR(right.x, c.right.x, 1e-4f) << c.name;
    EXPECT_NEAR(right.y, c.right.y, 1e-4f) << c.name;
    // Each case starts with its own dragon alone in the world.
    engine::Object::DestroyImmediate(dragon->gameObject());
  }
}

TEST_F(DragonNodeTest, SetColorIdTakesTheSkinSpriteAndClearsTheClaim) {
  Dragon* dragon = world.AddDragon({}, {0});
  DragonNode* node = Nodes(dragon)[0];
  // Claimed first, so that the check below shows the new colour clearing the claim.
  node->MarkedTarget(true);

  node->SetColorId(static_cast<int>(Configs::COLOR::BLUE));
  EXPECT_FALSE(node->IsMarked());
  EXPECT_EQ(node->ColorId(), 3);
  EXPECT_EQ(node->gameObject()->GetComponent<engine::SpriteRenderer>()->GetSprite().Name(), "dragon/node/blue");
}

TEST_F(DragonNodeTest, DisabledOrDiscardedNodeStopsFollowing) {
  Dragon* dragon = world.AddDragon({.curve = 1.f}, {0, 1});
  const std::size_t followers = dragon->OnUpdate.Count();
  DragonNode* node = Nodes(dragon)[1];

  // The second call must change nothing. If it removed a handler again, the count would be off by
  // more than one.
  node->OnDiscard();
  node->OnDiscard();
  EXPECT_EQ(dragon->OnUpdate.Count(), followers - 1) << "detached once";
  Nodes(dragon)[0]->gameObject()->SetActive(false);
  EXPECT_EQ(dragon->OnUpdate.Count(), followers - 2);
  // The nodes listen to these two events as well, and with both nodes detached no handler may
  // remain.
  EXPECT_EQ(dragon->OnDespawnNode.Count(), 0u);
  EXPECT_EQ(dragon->OnResetDragon.Count(), 0u);
}

// A bullet `distance` below the node, fired at it as a cannon does.
engine::Ref<Projectile> FireAt(DragonNode* node, float distance) {
  engine::GameObject* go = engine::GameObject::Create("Bullet");
  go->transform()->SetPosition(node->transform()->Position() - engine::Vector3(0, distance, 0));
  Projectile* projectile = go->AddComponent<Projectile>();
  // The link is made in both directions: the node is claimed and knows its bullet, and the bullet
  // knows its node. A removed node can then reach a bullet that is still flying.
  node->MarkedTarget(true);
  node->AssignProjectile(projectile);
  projectile->AssignTarget(node);
  return projectile;
}

TEST_F(DragonNodeTest, ArrivingBulletRemovesItsNodeAndARemovedNodeSendsItsBulletBack) {
  Dragon* dragon = world.AddDragon({}, {0, 1, 2});
  world.Host().Advance(10.f);
  auto nodes = Nodes(dragon);
  FireAt(nodes[0], 2.5f);                                  // 0.5 s at 5 units per second
  // At the same speed this one needs 2 s, so it is still in the air after the 0.6 s below.
  engine::Ref<Projectile> stray = FireAt(nodes[2], 10.f);  // still flying when its node goes

  world.Host().Advance(0.6f);
  EXPECT_EQ(dragon->CompletedNode(), 1);
  EXPECT_EQ(Nodes(dragon).size(), 2u);
  EXPECT_FALSE(nodes[0]->IsMarked());

  dragon->ClearAndPushBack();
  EXPECT_EQ(Nodes(dragon).size(), 1u) << "the claimed node goes";
  EXPECT_EQ(nodes[2]->Projectile(), nullptr);
  // The stray had about 1.4 s left to fly, so 3 s would be enough for it to land if it still
  // could.
  world.Host().Advance(3.f);
  EXPECT_EQ(dragon->CompletedNode(), 2) << "its bullet never lands";
  EXPECT_FALSE(stray && stray->gameObject()->ActiveInHierarchy()) << "no bullet outlives its target";
}

TEST_F(DragonNodeTest, SortDropsNodesWithABulletInFlight) {
  Dragon* dragon = world.AddDragon({.curve = 1.f}, {3, 1, 1, 0});
  world.Host().Advance(2.f);
  dragon->StartSort();
  // Claims the second node, one of the two with colour 1. The sort removes it and orders the rest
  // by colour id, so 3, 1, 1, 0 becomes 0, 1, 3. The removed node counts as completed.
  FireAt(Nodes(dragon)[1], 10.f);

  dragon->SortDragonByColor();
  std::vector<int> colors;
  for (DragonNode* node : Nodes(dragon)) colors.push_back(node->ColorId());
  EXPECT_EQ(colors, (std::vector<int>{0, 1, 3}));
  EXPECT_EQ(dragon->CompletedNode(), 1);
}

// Item templates come from the scene's item list: a fixture folder with one counting item.
class DragonNodeItemTest : public ::testing::Test {
 protected:
  // The world member is already constructed when this runs, so the type is registered in time for
  // the first node that is given an item.
  void SetUp() override { engine::ComponentRegistry::Register<CountingBuff>("DragonNodeTestBuff"); }

  DragonNode* NodeWith(std::optional<DataBuff> item, int runningNumber) {
    // All calls within a test share one dragon. Each call adds a single node at the rear and then
    // sets its info again with the wanted running number and item, so back() is the node just
    // spawned.
    if (!dragon_) dragon_ = world.AddDragon({.curve = 1.f});
    world.PrimePool(1);
    dragon_->SpawnNode({0});
    DragonNode* node = Nodes(dragon_).back();
    node->SetInfo(0, dragon_, runningNumber, item);
    return node;
  }
  static CountingBuff* ItemOn(const DragonNode* node) {
    return node->gameObject()->GetComponentInChildren<CountingBuff>(true);
  }

  dragon_fixture::World world{std::filesystem::path(DC_TESTS_DIR) / "game/gameplay/fixtures/dragon_items",
                              R"(, "_spriteBuff": "data:SpriteSO")"};
  Dragon* dragon_ = nullptr;
};

TEST_F(DragonNodeItemTest, ItemAttachesOnlyToTheNodeWithItsRunningNumber) {
  struct Case {
    const char* name;
    std::optional<DataBuff> item;
    int runningNumber;
    bool carries;
  };
  // Two conditions must hold: the entry's second value equals the node's running number, and its
  // first value names an existing template. Only template 0 exists here, so {1, 3} and {-1, 3}
  // give nothing even on node 3.
  const Case cases[] = {
      {"matching point", DataBuff{0, 3}, 3, true}, {"other point", DataBuff{0, 3}, 2, false},
      {"no entry", std::nullopt, 3, false},        {"id without a template", DataBuff{1, 3}, 3, false},
      {"negative id", DataBuff{-1, 3}, 3, false},
  };
  for (const Case& c : cases) {
    DragonNode* node = NodeWith(c.item, c.runningNumber);
    EXPECT_EQ(node->IsBuff(), c.carries) << c.name;
    EXPECT_EQ(ItemOn(node) != nullptr, c.carries) << c.name;
    if (c.carries) {
      EXPECT_EQ(node->IdBuff(), 0) << c.name;
    }
  }
}

TEST_F(DragonNodeItemTest, HitStartsTheItemBeforeTheNodeLeavesAndKeepsItOffThePool) {
  DragonNode* node = NodeWith(DataBuff{0, 1}, 1);
  CountingBuff* item = ItemOn(node);
  ASSERT_NE(item, nullptr);
  // Stays at -1 if the event never fires. The handler stores the item's start count at the first
  // despawn, so 1 proves the item had started by then and 0 would mean it had not.
  int startedWhileInBody = -1;
  dragon_->OnDespawnNode.Add({this, 3}, [&] {
    if (startedWhileInBody < 0) startedWhileInBody = item->started;
  });

  node->OnHit();
  EXPECT_EQ(startedWhileInBody, 1);
  EXPECT_EQ(item->ended, 0);
  EXPECT_FALSE(node->IsBuff());
  EXPECT_FALSE(item->transform()->IsChildOf(node->transform())) << "a started item outlives its node";
  EXPECT_FALSE(node->gameObject()->ActiveSelf()) << "the node went back to the pool";
}

TEST_F(DragonNodeItemTest, DiscardEndsAnUnshotItemAndDropsIt) {
  DragonNode* node = NodeWith(DataBuff{0, 1}, 1);
  // A Ref tests false once its object is destroyed, which the check after the step relies on.
  engine::Ref<CountingBuff> item = ItemOn(node);

  // ClearAndPushBack removes claimed nodes, so the mark is what makes it discard this one without
  // a hit.
  node->MarkedTarget(true);
  dragon_->ClearAndPushBack();
  // The item has ended and left the node but still exists at this point. It is destroyed by the
  // next step, so its counters can be read now.
  ASSERT_TRUE(item);
  EXPECT_EQ(item->started, 0);
  EXPECT_EQ(item->ended, 1);
  EXPECT_FALSE(item->transform()->IsChildOf(node->transform())) << "it must not ride along on the pooled node";
  world.Host().Step(1);
  EXPECT_FALSE(item) << "gone";

  // The pool hands back the same node object, so an item left attached to it would show up here.
  DragonNode* recycled = NodeWith(std::nullopt, 2);
  EXPECT_EQ(recycled, node);
  EXPECT_EQ(ItemOn(recycled), nullptr) << "the recycled node comes back bare";
}

TEST_F(DragonNodeItemTest, EveryDragonsNthNodeCarriesTheItemListedForPointN) {
  auto* remote = engine::GameObject::Create("Remote")->AddComponent<DataRemoteUser>();
  // One entry for the current level: item 0 at point 2. It is in place before any node is spawned,
  // as the item is handed out during spawning.
  remote->SetDataBuffLevel(DataBuffLevel{{BuffDaragon{UserData::CurrentLevel(), {DataBuff{0, 2}}}}});
  Dragon* first = world.PlaceDragon();
  Dragon* second = world.PlaceDragon();
  world.AddLevel({first, second});
  // Two dragons with four nodes each.
  world.PrimePool(8);

  for (Dragon* dragon : {first, second}) {
    dragon->SpawnNode({0, 1, 2});
    // A second section of the same body. Each dragon counts its own nodes from 1, so point 2 is
    // the second node in both, and the fourth node carries nothing.
    dragon->SpawnNode({3});
    std::vector<bool> carries;
    for (DragonNode* node : Nodes(dragon)) carries.push_back(ItemOn(node) != nullptr);
    EXPECT_EQ(carries, (std::vector<bool>{false, true, false, false})) << "running numbers go on across sections";
  }
}

}  // namespace
