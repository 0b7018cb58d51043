/*
 * Loads small registered scenes and checks what is gone, what survives and on which frame an
 * asynchronous load finishes. A last test checks that the main-thread queue puts work off to a
 * later frame in the same way.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TestHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

class Marker : public Component {};

struct SceneTest : ::testing::Test {
  void SetUp() override {
    SceneManager::RegisterScene(100, "First", [](Scene&) { GameObject::Create("first")->AddComponent<Marker>(); });
    SceneManager::RegisterScene(101, "Second", [](Scene&) { GameObject::Create("second"); });
  }
  TestHost host;
};

TEST_F(SceneTest, AsyncLoadCompletesOnALaterFrameAndKeepsSurvivors) {
  SceneManager::LoadScene(100);
  // LoadScene has already switched scenes here, so this object is created with scene 100 active
  // and would go with it but for DontDestroyOnLoad.
  auto* keep = GameObject::Create("keep");
  Object::DontDestroyOnLoad(keep);
  // Ref turns false once its object is destroyed, so both can be tested after the load, when a raw
  // pointer to the marker would dangle.
  Ref<GameObject> keepRef(keep);
  Ref<Marker> marker(FindFirstObjectOfType<Marker>());
  ASSERT_TRUE(marker);

  auto op = SceneManager::LoadSceneAsync(101);
  EXPECT_FALSE(op->IsDone());
  EXPECT_EQ(SceneManager::GetActiveScene()->BuildIndex(), 100);
  host.Step();
  EXPECT_TRUE(op->IsDone());
  EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Second");
  EXPECT_FALSE(marker);
  EXPECT_TRUE(keepRef);
  EXPECT_EQ(keepRef->GetScene(), SceneManager::PersistentScene());
}

// A scene's preparation runs at the request, once, before the frame that builds it.
TEST_F(SceneTest, AnAsyncLoadPreparesTheSceneWhenAskedFor) {
  std::vector<std::string> steps;
  SceneManager::RegisterScene(
      102, "Prepared", [&](Scene&) { steps.push_back("build"); }, [&] { steps.push_back("prepare"); });
  SceneManager::LoadScene(100);
  auto op = SceneManager::LoadSceneAsync(102);
  EXPECT_EQ(steps, (std::vector<std::string>{"prepare"}));
  host.Step();
  EXPECT_TRUE(op->IsDone());
  EXPECT_EQ(steps, (std::vector<std::string>{"prepare", "build"}));
  SceneManager::LoadScene(102);  // loaded at once: nothing ahead to prepare
  EXPECT_EQ(steps, (std::vector<std::string>{"prepare", "build", "build"}));
}

// The caller still gets an operation it can query, but one that stays pending, so code waiting for
// it would wait on.
TEST_F(SceneTest, UnknownSceneLogsAndNeverCompletes) {
  auto op = SceneManager::LoadSceneAsync(999);
  host.Step(2);
  EXPECT_FALSE(op->IsDone());
  EXPECT_TRUE(host.HasLog("not registered"));
}

TEST(MainThreadQueueTest, WorkPostedDuringDrainRunsNextFrame) {
  TestHost host;
  int runs = 0;
  MainThreadQueue::Post([&] {
    ++runs;
    // Posted from inside the first drain: runs is 1 after the first step and 2 only after the
    // second.
    MainThreadQueue::Post([&] { ++runs; });
  });
  EXPECT_EQ(runs, 0);  // never inside the call
  host.Step();
  EXPECT_EQ(runs, 1);
  host.Step();
  EXPECT_EQ(runs, 2);
}

}  // namespace
