/*
 * Tests the object pool, the lookups and the delayed instantiation that the assets manager offers.
 * The pool tests use a small probe component: Take hands out an idle object or builds one, Return
 * parks it inactive under a container, and the idle objects form a queue. The lookup tests set a
 * manager with the shipped data beside a bare one. The loading tests write their own level folder,
 * and since loads and destruction complete on a later frame, they step the host before checking
 * the outcome.
 */
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Prefab.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/TestHost.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprites.h"
#include "engine/tween/Tweens.h"
#include "game/app/GameComponents.h"
#include "game/core/Configs/Gameplay.h"
#include "game/gameplay/Manager/AssetsManager.h"
#include "tests/support/FreshRunTest.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::GameObject;
using engine::Ref;

// Stands in for the pooled gameplay objects: the pool only needs a component on a template.
class PooledProbe : public engine::Component {};

using ProbePool = AssetsManager::ObjectPool<PooledProbe>;

// The type name must match the one SetUp registers for PooledProbe.
std::shared_ptr<const engine::Prefab> ProbeTemplate() {
  return engine::Prefab::Parse(R"({"name": "Probe", "components": [{"type": "AssetsTestProbe"}]})");
}

// An assets folder with two level templates, written per test so the loader's catalogue is ours.
class LevelFolder {
 public:
  // Both files are in place before the resource root moves here. The root is shared by the whole
  // process, so the destructor sets it back, and a LevelFolder has to live as long as the loads
  // that use it.
  LevelFolder() {
    std::filesystem::create_directories(root_ / "levels");
    Write("levels/Level_01.json", R"({"name": "Level_01", "children": [{"name": "Box"}]})");
    Write("levels/Level_02.json", R"({"name": "Level_02"})");
    engine::Resources::SetRoot(root_);
  }
  ~LevelFolder() { engine::Resources::SetRoot(DC_ASSETS_DIR); }

 private:
  // The temporary stream closes at the end of the statement, so the text is written out before the
  // root is set.
  void Write(const std::string& path, const std::string& text) { std::ofstream(root_ / path) << text; }
  // Must stay above root_, whose initialiser reads its path; members are initialised in order of
  // declaration.
  testsupport::TempFolder rootFolder_{"assets_manager_test"};
  const std::filesystem::path root_ = rootFolder_.Path();
};

class AssetsManagerTest : public testsupport::FreshRunTest {
 protected:
  void SetUp() override {
    FreshRunTest::SetUp();
    RegisterAllComponents();
    engine::ComponentRegistry::Register<PooledProbe>("AssetsTestProbe");
    engine::Resources::SetRoot(DC_ASSETS_DIR);
    container_ = GameObject::Create("Container");
  }

  // Pools made here share the one container, which stands apart from the manager's own objects.
  ProbePool MakePool(ProbePool::Guard guard = ProbePool::Guard::NONE) {
    ProbePool pool(guard);
    pool.SetTemplate(ProbeTemplate());
    pool.SetContainer(container_->transform());
    return pool;
  }

  // The manager as a scene places it, with the shipped data assets.
  AssetsManager* PlaceManager() {
    auto prefab = engine::Prefab::Parse(R"({
      "name": "AssetsManager",
      "components": [{"type": "AssetsManager", "fields": {
        "_boxColor": "data:BoxColorSO", "_cannonSkin": "data:CannonSkinSO", "_dragonSkin": "data:DragonSkinSO",
        "_spriteBuff": "data:SpriteSO", "_rewardAssetsSO": "data:RewardAssetsSO",
        "_dragonNodeContainer": "@nodes", "_projectileContainer": "@projectiles"}}],
      "children": [{"name": "Nodes", "id": "nodes"}, {"name": "Projectiles", "id": "projectiles"}]
    })");
    // Gives null when parsing fails, so callers assert on the result before using it.
    GameObject* go = prefab ? engine::Instantiate(*prefab) : nullptr;
    return go ? go->GetComponent<AssetsManager>() : nullptr;
  }

  engine::TestHost host;
  GameObject* container_ = nullptr;
};

TEST_F(AssetsManagerTest, EmptyPoolBuildsFromTheTemplateAtTheSceneRoot) {
  ProbePool pool = MakePool();
  PooledProbe* probe = pool.Take();
  ASSERT_NE(probe, nullptr);
  // A newly built object has no parent; it comes under the container when it is returned.
  EXPECT_EQ(probe->gameObject()->Parent(), nullptr);
  EXPECT_EQ(probe->gameObject()->Name(), "Probe");
  EXPECT_NE(pool.Take(), probe) << "nothing idle: a second instance";
}

TEST_F(AssetsManagerTest, ReturnedObjectWaitsInactiveUnderTheContainerAndComesBackUnchanged) {
  ProbePool pool = MakePool();
  // Moving the container off the origin tells two kinds of parenting apart: keeping the world
  // position would turn the local x of 1 into -9, while the pool keeps the local 1.
  container_->transform()->SetPosition({10.f, 0.f, 0.f});
  PooledProbe* probe = pool.Take();
  probe->transform()->SetLocalPosition({1.f, 2.f, 0.f});

  pool.Return(probe);
  EXPECT_EQ(probe->gameObject()->Parent(), container_);
  EXPECT_FALSE(probe->gameObject()->ActiveSelf());
  EXPECT_EQ(probe->transform()->LocalPosition(), engine::Vector3(1.f, 2.f, 0.f)) << "local placement kept";

  host.Step();
  EXPECT_EQ(pool.Take(), probe);
  EXPECT_FALSE(probe->gameObject()->ActiveSelf()) << "the caller activates what it takes";
  // Take does not reparent a reused object, so unlike a new one it still sits under the container.
  EXPECT_EQ(probe->gameObject()->Parent(), container_);
}

TEST_F(AssetsManagerTest, PoolHandsObjectsBackFirstInFirstOut) {
  ProbePool pool = MakePool();
  PooledProbe* first = pool.Take();
  PooledProbe* second = pool.Take();
  PooledProbe* third = pool.Take();
  // Returned in another order than they were made, so the check follows the order of return and
  // not of creation.
  pool.Return(second);
  pool.Return(third);
  pool.Return(first);
  EXPECT_EQ(pool.Take(), second);
  EXPECT_EQ(pool.Take(), third);
  EXPECT_EQ(pool.Take(), first);
  EXPECT_EQ(pool.IdleCount(), 0u);
}

// Taking and returning in turns reuses the queue's slots; the order must survive it.
TEST_F(AssetsManagerTest, PoolKeepsFirstInFirstOutWhileTakenFromAndRefilledInTurns) {
  ProbePool pool = MakePool();
  std::vector<PooledProbe*> made;
  // Nothing is returned while these six are made, so all are different; four then go into the
  // queue and the last two are held back for round 5.
  for (int i = 0; i < 6; ++i) made.push_back(pool.Take());
  // Models the right order: in each round the pool must agree with it on the front object and on
  // the count.
  std::deque<PooledProbe*> expected;
  for (int i = 0; i < 4; ++i) {
    pool.Return(made[static_cast<std::size_t>(i)]);
    expected.push_back(made[static_cast<std::size_t>(i)]);
  }
  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE(round);
    PooledProbe* taken = pool.Take();
    ASSERT_EQ(taken, expected.front());
    expected.pop_front();
    // Two rounds in three give the object back, so the queue loses one every three rounds: from 4
    // to 3 to 2, up to 4 with the two held back, and down to 2 at the end. Take therefore finds an
    // idle object in every round.
    if (round % 3 != 2) {
      pool.Return(taken);
      expected.push_back(taken);
    }
    if (round == 5) {
      pool.Return(made[4]);
      pool.Return(made[5]);
      expected.push_back(made[4]);
      expected.push_back(made[5]);
    }
    ASSERT_EQ(pool.IdleCount(), expected.size());
  }
}

TEST_F(AssetsManagerTest, PrimingBuildsIdleObjectsUpToTheCountAsked) {
  ProbePool pool = MakePool();
  PooledProbe* waiting = pool.Take();
  pool.Return(waiting);
  // PrimeOne builds one object per call and returns false once the idle count has reached the
  // number asked, so going from 1 waiting to 3 takes two building calls.
  int built = 0;
  while (pool.PrimeOne(3)) ++built;
  EXPECT_EQ(built, 2) << "one already waited";
  EXPECT_EQ(pool.IdleCount(), 3u);
  // Three are idle, above the 2 asked for, so nothing is built.
  EXPECT_FALSE(pool.PrimeOne(2));
  EXPECT_EQ(pool.Take(), waiting) << "primed objects queue behind those already waiting";
  for (int i = 0; i < 2; ++i) {
    PooledProbe* primed = pool.Take();
    ASSERT_NE(primed, nullptr);
    // Primed objects are in the same state as returned ones: inactive and under the container.
    EXPECT_EQ(primed->gameObject()->Parent(), container_);
    EXPECT_FALSE(primed->gameObject()->ActiveSelf());
  }
}

TEST_F(AssetsManagerTest, ObjectReturnedTwiceIsHandedOutOnce) {
  ProbePool pool = MakePool();
  PooledProbe* probe = pool.Take();
  pool.Return(probe);
  // The second return must not queue the object again, or two callers would later share one
  // instance.
  pool.Return(probe);
  EXPECT_EQ(pool.IdleCount(), 1u);
  EXPECT_EQ(pool.Take(), probe);
  EXPECT_NE(pool.Take(), probe);
}

TEST_F(AssetsManagerTest, ReturnAfterTheContainerIsDestroyedDestroysTheObject) {
  ProbePool pool = MakePool();
  // A Ref reads as empty once its object is destroyed, so the test can check the end of an object
  // without touching a dead pointer.
  Ref<PooledProbe> probe = pool.Take();
  engine::Object::Destroy(container_);
  host.Step();

  pool.Return(probe.Get());
  // The object can still be read here, as its destruction waits for the next frame.
  EXPECT_EQ(probe->gameObject()->Parent(), nullptr) << "never parented under the dead container";
  host.Step();
  EXPECT_FALSE(probe);
  EXPECT_EQ(pool.IdleCount(), 0u);
}

TEST_F(AssetsManagerTest, ObjectsDestroyedWhilePooledAreSkipped) {
  ProbePool pool = MakePool();
  Ref<PooledProbe> probe = pool.Take();
  pool.Return(probe.Get());
  engine::Object::Destroy(probe->gameObject());
  host.Step();

  // Take passes over the dead object and builds a new one. New objects are active and reused ones
  // inactive, which tells them apart.
  PooledProbe* taken = pool.Take();
  ASSERT_NE(taken, nullptr);
  EXPECT_FALSE(probe);
  EXPECT_TRUE(taken->gameObject()->ActiveSelf()) << "a fresh instance";
}

TEST_F(AssetsManagerTest, GuardedPoolDestroysWhatIsReturnedOnceTheManagerIsGone) {
  AssetsManager* manager = PlaceManager();
  ASSERT_NE(manager, nullptr);
  ASSERT_TRUE(Singleton<AssetsManager>::IsValid());
  // The two pools differ only in their guard. Their container outlives the manager, so a missing
  // container cannot be the cause when an object is destroyed on return.
  ProbePool guarded = MakePool(ProbePool::Guard::DESTROY_WHEN_MANAGER_GONE);
  ProbePool plain = MakePool();

  Ref<PooledProbe> kept = guarded.Take();
  guarded.Return(kept.Get());
  EXPECT_EQ(guarded.IdleCount(), 1u) << "pooled while the manager lives";

  engine::Object::Destroy(manager->gameObject());
  host.Step();
  ASSERT_FALSE(Singleton<AssetsManager>::IsValid());

  Ref<PooledProbe> projectile = guarded.Take();
  Ref<PooledProbe> node = plain.Take();
  guarded.Return(projectile.Get());
  plain.Return(node.Get());
  host.Step();
  EXPECT_FALSE(projectile) << "projectiles are destroyed once the manager is gone";
  EXPECT_TRUE(node) << "nodes have no validity test";
  EXPECT_EQ(plain.IdleCount(), 1u);
}

TEST_F(AssetsManagerTest, LookupsReadTheAuthoredAssets) {
  engine::Sprites::LoadDirectory(std::string(DC_ASSETS_DIR) + "/sprites");
  AssetsManager* manager = PlaceManager();
  ASSERT_NE(manager, nullptr);

  auto red = manager->GetBoxColor(static_cast<int>(Configs::COLOR::RED));
  ASSERT_NE(red, nullptr);
  EXPECT_EQ(red->Index(), static_cast<int>(Configs::COLOR::RED));
  // Indexes past either end give null instead of failing.
  EXPECT_EQ(manager->GetBoxColor(8), nullptr);
  EXPECT_EQ(manager->GetBoxColor(-1), nullptr);

  EXPECT_EQ(manager->GetCannonSkin(static_cast<int>(Configs::COLOR::GREEN)).Bullet().Name(), "bullet/green");
  // This lookup gives back a skin even for an unknown colour, one without a valid bullet sprite,
  // so callers test the sprite and not a pointer.
  EXPECT_FALSE(manager->GetCannonSkin(8).Bullet().IsValid());
  ASSERT_NE(manager->GetDragonSkin(), nullptr);
  EXPECT_EQ(manager->GetDragonSkin()->GetDragonNode(static_cast<int>(Configs::COLOR::BLUE)).Name(), "dragon/node/blue");

  EXPECT_EQ(manager->LengthBuff(), 3);
  // Three buffs have indexes 0 to 2, so 3 is the first one out of range.
  EXPECT_EQ(manager->BuffSprite(3), nullptr);
  ASSERT_NE(manager->RewardAssets(), nullptr);
  EXPECT_EQ(manager->RewardAssets()->GetChestSprite(0).Name(), "chest/wood");
}

TEST_F(AssetsManagerTest, LookupsWithoutAuthoredAssetsGiveNone) {
  GameObject* go = GameObject::Create("Bare");
  // Added straight to an object, so no data fields are filled in. The lookups must still answer:
  // null for pointers, an empty skin and a length of 0.
  auto* manager = go->AddComponent<AssetsManager>();
  EXPECT_EQ(manager->GetBoxColor(0), nullptr);
  EXPECT_TRUE(manager->GetCannonSkin(0).Sprites().empty());
  EXPECT_EQ(manager->GetDragonSkin(), nullptr);
  EXPECT_EQ(manager->LengthBuff(), 0);
  EXPECT_EQ(manager->BuffSprite(0), nullptr);
  EXPECT_EQ(manager->RewardAssets(), nullptr);
}

// Records one load. An unset optional means the callback has not run; a set one holding an empty
// Ref means it ran with null. Into captures this, so the result must stay in place until the load
// is over.
struct LoadResult {
  int calls = 0;
  std::optional<Ref<GameObject>> instance;
  AssetsManager::InstantiateCallback Into() {
    return [this](GameObject* go) {
      ++calls;
      instance = Ref<GameObject>(go);
    };
  }
};

TEST_F(AssetsManagerTest, KeyedInstantiationCompletesOnALaterFrame) {
  LevelFolder folder;
  LoadResult result;
  AssetsManager::InstantiateAsynch("Level_01", result.Into());
  // The callback does not run inside the call, so callers cannot count on having the instance
  // right away.
  EXPECT_EQ(result.calls, 0);
  host.Step();
  ASSERT_EQ(result.calls, 1);
  ASSERT_TRUE(*result.instance);
  EXPECT_EQ((*result.instance)->Name(), "Level_01");
  EXPECT_EQ((*result.instance)->Parent(), nullptr);
  EXPECT_FALSE(host.HasLog("InstantiateAsynch with key failed"));
}

TEST_F(AssetsManagerTest, UnknownKeyWarnsAndCallsBackWithNone) {
  LevelFolder folder;
  LoadResult result;
  AssetsManager::InstantiateAsynch("Level_99", result.Into());
  // A null callback is accepted. Both failures are logged, which is why the log count is 2 while
  // calls is 1.
  AssetsManager::InstantiateAsynch("Level_98", nullptr);
  host.Step(3);
  ASSERT_EQ(result.calls, 1);
  EXPECT_FALSE(*result.instance);
  EXPECT_EQ(host.CountLog("InstantiateAsynch with key failed"), 2);
}

TEST_F(AssetsManagerTest, ReleaseStopsTheRootTweensWithoutCompletingThemAndDestroysTheInstance) {
  LevelFolder folder;
  LoadResult result;
  AssetsManager::InstantiateAsynch("Level_01", result.Into());
  host.Step();
  ASSERT_TRUE(result.instance && *result.instance);
  GameObject* level = result.instance->Get();
  bool completed = false;
  // The flag must stay false: release kills the tween, and killing skips the completion callback.
  engine::Tweens::Move(level->transform(), {5.f, 0.f, 0.f}, 1.f).OnComplete([&completed] { completed = true; });
  host.Step(5);
  const engine::Vector3 whereItStopped = level->transform()->Position();

  AssetsManager::ReleaseAddressable(level);
  EXPECT_FALSE(engine::Tweens::IsTweening(Ref<engine::Object>(level->transform())));
  EXPECT_EQ(level->transform()->Position(), whereItStopped) << "killed, not completed";
  host.Step();
  EXPECT_FALSE(*result.instance);
  // Twice the tween's length, so a tween that survived the release would have completed by now.
  host.Advance(2.f);
  EXPECT_FALSE(completed);
}

TEST_F(AssetsManagerTest, TemplateGivenDirectlyInstantiatesAndReleasesLikeAKeyedOne) {
  LoadResult made;
  LoadResult failed;
  AssetsManager::InstantiateAsynch(ProbeTemplate(), made.Into());
  // The typed empty pointer selects the overload that takes a template, whose failure message
  // differs from that of the keyed one.
  AssetsManager::InstantiateAsynch(std::shared_ptr<const engine::Prefab>(), failed.Into());
  EXPECT_EQ(made.calls + failed.calls, 0);
  host.Step();
  ASSERT_EQ(made.calls, 1);
  ASSERT_TRUE(*made.instance);
  ASSERT_EQ(failed.calls, 1);
  EXPECT_FALSE(*failed.instance);
  EXPECT_TRUE(host.HasLog("InstantiateAsynch with reference failed"));

  AssetsManager::ReleaseAddressable(made.instance->Get());
  host.Step();
  EXPECT_FALSE(*made.instance);
}

}  // namespace
