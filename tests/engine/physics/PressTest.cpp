/*
 * Checks how a pointer press reaches the OnPointerDown handlers of components on 2D colliders. A
 * test places boxes with two PressProbe components, sets the pointer through Input and steps the
 * host. The probes then append their object's name to the vector that g_presses points to, so a
 * press on one target reads as two equal names. Input and the world's pointer settings are reached
 * through static calls rather than through the fixture, which therefore resets Input before and
 * after a test.
 */
#include "tests/engine/physics/PhysicsTestUtil.h"

#include "engine/core/Input.h"
#include "engine/core/TestHost.h"
#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using namespace physics_test;

namespace {

std::vector<std::string>* g_presses = nullptr;

class PressProbe : public Component {
 public:
  void OnPointerDown() override {
    if (g_presses) g_presses->push_back(gameObject()->Name());
  }
};

class PressTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_presses = &presses;
    Input::Reset();
  }
  void TearDown() override {
    // presses is destroyed before host, as members go in reverse order, so the pointer is cleared
    // here while the vector still exists.
    g_presses = nullptr;
    Input::Reset();
  }
  // The second step lets the release be seen; without it the next Tap would look like a held
  // pointer and press nothing.
  void Tap(Vector2 screen) {
    Input::SetPointer(screen, true);
    host.Step();
    Input::SetPointer(screen, false);
    host.Step();
  }
  BoxCollider2D* Target(const std::string& name, Vector2 position, float z = 0.f, int layer = 0) {
    auto* box = MakeBox(name, position, {2, 2}, 0, layer);
    box->transform()->SetPosition(Vector3{position.x, position.y, z});
    box->gameObject()->AddComponent<PressProbe>();
    box->gameObject()->AddComponent<PressProbe>();
    return box;
  }

  TestHost host;
  std::vector<std::string> presses;
};

TEST_F(PressTest, PressGoesToEveryComponentOfTheTopmostCollider) {
  Target("back", {0, 0}, 1.f);
  Target("front", {0.5f, 0}, -1.f);
  Target("later", {0, 0.5f}, 1.f);
  Tap({0.2f, 0.2f});
  EXPECT_EQ(presses, (std::vector<std::string>{"front", "front"})) << "smallest z is on top";

  presses.clear();
  // front starts at x = -0.5, so at x = -0.8 just back and later are under the pointer, both at z
  // = 1.
  Tap({-0.8f, 0.6f});
  EXPECT_EQ(presses, (std::vector<std::string>{"later", "later"})) << "equal z: the latest created";
}

TEST_F(PressTest, OnlyTheFrameOfThePressAndNotOverUIOrIgnoredLayers) {
  Target("box", {0, 0});
  Input::SetPointer({0, 0}, true);
  host.Step(3);
  EXPECT_EQ(presses.size(), 2u) << "held, not pressed again";
  Input::SetPointer({0, 0}, false);
  host.Step();

  bool overUI = true;
  PhysicsWorld::Get().SetPointerOverUIQuery([&] { return overUI; });
  Tap({0, 0});
  EXPECT_EQ(presses.size(), 2u);
  overUI = false;
  Tap({0, 0});
  EXPECT_EQ(presses.size(), 4u);

  presses.clear();
  constexpr int kIgnoreRaycast = 2;
  // At z = -5 this box would win over the other one if its layer took part.
  Target("ignored", {0, 0}, -5.f, kIgnoreRaycast);
  Tap({0, 0});
  EXPECT_EQ(presses, (std::vector<std::string>{"box", "box"}));
}

TEST_F(PressTest, ScreenPointsGoThroughTheInstalledConversion) {
  Target("box", {10, -10});
  Tap({10, -10});
  EXPECT_EQ(presses.size(), 2u) << "identity by default";
  presses.clear();
  PhysicsWorld::Get().SetScreenToWorld([](Vector2 s) { return Vector2{s.x / 100.f, -s.y / 100.f}; });
  // (1000, 1000) converts to (10, -10), the box's center, while the later tap at (10, -10)
  // converts to (0.1, 0.1) and misses.
  Tap({1000, 1000});
  EXPECT_EQ(presses.size(), 2u);
  presses.clear();
  Tap({10, -10});
  EXPECT_TRUE(presses.empty());
}

// Destroys its own object when pressed, before the second probe would hear it.
class DestroySelfOnPress : public Component {
 public:
  void OnPointerDown() override { Object::DestroyImmediate(gameObject()); }
};

TEST_F(PressTest, HandlerDestroyingItsObjectStopsTheDispatch) {
  auto* box = MakeBox("box", {0, 0}, {2, 2});
  box->gameObject()->AddComponent<DestroySelfOnPress>();
  box->gameObject()->AddComponent<PressProbe>();
  Tap({0, 0});
  EXPECT_TRUE(presses.empty());
}

}  // namespace
