/*
 * Parses a prefab from JSON, instantiates it and asks the physics queries which collider lies at
 * given points. This shows that authored sizes and offsets reach the physics side, not just the
 * component's getters.
 */
#include "engine/content/Instantiate.h"
#include "engine/content/Prefab.h"
#include "engine/core/Layers.h"
#include "engine/core/TestHost.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsComponents.h"
#include "tests/support/TestLayers.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(PrefabColliderTest, AuthoredFieldsAreReadBeforeTheColliderRegisters) {
  testsupport::TestLayers layers;
  TestHost host;
  // The component types must be registered before the prefab that names them is used.
  RegisterPhysicsComponents();
  auto prefab = Prefab::Parse(R"({
    "name": "Target", "layer": "CannonSlot", "transform": { "position": [2, 0, 0] },
    "components": [
      { "type": "BoxCollider2D", "fields": { "size": [6, 2.5], "offset": [0, 1.7], "isTrigger": true } },
      { "type": "CircleCollider2D", "fields": { "radius": 0.25, "offset": [-1, 0] } }
    ]
  })");
  ASSERT_TRUE(prefab);
  GameObject* go = Instantiate(*prefab);
  ASSERT_TRUE(go);
  auto* box = go->GetComponent<BoxCollider2D>();
  auto* circle = go->GetComponent<CircleCollider2D>();
  ASSERT_TRUE(box && circle);
  EXPECT_TRUE(box->IsTrigger());
  EXPECT_FALSE(circle->IsTrigger());
  EXPECT_EQ(box->Size(), (Vector2{6, 2.5f}));
  EXPECT_FLOAT_EQ(circle->Radius(), 0.25f);

  const std::uint32_t slots = Layers::GetMask({"CannonSlot"});
  // The box is centred at (2, 1.7) and spans -1 to 5 by 0.45 to 2.95, so this point is just inside
  // its corner.
  EXPECT_EQ(Physics2D::OverlapPoint({4.9f, 2.9f}, slots), box);
  // The circle's centre is (1, 0), and this point lies 0.2 away, below the box.
  EXPECT_EQ(Physics2D::OverlapPoint({1.f, 0.2f}, slots), circle);
  EXPECT_EQ(Physics2D::OverlapPoint({2.f, 0.2f}, slots), nullptr);
}

}  // namespace
