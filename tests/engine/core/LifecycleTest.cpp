/*
 * Pins down when the engine runs each component hook, from Awake to OnDestroy, and when references
 * to destroyed objects go dead. Test components append hook names to the list behind g_calls,
 * TestHost advances the frames, and each test compares the list with the exact sequence it
 * expects. Hooks that run inside calls such as AddComponent or SetActive are recorded without a
 * frame; Start, Update and LateUpdate need a host step. The last tests cover classes that have
 * only some hooks and objects that sleep, wake or vanish between frames.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TestHost.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Points at the running fixture's list and is null between tests.
std::vector<std::string>* g_calls = nullptr;

class Probe : public Component {
 public:
  // Put in front of each recorded hook name. Tests set it after AddComponent returns, so the Awake
  // and OnEnable run in there are recorded without it.
  std::string tag;
  void Awake() override { Record("Awake"); }
  void OnEnable() override { Record("OnEnable"); }
  void Start() override { Record("Start"); }
  void Update() override { Record("Update"); }
  void LateUpdate() override { Record("LateUpdate"); }
  void OnDisable() override { Record("OnDisable"); }
  void OnDestroy() override { Record("OnDestroy"); }

 private:
  void Record(const char* hook) {
    if (g_calls) g_calls->push_back(tag + hook);
  }
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { g_calls = &calls; }
  // Members are destroyed in reverse order, so calls goes before host. Clearing the pointer here
  // keeps a hook that runs while the host shuts down from writing to a dead vector.
  void TearDown() override { g_calls = nullptr; }
  TestHost host;
  std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

TEST_F(LifecycleTest, AwakeAndEnableAtOnceStartAndUpdateOnTheFrame) {
  auto* go = GameObject::Create("a");
  go->AddComponent<Probe>();
  EXPECT_EQ(calls, (Calls{"Awake", "OnEnable"}));
  host.Step();
  EXPECT_EQ(calls, (Calls{"Awake", "OnEnable", "Start", "Update", "LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectAwakesInsideSetActive) {
  auto* go = GameObject::Create("a");
  go->SetActive(false);
  go->AddComponent<Probe>();
  host.Step();
  EXPECT_TRUE(calls.empty());
  // The overdue Awake runs within this call, followed by OnEnable; no frame is needed.
  go->SetActive(true);
  EXPECT_EQ(calls, (Calls{"Awake", "OnEnable"}));
}

TEST_F(LifecycleTest, EnableAndDisableOnlyOnRealTransitions) {
  auto* parent = GameObject::Create("parent");
  auto* child = GameObject::Create("child", parent->transform());
  child->AddComponent<Probe>();
  calls.clear();
  child->SetActive(true);  // already active: nothing
  // The child keeps its own active flag but becomes inactive through its parent, which gives the
  // one OnDisable.
  parent->SetActive(false);
  child->SetActive(false);  // already inactive in hierarchy: nothing more
  parent->SetActive(true);  // child still off
  EXPECT_EQ(calls, (Calls{"OnDisable"}));
  child->SetActive(true);
  EXPECT_EQ(calls, (Calls{"OnDisable", "OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentAwakesButIsNotEnabledOrUpdated) {
  auto* go = GameObject::Create("a");
  go->SetActive(false);
  auto* p = go->AddComponent<Probe>();
  p->SetEnabled(false);
  go->SetActive(true);
  host.Step();
  // Awake needs only an active object. OnEnable, Start and the updates also need the component to
  // be enabled.
  EXPECT_EQ(calls, (Calls{"Awake"}));
  p->SetEnabled(true);
  host.Step();
  EXPECT_EQ(calls, (Calls{"Awake", "OnEnable", "Start", "Update", "LateUpdate"}));
}

class Spawner : public Component {
 public:
  void Update() override {
    // Without this guard each frame would add another Probe.
    if (spawned) return;
    spawned = true;
    auto* p = gameObject()->AddComponent<Probe>();
    p->tag = "new.";
  }
  bool spawned = false;
};

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsOnTheNextFrame) {
  GameObject::Create("s")->AddComponent<Spawner>();
  host.Step();
  // Awake and OnEnable run inside AddComponent, before the tag is set.
  EXPECT_EQ(calls, (Calls{"Awake", "OnEnable"}));
  host.Step();
  // The Start owed since the last frame runs before the Update, and by now the tag is set.
  EXPECT_EQ(calls, (Calls{"Awake", "OnEnable", "new.Start", "new.Update", "new.LateUpdate"}));
}

TEST_F(LifecycleTest, UpdatesRunInCreationOrder) {
  auto* a = GameObject::Create("a")->AddComponent<Probe>();
  auto* b = GameObject::Create("b")->AddComponent<Probe>();
  a->tag = "a.";
  b->tag = "b.";
  host.Step();
  calls.clear();
  host.Step();
  // All updates run before the first LateUpdate; the hooks are not run object by object.
  EXPECT_EQ(calls, (Calls{"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
  auto* go = GameObject::Create("a");
  auto* p = go->AddComponent<Probe>();
  // A Ref tests false once its object is destroyed, so it can be asked safely where the raw
  // pointer would dangle.
  Ref<Probe> ref(p);
  Ref<GameObject> goRef(go);
  host.Step();
  calls.clear();
  Object::Destroy(go);
  Object::Destroy(go);  // twice is harmless
  EXPECT_TRUE(ref);     // still there until the frame ends
  host.Step();
  EXPECT_FALSE(ref);
  EXPECT_FALSE(goRef);
  // An object marked for destruction still gets the Update and LateUpdate of that frame before it
  // is disabled and destroyed.
  EXPECT_EQ(calls, (Calls{"Update", "LateUpdate", "OnDisable", "OnDestroy"}));
}

class DestroysItselfOnDisable : public Component {
 public:
  void OnDisable() override {
    if (g_calls) g_calls->push_back("OnDisable");
    // Runs while an outer destroy is already disabling this component. No member is used after
    // this call, since the component may be gone.
    Object::DestroyImmediate(this);
  }
  void OnDestroy() override {
    if (g_calls) g_calls->push_back("OnDestroy");
  }
};

TEST_F(LifecycleTest, DestroyingAComponentDisablesItBeforeItsDestroyHook) {
  for (bool immediate : {false, true}) {
    SCOPED_TRACE(immediate ? "DestroyImmediate" : "Destroy");
    auto* go = GameObject::Create("a");
    auto* p = go->AddComponent<Probe>();
    Ref<Probe> ref(p);
    Ref<GameObject> goRef(go);
    calls.clear();
    if (immediate) {
      Object::DestroyImmediate(p);
    } else {
      Object::Destroy(p);
      host.Step();
    }
    EXPECT_FALSE(ref);
    EXPECT_TRUE(goRef);  // only the component goes
    // The deferred path steps a frame and so also records Start, Update and LateUpdate. Dropping
    // them lets both paths be compared with one list.
    std::erase_if(calls, [](const std::string& c) { return c == "Update" || c == "LateUpdate" || c == "Start"; });
    EXPECT_EQ(calls, (Calls{"OnDisable", "OnDestroy"}));
    Object::DestroyImmediate(go);
  }
}

TEST_F(LifecycleTest, AComponentDestroyedFromItsOwnDisableHookGetsNoHookTwice) {
  auto* go = GameObject::Create("a");
  Ref<DestroysItselfOnDisable> ref(go->AddComponent<DestroysItselfOnDisable>());
  Object::Destroy(ref.Get());
  host.Step();
  EXPECT_FALSE(ref);
  // The nested destroy finishes the job; the outer one must not run a hook again.
  EXPECT_EQ(calls, (Calls{"OnDisable", "OnDestroy"}));
}

TEST_F(LifecycleTest, DelayedDestroyFollowsScaledTime) {
  auto* go = GameObject::Create("a");
  Ref<GameObject> ref(go);
  // The delay counts scaled time: 0.4 s is not enough, the full second at scale 0 adds nothing,
  // and the last 0.2 s brings the total to 0.6 s, past the 0.5 s asked for.
  Object::Destroy(go, 0.5f);
  host.Advance(0.4f);
  EXPECT_TRUE(ref);
  Time::SetTimeScale(0);
  host.Advance(1.f);
  EXPECT_TRUE(ref);
  Time::SetTimeScale(1);
  host.Advance(0.2f);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyingAParentDestroysItsChildren) {
  auto* parent = GameObject::Create("parent");
  auto* child = GameObject::Create("child", parent->transform());
  auto* p = child->AddComponent<Probe>();
  Ref<Probe> ref(p);
  // Destroying the parent must run the child's OnDisable and OnDestroy before this call returns.
  Object::DestroyImmediate(parent);
  EXPECT_FALSE(ref);
  EXPECT_EQ(calls, (Calls{"Awake", "OnEnable", "OnDisable", "OnDestroy"}));
}

TEST_F(LifecycleTest, ReusedSlotWithNewGenerationReadsDead) {
  auto* a = GameObject::Create("a");
  Ref<GameObject> stale(a);
  ObjectId oldId = a->Id();
  Object::DestroyImmediate(a);
  auto* b = GameObject::Create("b");  // likely takes the freed slot
  EXPECT_FALSE(stale);
  // The id carries the generation of the object it came from, so it resolves to null even when b
  // now sits in the same slot.
  EXPECT_EQ(Object::Resolve(oldId), nullptr);
  EXPECT_EQ(Ref<GameObject>(b).Get(), b);
}

TEST_F(LifecycleTest, FindFirstObjectOfTypeSkipsInactiveAndFollowsHierarchyOrder) {
  auto* first = GameObject::Create("first");
  auto* second = GameObject::Create("second");
  auto* p1 = GameObject::Create("c", first->transform())->AddComponent<Probe>();
  auto* p2 = second->AddComponent<Probe>();
  // The object holding p1 was created after second, yet it is found first because it lies below
  // first. The hierarchy decides here, not the order of creation.
  EXPECT_EQ(FindFirstObjectOfType<Probe>(), p1);
  // This hides p1 as well, since its object is inactive through its parent.
  first->SetActive(false);
  EXPECT_EQ(FindFirstObjectOfType<Probe>(), p2);
  second->SetActive(false);
  EXPECT_EQ(FindFirstObjectOfType<Probe>(), nullptr);
}

}  // namespace

namespace {

// This and the next two classes override one frame hook each, so a test can see that a class is
// called for the hooks it has. They write through g_calls unchecked, so frames may run only while
// the fixture has set it.
class UpdateOnly : public Component {
 public:
  std::string tag;
  void Update() override { g_calls->push_back(tag + "Update"); }
};
class LateOnly : public Component {
 public:
  std::string tag;
  void LateUpdate() override { g_calls->push_back(tag + "LateUpdate"); }
};
class StartOnly : public Component {
 public:
  std::string tag;
  void Start() override { g_calls->push_back(tag + "Start"); }
};
// Update comes from the leaf, LateUpdate from the class between.
class LateMid : public LateOnly {};
// Inherits LateUpdate from two levels up and adds Update itself, so it has to be found for both
// hooks.
class UpdateLeaf : public LateMid {
 public:
  void Update() override { g_calls->push_back(tag + "Update"); }
};
class NoHooks : public Component {};
// Activates its targets from its Update, once.
class Activator : public Component {
 public:
  // Add assigns a tag to whatever it creates, so the field must exist although this class records
  // nothing.
  std::string tag;
  std::vector<Ref<GameObject>> targets;
  void Update() override {
    for (const Ref<GameObject>& t : targets)
      if (t) t->SetActive(true);
    // Emptied so that later frames do not wake the same objects again.
    targets.clear();
  }
};

// T needs a public tag. It is set only after Awake and OnEnable have run inside AddComponent.
template <typename T>
T* Add(const char* name, const char* tag) {
  T* c = GameObject::Create(name)->AddComponent<T>();
  c->tag = tag;
  return c;
}

TEST_F(LifecycleTest, EachHookRunsEveryFrameForTheClassesThatHaveIt) {
  GameObject::Create("n0")->AddComponent<NoHooks>();
  Add<UpdateOnly>("u", "u.");
  Add<StartOnly>("s", "s.");
  GameObject::Create("n1")->AddComponent<NoHooks>();
  Add<LateOnly>("l", "l.");
  Add<UpdateLeaf>("x", "x.");
  for (int frame = 0; frame < 3; ++frame) {
    calls.clear();
    host.Step();
    // Start is due once, on the first frame, and comes before every Update although s was created
    // after u.
    Calls expected = frame == 0 ? Calls{"s.Start"} : Calls{};
    expected.insert(expected.end(), {"u.Update", "x.Update", "l.LateUpdate", "x.LateUpdate"});
    EXPECT_EQ(calls, expected) << "frame " << frame;
  }
}

// Many objects come and go around a few that wait inactive: the walks shrink, and what waited still
// starts and updates in creation order once activated.
TEST_F(LifecycleTest, ObjectsComingAndGoingKeepTheCreationOrderOfTheRest) {
  std::vector<GameObject*> transient;
  Add<UpdateOnly>("a", "a.");
  for (int i = 0; i < 100; ++i) transient.push_back(GameObject::Create("t"));
  for (GameObject* t : transient) t->AddComponent<NoHooks>();
  // Switched off before any frame has run, so its Start is still owed when it wakes much later.
  auto* late = Add<StartOnly>("late", "late.");
  late->gameObject()->SetActive(false);
  Add<UpdateOnly>("b", "b.");
  for (int i = 0; i < 100; ++i) transient.push_back(GameObject::Create("t2"));
  // Indices 100 to 199 are the second batch, created after b. These have an Update, while the
  // first batch has no hooks.
  for (std::size_t i = 100; i < transient.size(); ++i) transient[i]->AddComponent<UpdateOnly>()->tag = "t.";
  host.Step(2);
  for (GameObject* t : transient) Object::Destroy(t);
  // The doomed objects still update in this frame and go at its end, so the list is cleared only
  // afterwards.
  host.Step();
  calls.clear();
  host.Step();
  EXPECT_EQ(calls, (Calls{"a.Update", "b.Update"}));
  late->gameObject()->SetActive(true);
  Add<UpdateOnly>("c", "c.");
  calls.clear();
  host.Step();
  // Start runs ahead of all updates, so late comes first. The surviving updates keep their
  // creation order, and the new c comes last.
  EXPECT_EQ(calls, (Calls{"late.Start", "a.Update", "b.Update", "c.Update"}));
}

// The frame passes over what it found inactive or disabled until that wakes: activated or enabled
// between frames it runs on the next one; activated by an earlier update it runs in the same frame
// when it comes later in creation order, else on the next. Many sleepers lie in between.
TEST_F(LifecycleTest, ComponentsPassedOverWhileInactiveRunOnceWoken) {
  auto* early = Add<UpdateOnly>("early", "early.");
  // Each sleeper is switched off before a frame has run, so no call of theirs may ever show up in
  // the list.
  for (int i = 0; i < 70; ++i) Add<UpdateOnly>("sleeper", "sleeper.")->gameObject()->SetActive(false);
  auto* activator = Add<Activator>("activator", "");
  auto* later = Add<UpdateOnly>("later", "later.");
  auto* toggled = Add<UpdateOnly>("toggled", "toggled.");
  auto* between = Add<UpdateOnly>("between", "between.");
  host.Step();
  early->gameObject()->SetActive(false);
  later->gameObject()->SetActive(false);
  toggled->SetEnabled(false);
  between->gameObject()->SetActive(false);
  host.Step(2);
  calls.clear();
  host.Step();
  // The activator does run in this frame, but it has no targets and records nothing.
  EXPECT_TRUE(calls.empty());

  // later comes after the activator in creation order and so still runs in this frame; the turn of
  // early has already passed. toggled is enabled before the frame starts and runs in its usual
  // place.
  activator->targets = {later->gameObject(), early->gameObject()};
  toggled->SetEnabled(true);
  calls.clear();
  host.Step();
  EXPECT_EQ(calls, (Calls{"later.Update", "toggled.Update"}));

  between->gameObject()->SetActive(true);
  calls.clear();
  host.Step();
  // early, woken during the last frame, now takes its place at the front, and between runs on the
  // first frame after its activation.
  EXPECT_EQ(calls, (Calls{"early.Update", "later.Update", "toggled.Update", "between.Update"}));
}

}  // namespace
