/*
 * Pins down the two separate pieces of static state each Singleton type keeps: the registered
 * instance, reported by Exists(), and the validity flag, reported by IsValid(). Instance() returns
 * a live registration as it is and otherwise searches the world for an active object. The tests
 * spawn, deactivate and destroy managers to show where the two states part. Because statics
 * outlast a test, the fixture resets both types before and after each one.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/StaticResets.h"
#include "engine/core/TestHost.h"
#include "game/core/Singleton.h"

namespace {

struct Manager : Singleton<Manager> {};

// Like the managers whose own Awake neither registers nor validates.
struct SelfAwakeManager : Singleton<SelfAwakeManager> {
  void Awake() override {}
};

class SingletonTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetStatics(); }
  void TearDown() override {
    // Objects go first, since destroying a manager changes the same statics that are reset next.
    host_.World().DestroyAll();
    ResetStatics();
  }

  static void ResetStatics() {
    Manager::ResetStaticsForTests();
    SelfAwakeManager::ResetStaticsForTests();
  }

  template <typename T>
  T* Spawn(const char* name) {
    return engine::GameObject::Create(name)->AddComponent<T>();
  }
  void DestroyNow(engine::Object* o) {
    engine::Object::Destroy(o);
    // The step lets the requested destruction take place before the caller checks the statics.
    host_.Step();
  }

  engine::TestHost host_;
};

TEST_F(SingletonTest, NoObjectGivesNullAndNothingRegistered) {
  EXPECT_EQ(Manager::Instance(), nullptr);
  EXPECT_FALSE(Manager::Exists());
  EXPECT_FALSE(Manager::IsValid());
}

// Tests and tools reset every type without a list of them: each type in use adds its reset.
TEST_F(SingletonTest, EveryTypeInUseIsInTheProcessResets) {
  Spawn<Manager>("m");
  // This type's own Awake never sets the flag, so it is set by hand to give the reset something to
  // clear.
  SelfAwakeManager::SetIsValid(true);
  ASSERT_TRUE(Manager::Exists() && Manager::IsValid() && SelfAwakeManager::IsValid());
  engine::StaticResets::RunAll();
  EXPECT_FALSE(Manager::Exists());
  EXPECT_FALSE(Manager::IsValid());
  EXPECT_FALSE(SelfAwakeManager::IsValid());
}

TEST_F(SingletonTest, AwakeRegistersAndValidates) {
  Manager* m = Spawn<Manager>("m");
  EXPECT_TRUE(Manager::Exists());
  EXPECT_TRUE(Manager::IsValid());
  EXPECT_EQ(Manager::Instance(), m);
}

TEST_F(SingletonTest, DestroyClearsBothAndNextInstanceFindsAnotherLiveObject) {
  Manager* first = Spawn<Manager>("first");
  engine::GameObject* second = engine::GameObject::Create("second");
  second->SetActive(false);
  Manager* other = second->AddComponent<Manager>();  // not awoken yet: inactive

  DestroyNow(first);
  EXPECT_FALSE(Manager::Exists());
  EXPECT_FALSE(Manager::IsValid());
  EXPECT_EQ(Manager::Instance(), nullptr) << "an inactive object is not found";

  // Activation runs the delayed Awake, which sets the validity flag; Instance() alone would not do
  // so.
  second->SetActive(true);
  EXPECT_EQ(Manager::Instance(), other);
  EXPECT_TRUE(Manager::IsValid()) << "its own Awake validated the type again";

  DestroyNow(second);
  EXPECT_EQ(Manager::Instance(), nullptr);
  EXPECT_FALSE(Manager::IsValid());
}

TEST_F(SingletonTest, TwoLiveObjectsKeepTheFirstFoundAndEitherDestroyClearsValidity) {
  Manager* a = Spawn<Manager>("a");
  Manager* b = Spawn<Manager>("b");
  EXPECT_EQ(Manager::Instance(), a) << "b's Awake registered whichever the search met first";

  // `b` is not the registered object, yet its destruction clears the flag for the whole type. The
  // registration of `a` is untouched, so the two states now disagree.
  DestroyNow(b);
  EXPECT_FALSE(Manager::IsValid()) << "cleared although a still lives";
  EXPECT_EQ(Manager::Instance(), a);

  engine::Ref<Manager> survivor = Spawn<Manager>("c");
  // Destroying the registered object drops the registration, and the next Instance() has to search
  // and finds `c`.
  DestroyNow(a);
  EXPECT_FALSE(Manager::Exists());
  EXPECT_EQ(Manager::Instance(), survivor.Get());
}

TEST_F(SingletonTest, OwnAwakeIsReachableButNeverValid) {
  SelfAwakeManager* m = Spawn<SelfAwakeManager>("self");
  EXPECT_FALSE(SelfAwakeManager::Exists()) << "registered lazily, not by its Awake";
  EXPECT_EQ(SelfAwakeManager::Instance(), m);
  EXPECT_TRUE(SelfAwakeManager::Exists());
  EXPECT_FALSE(SelfAwakeManager::IsValid());
}

TEST_F(SingletonTest, ResetMakesTheNextInstanceSearchAgain) {
  Manager* a = Spawn<Manager>("a");
  Manager* b = Spawn<Manager>("b");
  // A search would skip the inactive `a`, so getting it back shows that no search took place.
  a->gameObject()->SetActive(false);
  EXPECT_EQ(Manager::Instance(), a) << "a live registration is kept without searching";

  // With the registration gone, the search passes over the inactive `a` and settles on `b`.
  a->Reset();
  EXPECT_FALSE(Manager::Exists());
  EXPECT_EQ(Manager::Instance(), b);
}

}  // namespace
