/*
 * Checks loading of levels by key, where a request returns at once and its callback runs on a
 * later frame. The fixture turns a local Result into a callback, and the tests advance the engine
 * with host.Step() to let requests complete. Other tests cover which objects the loader agrees to
 * release and how a scene built from a prefab replaces the old one. The last test manages its own
 * engines, so that one can be destroyed with a request still pending.
 */
#include "tests/engine/content/TestComponents.h"
#include "tests/support/TestLayers.h"

#include "engine/content/ContentLoader.h"
#include "engine/content/Instantiate.h"
#include "engine/content/PrefabScene.h"
#include "engine/core/Engine.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TestHost.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

namespace content_test {
namespace {

using engine::ContentLoader;
using engine::GameObject;

class ContentLoaderTest : public testing::Test {
 protected:
  // Declared before host, so it is constructed first and destroyed last.
  testsupport::TestLayers layers;
  void SetUp() override { RegisterTestComponents(); }

  // Records the callback's result; empty until it is called.
  struct Result {
    // The two levels of emptiness differ: no value means the callback has not run, while a value
    // holding a null Ref means it ran and reported failure.
    std::optional<Ref<GameObject>> instance;
    int calls = 0;
  };
  // The callback keeps a reference to result, so result must stay alive through every Step that
  // can complete the request.
  static ContentLoader::Callback Into(Result& result) {
    return [&result](GameObject* go) {
      result.instance = Ref<GameObject>(go);
      ++result.calls;
    };
  }

  engine::TestHost host;
};

TEST_F(ContentLoaderTest, CatalogueIsTheLevelsFolder) {
  EXPECT_THAT(ContentLoader::Keys(), testing::ElementsAre("Level_01", "Level_02"));
  EXPECT_TRUE(ContentLoader::HasKey("Level_02"));
  EXPECT_FALSE(ContentLoader::HasKey("Level_03"));
  // The refused path has the form of a route to a prefab outside the levels folder; only catalogue
  // names count as keys.
  EXPECT_FALSE(ContentLoader::HasKey("../prefabs/AmmoBox"));
}

TEST_F(ContentLoaderTest, MissingKeyCompletesWithNullOnALaterFrame) {
  Result result;
  ContentLoader::InstantiateAsync("Level_99", Into(result));
  // Even a key that can be rejected at once is not reported inside the call.
  EXPECT_EQ(result.calls, 0);
  host.Step();
  ASSERT_EQ(result.calls, 1);
  EXPECT_FALSE(*result.instance);
  EXPECT_TRUE(host.HasLog("no template for key 'Level_99'"));
  // Further frames must not repeat the callback.
  host.Step(3);
  EXPECT_EQ(result.calls, 1);
}

TEST_F(ContentLoaderTest, SeveralLoadsInFlightEachGetTheirInstance) {
  Result first, second;
  GameObject* holder = GameObject::Create("Holder");
  ContentLoader::InstantiateAsync("Level_01", Into(first));
  ContentLoader::InstantiateAsync("Level_02", Into(second), holder->transform());
  EXPECT_EQ(first.calls + second.calls, 0);
  host.Step();
  ASSERT_EQ(first.calls, 1);
  ASSERT_EQ(second.calls, 1);
  ASSERT_TRUE(*first.instance);
  ASSERT_TRUE(*second.instance);
  EXPECT_EQ((*first.instance)->Name(), "Level_01");
  EXPECT_EQ((*second.instance)->GetComponent<TestProbe>()->value, 200);
  EXPECT_EQ((*second.instance)->Parent(), holder);
  EXPECT_EQ((*first.instance)->Parent(), nullptr);
}

TEST_F(ContentLoaderTest, ParentDestroyedBeforeCompletionGivesNull) {
  Result result;
  GameObject* holder = GameObject::Create("Holder");
  ContentLoader::InstantiateAsync("Level_02", Into(result), holder->transform());
  // The parent dies between the request and the frame that would use it; the callback must still
  // run once, with null.
  engine::Object::DestroyImmediate(holder);
  host.Step();
  ASSERT_EQ(result.calls, 1);
  EXPECT_FALSE(*result.instance);
  EXPECT_TRUE(host.HasLog("the parent for 'Level_02' is gone"));
}

TEST_F(ContentLoaderTest, ReleaseDestroysOnlyWhatTheLoaderMade) {
  Result result;
  ContentLoader::InstantiateAsync("Level_02", Into(result));
  host.Step();
  ASSERT_TRUE(*result.instance);
  GameObject* level = result.instance->Get();
  // Built from the same level but not through the loader, so Release has to go by who made the
  // object, not by its template.
  GameObject* other = engine::Instantiate(*engine::Resources::LoadPrefab("levels/Level_02"));

  EXPECT_TRUE(ContentLoader::Release(level));
  EXPECT_FALSE(ContentLoader::Release(level));
  EXPECT_FALSE(ContentLoader::Release(other));
  EXPECT_FALSE(ContentLoader::Release(nullptr));
  // One line each for the repeated release, the foreign object and null.
  EXPECT_EQ(host.CountLog("which the loader did not create"), 3);
  host.Step();
  EXPECT_FALSE(*result.instance);
  EXPECT_TRUE(Ref<GameObject>(other));
}

TEST_F(ContentLoaderTest, PrefabSceneBuildsItsRootsAndSurvivorsStay) {
  engine::RegisterPrefabScene(40, "TESTSCENE", "scenes/TESTSCENE");
  GameObject* survivor = GameObject::Create("Survivor");
  engine::Object::DontDestroyOnLoad(survivor);
  Ref<GameObject> old = GameObject::Create("Old");
  Ref<GameObject> kept = survivor;

  auto op = engine::SceneManager::LoadSceneAsync(40);
  EXPECT_FALSE(op->IsDone());
  host.Step(2);
  ASSERT_TRUE(op->IsDone());
  EXPECT_FALSE(old);
  EXPECT_TRUE(kept);
  engine::Scene* scene = engine::SceneManager::GetActiveScene();
  EXPECT_EQ(scene->Name(), "TESTSCENE");
  // Only the prefab's two objects are counted, so the survivor is not among the new scene's roots.
  ASSERT_EQ(scene->Roots().size(), 2u);
  GameObject* camera = scene->Roots()[0].get();
  GameObject* board = scene->Roots()[1].get();
  EXPECT_EQ(camera->Name(), "Camera");
  EXPECT_EQ(board->GetComponent<TestProbe>()->other.Get(), camera);
  EXPECT_THAT(Journal(), testing::ElementsAre("Awake Camera 1", "OnEnable Camera", "Awake Board 2", "OnEnable Board"));
}

TEST(ContentLoaderTeardown, NoCallbackAfterTheEngineIsGone) {
  RegisterTestComponents();
  int calls = 0;
  {
    // Leaving this scope destroys the engine before any tick could complete the request. The
    // counter is declared outside, so it outlives both engines.
    engine::Engine first;
    ContentLoader::InstantiateAsync("Level_02", [&calls](GameObject*) { ++calls; });
  }
  engine::Engine second;
  second.Tick(1.f / 60.f);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(engine::MainThreadQueue::Pending(), 0u);
}

}  // namespace
}  // namespace content_test
