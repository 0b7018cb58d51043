/*
 * Checks transform arithmetic, sibling order and parenting rules on small hierarchies whose
 * results can be worked out by hand. Each test has a TestHost of its own, created before the first
 * GameObject. Positions are compared within a tolerance, except in the last test, which wants
 * equal floats.
 */
#include "engine/core/GameObject.h"
#include "engine/core/TestHost.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// The parent scales, then turns, then moves: (1,0,0) becomes (2,0,0), then (0,2,0), then (10,2,0).
// Setting a world position goes backwards: the origin is (-10,0,0) from the parent, (0,10,0) after
// undoing the turn, and (0,5,0) after halving.
TEST(TransformTest, WorldPlacementComposesThroughParents) {
  TestHost host;
  auto* parent = GameObject::Create("p")->transform();
  parent->SetLocalPosition({10, 0, 0});
  parent->SetLocalEulerAngles({0, 0, 90});
  parent->SetLocalScale({2, 2, 1});
  auto* child = GameObject::Create("c", parent)->transform();
  child->SetLocalPosition({1, 0, 0});
  ExpectNear(child->Position(), {10, 2, 0});
  child->SetPosition({0, 0, 0});
  ExpectNear(child->LocalPosition(), {0, 5, 0});
  parent->SetLocalPosition({0, 0, 0});  // moving the parent moves the child
  ExpectNear(child->Position(), {-10, 0, 0});
}

TEST(TransformTest, ReparentKeepsWorldOrLocalPlacement) {
  TestHost host;
  auto* a = GameObject::Create("a")->transform();
  a->SetLocalPosition({5, 5, 0});
  auto* c = GameObject::Create("c")->transform();
  c->SetLocalPosition({1, 1, 0});
  // With true the world place stays and the local one is recomputed, 1 - 5 = -4. With false,
  // below, the local -4 is kept and becomes the world place, as there is no parent any more.
  c->SetParent(a, true);
  ExpectNear(c->Position(), {1, 1, 0});
  ExpectNear(c->LocalPosition(), {-4, -4, 0});
  c->SetParent(nullptr, false);
  ExpectNear(c->Position(), {-4, -4, 0});
}

TEST(TransformTest, MirrorByEulerY180FlipsX) {
  TestHost host;
  auto* t = GameObject::Create("t")->transform();
  t->SetLocalEulerAngles({0, 180, 0});
  ExpectNear(t->TransformPoint({1, 0, 0}), {-1, 0, 0});
  // A half turn about y equals half turns about x and z together, so the angles read back could
  // also come out as (180, 0, 180); this form is the one expected.
  ExpectNear(t->LocalEulerAngles(), {0, 180, 0});
}

// The order goes from a, b, c to c, a, b and then to c, b, a.
TEST(TransformTest, SiblingIndexAndOrder) {
  TestHost host;
  auto* p = GameObject::Create("p")->transform();
  auto* a = GameObject::Create("a", p)->transform();
  auto* b = GameObject::Create("b", p)->transform();
  auto* c = GameObject::Create("c", p)->transform();
  c->SetAsFirstSibling();
  EXPECT_EQ(p->GetChild(0), c);
  EXPECT_EQ(a->GetSiblingIndex(), 1);
  EXPECT_EQ(b->GetSiblingIndex(), 2);
  a->SetAsLastSibling();
  EXPECT_EQ(p->GetChild(2), a);
  EXPECT_EQ(p->Find("b"), b);
  EXPECT_EQ(p->Find("nope"), nullptr);
}

// Accepting this would close a loop between a and b, so the call leaves the parent as it was and
// logs.
TEST(TransformTest, CannotParentUnderOwnDescendant) {
  TestHost host;
  auto* a = GameObject::Create("a")->transform();
  auto* b = GameObject::Create("b", a)->transform();
  a->SetParent(b);
  EXPECT_EQ(a->Parent(), nullptr);
  EXPECT_TRUE(host.HasLog("own descendant"));
}

TEST(TransformTest, ReparentUnderInactiveParentDisables) {
  TestHost host;
  auto* off = GameObject::Create("off");
  off->SetActive(false);
  auto* go = GameObject::Create("go");
  go->transform()->SetParent(off->transform());
  EXPECT_FALSE(go->ActiveInHierarchy());
  EXPECT_TRUE(go->ActiveSelf());
}

// The odd fractions, half turn and uneven scale leave rounding in the results, so a combined
// setter that calculated in another way would show up in the exact comparison.
TEST(TransformTest, PositionAndRotationTogetherMatchSettingThemOneByOne) {
  TestHost host;
  auto* parent = GameObject::Create("parent");
  parent->transform()->SetPosition({1.5f, -2.25f, 0.3f});
  parent->transform()->SetEulerAngles({0, 180, 33});
  parent->transform()->SetLocalScale({0.7f, 1.3f, 1});
  auto* apart = GameObject::Create("apart", parent->transform())->transform();
  auto* together = GameObject::Create("together", parent->transform())->transform();
  auto* root = GameObject::Create("root")->transform();
  auto* rootApart = GameObject::Create("rootApart")->transform();
  // Hangs below the transform that is set in one call, to show that the call also reaches world
  // positions further down.
  auto* child = GameObject::Create("child", together)->transform();
  child->SetLocalPosition({0.25f, 0, 0});

  const Vector3 p{-0.4f, 3.1f, 0.2f};
  const Quaternion q = Quaternion::Euler(0, 0, -71.5f);
  apart->SetPosition(p);
  apart->SetRotation(q);
  rootApart->SetPosition(p);
  rootApart->SetRotation(q);
  const Vector3 childBefore = child->Position();
  const auto version = together->Version();
  together->SetPositionAndRotation(p, q);
  root->SetPositionAndRotation(p, q);

  auto same = [](Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; };
  auto sameTurn = [](Quaternion a, Quaternion b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; };
  EXPECT_TRUE(same(together->LocalPosition(), apart->LocalPosition()));
  EXPECT_TRUE(sameTurn(together->LocalRotation(), apart->LocalRotation()));
  EXPECT_TRUE(same(root->LocalPosition(), rootApart->LocalPosition()));
  EXPECT_TRUE(sameTurn(root->LocalRotation(), rootApart->LocalRotation()));
  EXPECT_NE(together->Version(), version);
  EXPECT_FALSE(same(child->Position(), childBefore)) << "children follow";
}

}  // namespace
