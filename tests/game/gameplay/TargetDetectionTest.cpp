/*
 * Checks how the detection range hands dragon nodes to cannons: in chain order, to the cannon that
 * became ready first, and only in its colour. Nodes enter the range when the host steps, so the
 * tests step after placing them. A claimed node is marked, and TargetQueueSpace tells how many
 * more claims a cannon can take. Nodes are handed out when a cannon becomes ready or something
 * enters, but not when a node leaves.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "game/core/Configs/Gameplay.h"
#include "tests/game/gameplay/fixtures/CannonLevelFixture.h"

namespace {

using cannon_test::CannonLevelTest;
using Color = Configs::COLOR;
using Size = Configs::BOX_SIZE;

class TargetDetectionTest : public CannonLevelTest {
 protected:
  engine::Vector2 RangeSize() const { return Range()->gameObject()->GetComponent<engine::BoxCollider2D>()->Size(); }

  static std::vector<bool> Marks(const std::vector<DragonNode*>& nodes) {
    std::vector<bool> marks;
    for (const DragonNode* node : nodes) marks.push_back(node->IsMarked());
    return marks;
  }
};

TEST_F(TargetDetectionTest, NodesAreHandedOutInChainOrderToTheCannonReadyFirst) {
  BuildLevel(2);
  std::vector<DragonNode*> nodes;
  // x runs from -2.5 to 2.5, inside the 6 units of the normal range.
  for (int i = 0; i < 6; ++i) nodes.push_back(Node(-2.5f + static_cast<float>(i), Color::YELLOW));
  // The chain order (sibling index) is the reverse of the order in which they enter.
  for (DragonNode* node : nodes) node->transform()->SetAsFirstSibling();
  // This collider lies in the range but carries no DragonNode, so it must be passed over.
  engine::GameObject* stranger = engine::GameObject::Create("NotANode");
  stranger->transform()->SetPosition({0.f, cannon_test::RANGE_Y, 0.f});
  stranger->AddComponent<engine::BoxCollider2D>();
  host_.Step(1, DT);

  CannonSlot* first = Slot(0);
  ASSERT_TRUE(MakeReady(first, MakeBox(Size::SMALL_4, Color::YELLOW)));
  // The last node created is now first in the chain, so the four shots claim indices 5, 4, 3 and
  // 2. With every shot claimed the cannon is no longer active.
  EXPECT_EQ(Marks(nodes), (std::vector<bool>{false, false, true, true, true, true}));
  EXPECT_FALSE(first->IsActive());

  CannonSlot* second = Slot(1);
  ASSERT_TRUE(MakeReady(second, MakeBox(Size::SMALL_4, Color::YELLOW)));
  // The two nodes left over go to the second cannon, which keeps 4 - 2 = 2 places free.
  EXPECT_EQ(Marks(nodes), std::vector<bool>(6, true));
  EXPECT_EQ(second->TargetQueueSpace(), 2);
}

TEST_F(TargetDetectionTest, EveryHandOutServesTheEarlierCannonFirstAndOnlyItsColour) {
  BuildLevel(2);
  Node(-1.f, Color::PURPLE);
  host_.Step(1, DT);
  CannonSlot* first = Slot(0);
  CannonSlot* second = Slot(1);
  ASSERT_TRUE(MakeReady(first, MakeBox(Size::MEDIUM_6, Color::PURPLE)));
  ASSERT_TRUE(MakeReady(second, MakeBox(Size::SMALL_4, Color::PURPLE)));
  // Both cannons are purple but there is only one node. The first takes it, leaving 6 - 1 = 5
  // places, and the second keeps all 4.
  EXPECT_EQ(first->TargetQueueSpace(), 5);
  EXPECT_EQ(second->TargetQueueSpace(), 4);

  DragonNode* other = Node(0.f, Color::GREEN);
  DragonNode* late = Node(1.f, Color::PURPLE);
  host_.Step(1, DT);
  EXPECT_TRUE(late->IsMarked());
  EXPECT_FALSE(other->IsMarked());
  // The late node also goes to the first cannon, although the second has been waiting with nothing
  // to shoot at. The green node fits neither.
  EXPECT_EQ(first->TargetQueueSpace(), 4);
  EXPECT_EQ(second->TargetQueueSpace(), 4);
}

TEST_F(TargetDetectionTest, ACannonEmptyingDuringTheWalkLeavesTheOrderAndTheNextOneWaitsForTheNextEntry) {
  BuildLevel(2);
  std::vector<DragonNode*> yellow;
  std::vector<DragonNode*> red;
  for (int i = 0; i < 3; ++i) yellow.push_back(Node(-2.8f + 0.4f * static_cast<float>(i), Color::YELLOW));
  for (int i = 0; i < 5; ++i) red.push_back(Node(-0.5f + 0.5f * static_cast<float>(i), Color::RED));
  host_.Step(1, DT);
  CannonSlot* a = Slot(0);
  CannonSlot* b = Slot(1);
  a->AssignBox(MakeBox(Size::SMALL_4, Color::YELLOW));
  b->AssignBox(MakeBox(Size::SMALL_4, Color::RED));
  // a is activated first and so stands ahead of b in the order, which the later steps depend on.
  a->ActiveCannon();
  b->ActiveCannon();
  ASSERT_TRUE(StepUntil([&] { return AmmoText(a) && AmmoText(b); }, 2.f));
  // a has four shots for three yellow nodes, so one place stays free. b has four shots for five
  // red nodes, so red[4] is left over.
  EXPECT_EQ(a->TargetQueueSpace(), 1);
  EXPECT_EQ(b->TargetQueueSpace(), 0);
  EXPECT_FALSE(red[4]->IsMarked());

  // b's last claim leaves before its shot: b is active again, but nothing is handed out on exit.
  ASSERT_TRUE(StepUntil([&] { return red[2]->Projectile() != nullptr; }, 1.f));
  MoveOutOfRange(red[3]);
  host_.Advance(0.5f, DT);  // both cannons idle: a with one shot left, b with one unclaimed
  EXPECT_TRUE(b->IsActive());
  EXPECT_EQ(b->TargetQueueSpace(), 1);
  EXPECT_FALSE(red[4]->IsMarked());

  // a takes the new yellow node, fires its last shot at once and leaves the order mid-walk;
  // the walk's next index is past the shortened list, so b is not asked this time.
  DragonNode* lastYellow = Node(-2.9f, Color::YELLOW);
  host_.Step(1, DT);
  EXPECT_NE(lastYellow->Projectile(), nullptr);
  EXPECT_EQ(a->AmmoBox(), nullptr);
  EXPECT_FALSE(red[4]->IsMarked());

  // No cannon can take a green node, but its entry starts a new hand-out, in which b finally gets
  // red[4] and is full again.
  Node(2.5f, Color::GREEN);
  host_.Step(1, DT);
  EXPECT_TRUE(red[4]->IsMarked());
  EXPECT_FALSE(b->IsActive());
}

TEST_F(TargetDetectionTest, RangeFollowsTheSniperAndThePrincessBonus) {
  BuildLevel(1);
  TargetDetection* range = Range();
  struct Step {
    const char* name;
    void (*apply)(TargetDetection*);
    engine::Vector2 size;
  };
  // The steps build on one another, so their order matters. The sniper adds 2 by 1.5 and the bonus
  // 6 by 0.25: 6 becomes 8, then 14, and drops to 12 when the sniper ends while the bonus stays.
  const Step steps[] = {
      {"created", [](TargetDetection*) {}, {6.f, 2.5f}},
      {"sniper", [](TargetDetection* r) { r->UpdateRange(true); }, {8.f, 4.f}},
      {"bonus while extended", [](TargetDetection* r) { r->UpdateRangeBonus(); }, {14.f, 4.25f}},
      {"sniper ends", [](TargetDetection* r) { r->UpdateRange(false); }, {12.f, 2.75f}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.apply(range);
    EXPECT_FLOAT_EQ(RangeSize().x, step.size.x);
    EXPECT_FLOAT_EQ(RangeSize().y, step.size.y);
  }
  EXPECT_FLOAT_EQ(range->gameObject()->GetComponent<engine::BoxCollider2D>()->Offset().y, 1.7f);
}

TEST_F(TargetDetectionTest, ASizeChangeReleasesUnshotClaimsAndHandsEveryNodeOutAgain) {
  BuildLevel(1);
  std::vector<DragonNode*> nodes;
  for (int i = 0; i < 3; ++i) nodes.push_back(Node(-1.f + static_cast<float>(i), Color::GREEN));
  // At x = 3.5 it lies outside the normal half width of 3 but inside the extended one of 4.
  DragonNode* wide = Node(3.5f, Color::GREEN);  // only inside the extended range
  host_.Step(1, DT);
  CannonSlot* slot = Slot(0);
  ASSERT_TRUE(MakeReady(slot, MakeBox(Size::SMALL_4, Color::GREEN)));
  // Waits for the first shot, so that one claim has a bullet in the air while the other two are
  // still unshot; only such a mix shows which claims a resize gives up.
  ASSERT_TRUE(StepUntil([&] { return nodes[0]->Projectile() != nullptr; }, 0.2f));
  EXPECT_EQ(slot->TargetQueueSpace(), 1);
  EXPECT_FALSE(wide->IsMarked());

  Range()->UpdateRange(true);
  // Disabling the trigger reported the exits at once: the unshot claims are released.
  EXPECT_EQ(Marks(nodes), (std::vector<bool>{true, false, false}));
  // One of the four shots is fired and no claim is pending, so three places are free again.
  EXPECT_EQ(slot->TargetQueueSpace(), 3);
  // The resized trigger reports its entries on this step. The two released nodes and the wide one
  // fill the three free places.
  host_.Step(1, DT);
  EXPECT_EQ(Marks(nodes), (std::vector<bool>{true, true, true}));
  EXPECT_TRUE(wide->IsMarked());
  EXPECT_EQ(slot->TargetQueueSpace(), 0);
}

}  // namespace
