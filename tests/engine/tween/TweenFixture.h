/*
 * Shared base for the tween tests: it owns a test host, steps it in fixed frames and keeps a list
 * in which callbacks record events. GoogleTest builds a new fixture object for each test, so
 * neither the host nor the list carries over.
 */
#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/TestHost.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tweentest {

// The tolerance applies to each axis on its own, not to the distance.
inline void ExpectNear(engine::Vector3 actual, engine::Vector3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Quarter-second frames keep the timeline exact in binary floating point.
constexpr float kFrame = 0.25f;

class TweenFixture : public ::testing::Test {
 protected:
  engine::Transform* NewTransform(const char* name = "box", engine::Vector3 at = {}) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetPosition(at);
    return go->transform();
  }
  void Frames(int count) { host.Step(count, kFrame); }

  engine::TestHost host;
  std::vector<std::string> events;
};

}  // namespace tweentest
