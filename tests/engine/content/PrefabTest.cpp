/*
 * Checks how prefab JSON becomes live objects: Prefab::Parse or Resources::LoadPrefab yields a
 * prefab, and Instantiate builds its hierarchy, reads the component fields, links "@id" references
 * and then wakes the objects. The tests look at the resulting tree, at the Journal of Awake and
 * OnEnable calls, and at the host's log, since bad input is reported there while the rest still
 * builds. Two local component types, Readers and NamedFields, exercise the field readers and have
 * to be registered by the tests that use them.
 */
#include "tests/engine/content/TestComponents.h"
#include "tests/support/TestLayers.h"

#include "engine/content/Instantiate.h"
#include "engine/content/Prefab.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/core/TestHost.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace content_test {
namespace {

using engine::GameObject;
using engine::Prefab;
using engine::Vector3;
using testing::ElementsAre;

class PrefabTest : public testing::Test {
 protected:
  testsupport::TestLayers layers;
  void SetUp() override { RegisterTestComponents(); }

  // Looks up a descendant by a slash-separated path such as "Arrow/Model"; gives null if nothing
  // is there, so callers that dereference the result rely on the path existing.
  static GameObject* Child(GameObject* go, std::string_view path) {
    engine::Transform* t = go->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
  }
  // Counts the root objects of the active scene, which shows whether a failed load or instantiate
  // left something behind.
  static std::size_t RootCount() { return engine::Engine::Current().ActiveScene()->Roots().size(); }

  engine::TestHost host;
};

// Level_01 places the same box prefab twice. BoxA carries overrides and BoxB does not, so each
// check on A has a counterpart on B showing that the overrides did not leak into the shared
// prefab.
TEST_F(PrefabTest, NestedPrefabTakesOverridesAndKeepsItsOwnReferences) {
  auto level = engine::Resources::LoadPrefab("levels/Level_01");
  ASSERT_TRUE(level);
  GameObject* root = engine::Instantiate(*level);
  ASSERT_TRUE(root);
  GameObject* boxA = Child(root, "BoxA");
  GameObject* boxB = Child(root, "BoxB");
  ASSERT_TRUE(boxA && boxB);

  auto* a = boxA->GetComponent<TestBox>();
  auto* b = boxB->GetComponent<TestBox>();
  EXPECT_EQ(a->size, TestBox::Size::LARGE_10);
  EXPECT_EQ(a->direction, TestBox::Direction::UP);
  EXPECT_EQ(b->size, TestBox::Size::SMALL_3);
  EXPECT_EQ(b->direction, TestBox::Direction::DOWN);
  // Each instance's "@arrow" is its own arrow, not the other box's.
  EXPECT_EQ(a->arrow.Get(), Child(boxA, "Arrow")->transform());
  EXPECT_EQ(b->arrow.Get(), Child(boxB, "Arrow")->transform());
  // The override names an object of the level that places the box, declared after it.
  EXPECT_EQ(a->target.Get(), Child(root, "Goal")->GetComponent<TestProbe>());
  EXPECT_FALSE(b->target);

  // Overrides also reach objects deeper in the nested prefab: the model under A's arrow is
  // switched off and has 30, while B's keeps 3.
  GameObject* modelA = Child(boxA, "Arrow/Model");
  GameObject* modelB = Child(boxB, "Arrow/Model");
  EXPECT_FALSE(modelA->ActiveSelf());
  EXPECT_EQ(modelA->GetComponent<TestProbe>()->value, 30);
  EXPECT_TRUE(modelB->ActiveInHierarchy());
  EXPECT_EQ(modelB->GetComponent<TestProbe>()->value, 3);

  EXPECT_EQ(boxA->transform()->LocalPosition(), Vector3(1, 2, 0));
  // Compared by layer name, so the test does not depend on the layer's number.
  EXPECT_EQ(boxA->Layer(), engine::Layers::NameToLayer("AmmoBox"));
  // Angles pass through a quaternion, so they are compared with a tolerance.
  EXPECT_NEAR(Child(boxA, "Arrow")->transform()->LocalEulerAngles().z, 90.f, 1e-3f);

  // The level's own list points into both nested boxes, in the order written.
  const auto& others = root->GetComponent<TestProbe>()->others;
  ASSERT_EQ(others.size(), 2u);
  EXPECT_EQ(others[0].Get(), boxA->GetComponent<TestProbe>());
  EXPECT_EQ(others[1].Get(), boxB->GetComponent<TestProbe>());
}

TEST_F(PrefabTest, AwakeSeesReadFieldsInHierarchyOrder) {
  GameObject* root = engine::Instantiate(*engine::Resources::LoadPrefab("levels/Level_01"));
  ASSERT_TRUE(root);
  // Parents wake before their children and siblings wake in order, with OnEnable directly after
  // each object's Awake. After BoxA's arrow the list goes straight to BoxB, because A's model was
  // made inactive by its override and does not wake.
  EXPECT_THAT(Journal(),
              ElementsAre("Awake Level_01 100", "OnEnable Level_01", "Awake BoxA 1", "OnEnable BoxA", "Awake Arrow 2",
                          "OnEnable Arrow", "Awake BoxB 1", "OnEnable BoxB", "Awake Arrow 2", "OnEnable Arrow",
                          "Awake Model 3", "OnEnable Model", "Awake Goal 7", "OnEnable Goal"));
  // Goal comes after BoxA in the level, so the reference can only be set here if linking is
  // finished before the first Awake.
  EXPECT_TRUE(Child(root, "BoxA")->GetComponent<TestBox>()->targetSetAtAwake);
}

// Built ahead of need: everything is read, nothing wakes until the root is activated, and then it
// wakes as an instance made at that moment would.
TEST_F(PrefabTest, AnInstanceBuiltAsleepWakesOnlyWhenActivated) {
  // The sleeping copy is made from a live instance, not from the prefab directly.
  const GameObject* original = engine::Instantiate(*engine::Resources::LoadPrefab("levels/Level_01"));
  ASSERT_TRUE(original);
  // Drops the wake lines of the original, so that what follows concerns the copy alone.
  Journal().clear();
  GameObject* root = engine::InstantiateAsleep(original);
  ASSERT_TRUE(root);
  EXPECT_FALSE(root->ActiveSelf());
  // The box is inactive through its root.
  EXPECT_FALSE(Child(root, "BoxA")->ActiveInHierarchy());
  EXPECT_TRUE(Child(root, "BoxA")->GetComponent<TestBox>());
  // Passing frames must not wake it.
  host.Step(3);
  EXPECT_THAT(Journal(), testing::IsEmpty());
  // The journal is checked with no Step in between, so the whole hierarchy has to wake inside this
  // call. BoxA's model stays inactive in the copy as well and again leaves no line.
  root->SetActive(true);
  EXPECT_THAT(Journal(),
              ElementsAre("Awake Level_01 100", "OnEnable Level_01", "Awake BoxA 1", "OnEnable BoxA", "Awake Arrow 2",
                          "OnEnable Arrow", "Awake BoxB 1", "OnEnable BoxB", "Awake Arrow 2", "OnEnable Arrow",
                          "Awake Model 3", "OnEnable Model", "Awake Goal 7", "OnEnable Goal"));
  EXPECT_TRUE(Child(root, "BoxA")->GetComponent<TestBox>()->targetSetAtAwake);
}

TEST_F(PrefabTest, ReferencesByComponentIdAndByType) {
  // "@a" names an object and "@a/second" one component on it by its own id. The six entries of
  // "_others" are two good references, an unknown component, an unknown object, a plain null and a
  // component of another type.
  auto prefab = Prefab::Parse(R"({
    "name": "Root",
    "components": [ { "type": "TestProbe", "fields": {
      "_sibling": "@a/second", "_others": ["@a", "@a/first", "@a/missing", "@nobody", null, "@a/box"] } } ],
    "children": [ { "name": "A", "id": "a", "components": [
      { "type": "TestProbe", "id": "first", "fields": { "_value": 1 } },
      { "type": "TestProbe", "id": "second", "fields": { "_value": 2, "_other": "@a" } },
      { "type": "TestBox", "id": "box" } ] } ]
  })");
  ASSERT_TRUE(prefab);
  GameObject* root = engine::Instantiate(*prefab);
  ASSERT_TRUE(root);
  auto probes = Child(root, "A")->GetComponents<TestProbe>();
  ASSERT_EQ(probes.size(), 2u);
  auto* probe = root->GetComponent<TestProbe>();
  EXPECT_EQ(probe->sibling.Get(), probes[1]);
  // The member's type decides what "@a" yields: the object itself here, but its first matching
  // component in the list below.
  EXPECT_EQ(probes[1]->other.Get(), Child(root, "A"));
  ASSERT_EQ(probe->others.size(), 6u);
  EXPECT_EQ(probe->others[0].Get(), probes[0]);
  EXPECT_EQ(probe->others[1].Get(), probes[0]);
  // References that fail keep their slot as null, so later entries do not shift.
  for (std::size_t i = 2; i < 6; ++i) EXPECT_FALSE(probe->others[i]) << i;
  EXPECT_TRUE(host.HasLog("@a/missing not found"));
  EXPECT_TRUE(host.HasLog("@nobody not found"));
  EXPECT_TRUE(host.HasLog("\"@a/box\" is not of the wanted type"));
  // Two ids not found and one wrong type make three warnings; the JSON null is a valid empty
  // reference and adds none.
  EXPECT_EQ(host.CountLog("not found") + host.CountLog("wanted type"), 3);
}

TEST_F(PrefabTest, UnknownComponentTypeWarnsAndTheRestBuilds) {
  // The unknown type comes first, so the probe after it and the child show that building goes on
  // past it.
  auto prefab = Prefab::Parse(R"({ "name": "Thing", "components": [
      { "type": "NoSuchComponent" }, { "type": "TestProbe", "fields": { "_value": 5 } } ],
    "children": [ { "name": "Kid" } ] })");
  GameObject* go = engine::Instantiate(*prefab);
  ASSERT_TRUE(go);
  EXPECT_TRUE(host.HasLog("unknown component type 'NoSuchComponent' on 'Thing'"));
  ASSERT_TRUE(go->GetComponent<TestProbe>());
  EXPECT_EQ(go->GetComponent<TestProbe>()->value, 5);
  EXPECT_TRUE(Child(go, "Kid"));
}

TEST_F(PrefabTest, MalformedPrefabsFailWithAnErrorAndBuildNothing) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Each message gives the position of the fault within the JSON, with indexes for arrays and the
  // key for childOverrides, so an author can find it in a large prefab.
  const Case cases[] = {
      {"{ \"name\": ", "not valid JSON"},
      {"[1, 2]", "root is not an object"},
      {R"({ "components": [ { "fields": {} } ] })", "root.components[0] has no type"},
      {R"({ "children": { "name": "x" } })", "root.children has the wrong type"},
      {R"({ "children": [ 3 ] })", "root.children[0] is not an object"},
      {R"({ "transform": { "position": [1, "a"] } })", "root.transform.position is not an array"},
      {R"({ "components": [ { "type": "TestProbe", "fields": [1] } ] })",
       "root.components[0].fields has the wrong type"},
      {R"({ "prefab": "prefabs/AmmoBox", "children": [] })", "cannot declare components or children"},
      {R"({ "children": [ { "prefab": "prefabs/AmmoBox", "childOverrides": { "Arrow": 1 } } ] })",
       "root.children[0].childOverrides[Arrow] is not an object"},
  };
  for (const Case& c : cases) {
    // Without this a message from an earlier case could satisfy a later one.
    host.ClearLogs();
    EXPECT_FALSE(Prefab::Parse(c.text, "case")) << c.text;
    EXPECT_TRUE(host.HasLog(c.error)) << c.text;
  }
  EXPECT_FALSE(engine::Resources::LoadPrefab("prefabs/Broken"));
  // Nothing may have been added to the scene by the failures above.
  EXPECT_EQ(RootCount(), 0u);
}

TEST_F(PrefabTest, BadNestedPrefabsAreSkippedAndTheRestBuilds) {
  auto prefab = Prefab::Parse(R"({ "name": "Holder", "children": [
      { "prefab": "prefabs/Broken", "name": "Bad" },
      { "prefab": "prefabs/Nowhere", "name": "Missing" },
      { "prefab": "prefabs/Loop", "name": "Loop" },
      { "name": "Fine", "components": [ { "type": "TestProbe", "fields": { "_value": 4 } } ] } ] })");
  GameObject* go = engine::Instantiate(*prefab);
  ASSERT_TRUE(go);
  // Four children are declared and two are built: the broken and the missing prefab leave no
  // placeholder, so Loop has index 0 and Fine index 1.
  ASSERT_EQ(go->Children().size(), 2u);
  EXPECT_EQ(go->Children()[0]->Name(), "Loop");
  // The first Loop is placed normally; only the copy of itself inside it is refused, which ends
  // the recursion after one level.
  EXPECT_TRUE(go->Children()[0]->Children().empty());
  EXPECT_EQ(go->Children()[1]->GetComponent<TestProbe>()->value, 4);
  EXPECT_TRUE(host.HasLog("Prefab 'prefabs/Broken' is not valid JSON"));
  EXPECT_TRUE(host.HasLog("nested prefab 'prefabs/Nowhere' is missing"));
  EXPECT_TRUE(host.HasLog("placing 'prefabs/Loop' would nest it inside itself"));
}

// One member for each kind of value the context can read, plus some fed with bad or missing input.
// Those have defaults that are easy to recognise, such as -1, 42 and (7, 7, 7), so an overwritten
// default shows.
struct Readers : engine::Component {
  enum class Kind { A, B, C };
  void Deserialize(const Json& f, PrefabContext& ctx) {
    ctx.Read(f, "float", number);
    ctx.Read(f, "int", whole);
    ctx.Read(f, "bool", flag);
    ctx.Read(f, "string", text);
    ctx.Read(f, "vector2", v2);
    ctx.Read(f, "vector3", v3);
    ctx.Read(f, "hex", hex);
    ctx.Read(f, "rgba", rgba);
    ctx.Read(f, "kind", kind);
    ctx.Read(f, "list", list);
    ctx.Read(f, "prefab", prefab);
    ctx.Read(f, "badFloat", badFloat);
    ctx.Read(f, "badColor", badColor);
    ctx.Read(f, "badVector", badVector);
    ctx.Read(f, "badRef", badRef);
    // The test's JSON has no such key.
    ctx.Read(f, "absent", absent);
  }
  float number = 0, badFloat = -1;
  int whole = 0, absent = 42;
  bool flag = false;
  std::string text;
  engine::Vector2 v2;
  Vector3 v3;
  engine::Color hex, rgba, badColor = engine::Color::Black();
  Kind kind = Kind::A;
  std::vector<int> list;
  std::shared_ptr<const Prefab> prefab;
  Vector3 badVector{7, 7, 7};
  Ref<GameObject> badRef;
};

TEST_F(PrefabTest, ReadersConvertWhatTheyCanAndKeepDefaultsOtherwise) {
  // Must come before Instantiate, which looks components up by this name and skips a type it does
  // not know.
  engine::ComponentRegistry::Register<Readers>("Readers");
  auto prefab = Prefab::Parse(R"({ "components": [ { "type": "Readers", "fields": {
      "float": 1.5, "int": 3, "bool": true, "string": "hi", "vector2": [1, 2], "vector3": [1, 2, 3],
      "hex": "#FF000080", "rgba": [0, 1, 0], "kind": 2, "list": [4, 5], "prefab": "prefab:prefabs/AmmoBox",
      "badFloat": "fast", "badColor": "#GG0000", "badVector": [1], "badRef": "box" } } ] })");
  GameObject* go = engine::Instantiate(*prefab);
  ASSERT_TRUE(go);
  auto* r = go->GetComponent<Readers>();
  EXPECT_FLOAT_EQ(r->number, 1.5f);
  EXPECT_EQ(r->whole, 3);
  EXPECT_TRUE(r->flag);
  EXPECT_EQ(r->text, "hi");
  EXPECT_EQ(r->v2, engine::Vector2(1, 2));
  EXPECT_EQ(r->v3, Vector3(1, 2, 3));
  // Hex digits are read as red, green, blue, alpha: in "#FF000080" FF gives 255 and the last pair,
  // 80, gives 128.
  EXPECT_EQ(r->hex.R8(), 255);
  EXPECT_EQ(r->hex.A8(), 128);
  // Three numbers are enough for a colour; alpha then becomes 1.
  EXPECT_EQ(r->rgba, engine::Color(0, 1, 0, 1));
  // Read with no name table, the enum takes the number directly: 2 is C.
  EXPECT_EQ(r->kind, Readers::Kind::C);
  EXPECT_THAT(r->list, ElementsAre(4, 5));
  ASSERT_TRUE(r->prefab);
  // The "prefab:" prefix marks the kind of value and is not part of the path.
  EXPECT_EQ(r->prefab->Path(), "prefabs/AmmoBox");
  EXPECT_EQ(r->badFloat, -1.f);
  EXPECT_EQ(r->badColor, engine::Color::Black());
  // A vector that is too short is refused as a whole; x does not take the 1.
  EXPECT_EQ(r->badVector, Vector3(7, 7, 7));
  EXPECT_EQ(r->absent, 42);
  EXPECT_TRUE(host.HasLog("field 'badFloat' has the wrong type"));
  EXPECT_TRUE(host.HasLog("field 'badColor' has the wrong type"));
  EXPECT_TRUE(host.HasLog("field 'badVector' has the wrong type"));
  // "box" lacks the leading "@", so it is not taken as an id.
  EXPECT_TRUE(host.HasLog("expected a reference \"@id\""));
  // Warnings name the prefab, component and object. Text parsed without a name is called
  // "<memory>", and an object without one "GameObject".
  EXPECT_TRUE(host.HasLog("Prefab '<memory>', Readers on 'GameObject'"));
}

// Numbers that do not fit the member, and enum numbers no name stands for, keep the default with
// a warning naming the field instead of wrapping or making up a member.
TEST_F(PrefabTest, NumbersOutsideTheMembersRangeKeepTheDefault) {
  engine::ComponentRegistry::Register<Readers>("Readers");
  struct Case {
    const char* type;
    const char* fields;
    // Tells whether the built object ended up with the expected value; it assumes the component
    // named by type is present.
    std::function<bool(GameObject&)> holds;
    const char* warning;  // null: read without one
  };
  // Makes a check for one expected value. The inner lambda copies v, so it can be stored in the
  // table after this call has returned.
  auto whole = [](int v) { return [v](GameObject& go) { return go.GetComponent<Readers>()->whole == v; }; };
  auto size = [](TestBox::Size v) { return [v](GameObject& go) { return go.GetComponent<TestBox>()->size == v; }; };
  // Several numbers are picked to look valid after a careless cast: 4294967296 is 2^32 and would
  // wrap to 0 in 32 bits, and 4294967306 is 2^32 + 10 and would become 10, the value of LARGE_10.
  // As a wrapped 0 equals the default, only the warning tells the two apart. The lowest int,
  // -2147483648, is accepted and one below it is not; 3.0 counts as whole and 2.5 does not.
  const Case cases[] = {
      {"Readers", R"({"int": 4294967296})", whole(0), "field 'int' has the wrong type"},
      {"Readers", R"({"int": -2147483649})", whole(0), "field 'int' has the wrong type"},
      {"Readers", R"({"int": 18446744073709551615})", whole(0), "field 'int' has the wrong type"},
      {"Readers", R"({"int": 2.5})", whole(0), "field 'int' has the wrong type"},
      {"Readers", R"({"int": "zero"})", whole(0), "field 'int' has the wrong type"},
      {"Readers", R"({"int": 3.0})", whole(3), nullptr},
      {"Readers", R"({"int": -2147483648})", whole(-2147483648), nullptr},
      {"Readers", R"({"list": [1, 4294967296, 2]})",
       [](GameObject& go) {
         // The element that does not fit becomes 0 and keeps its place, so the 2 stays at index 2.
         return go.GetComponent<Readers>()->list == std::vector<int>{1, 0, 2};
       },
       "field 'list' has the wrong type"},
      {"Readers", R"({"float": 1e300})", [](GameObject& go) { return go.GetComponent<Readers>()->number == 0.f; },
       "field 'float' has the wrong type"},
      {"TestBox", R"({"_size": 7})", size(TestBox::Size::SMALL_3), "field '_size' is not a known value: 7"},
      {"TestBox", R"({"_size": 4294967306})", size(TestBox::Size::SMALL_3), "field '_size' is not a known value"},
      {"TestBox", R"({"_size": 10})", size(TestBox::Size::LARGE_10), nullptr},
  };
  for (const Case& c : cases) {
    host.ClearLogs();
    auto prefab = Prefab::Parse(std::string(R"({ "components": [ { "type": ")") + c.type + R"(", "fields": )" +
                                c.fields + " } ] }");
    ASSERT_TRUE(prefab) << c.fields;
    GameObject* go = engine::Instantiate(*prefab);
    ASSERT_TRUE(go) << c.fields;
    EXPECT_TRUE(c.holds(*go)) << c.fields;
    if (c.warning) {
      EXPECT_TRUE(host.HasLog(c.warning)) << c.fields;
    } else EXPECT_EQ(host.CountLog("field '"), 0) << c.fields;
    // Removed at once, so that objects do not pile up from case to case.
    engine::Object::DestroyImmediate(go);
  }
}

struct NamedFields : engine::Component {
  enum class Size { SMALL, LARGE };
  // The names accepted in JSON. ReadEnum matches the text against this table, whereas plain Read
  // takes an enum's number.
  static constexpr engine::EnumName<Size> kSizes[] = {{"SMALL", Size::SMALL}, {"LARGE", Size::LARGE}};
  void Deserialize(const Json& fields, PrefabContext& context) {
    // FIELD supplies both the key and the member, so renaming the member also changes the key that
    // content files must use.
    context.Read(fields, FIELD(_isActive));
    context.Read(fields, FIELD(TotalRevTimePLayLevel));
    context.ReadEnum(fields, FIELD(_boxSize), kSizes);
  }
  bool _isActive = false;
  int TotalRevTimePLayLevel = 0;
  Size _boxSize = Size::SMALL;
};

// FIELD keys a field by the member's name exactly as written, underscore and odd capitals included.
TEST_F(PrefabTest, FieldReadsTheKeySpelledAsTheMember) {
  engine::ComponentRegistry::Register<NamedFields>("NamedFields");
  struct Case {
    const char* fields;
    bool isActive;
    int total;
    NamedFields::Size size;
    const char* warning;  // null: read without one
  };
  // The second row uses tidied spellings. They match no member, so they count as absent fields:
  // the defaults stay and no field warning appears. In the third row the number 1 is not accepted
  // as a bool.
  const Case cases[] = {
      {R"({"_isActive": true, "TotalRevTimePLayLevel": 7, "_boxSize": "LARGE"})", true, 7, NamedFields::Size::LARGE,
       nullptr},
      {R"({"isActive": true, "totalRevTimePlayLevel": 7, "boxSize": "LARGE"})", false, 0, NamedFields::Size::SMALL,
       nullptr},
      {R"({"_isActive": 1})", false, 0, NamedFields::Size::SMALL, "field '_isActive' has the wrong type"},
      {R"({"_boxSize": "HUGE"})", false, 0, NamedFields::Size::SMALL, "field '_boxSize' is not a known value"},
  };
  for (const Case& c : cases) {
    host.ClearLogs();
    auto prefab =
        Prefab::Parse(std::string(R"({ "components": [ { "type": "NamedFields", "fields": )") + c.fields + " } ] }");
    ASSERT_TRUE(prefab) << c.fields;
    GameObject* go = engine::Instantiate(*prefab);
    ASSERT_TRUE(go) << c.fields;
    const auto* read = go->GetComponent<NamedFields>();
    EXPECT_EQ(read->_isActive, c.isActive) << c.fields;
    EXPECT_EQ(read->TotalRevTimePLayLevel, c.total) << c.fields;
    EXPECT_EQ(read->_boxSize, c.size) << c.fields;
    if (c.warning) {
      EXPECT_TRUE(host.HasLog(c.warning)) << c.fields;
    } else {
      EXPECT_EQ(host.CountLog("field '"), 0) << c.fields;
    }
    engine::Object::DestroyImmediate(go);
  }
}

TEST_F(PrefabTest, TypedInstantiateBuildsNothingWhenTheRootLacksTheType) {
  auto box = engine::Resources::LoadPrefab("prefabs/AmmoBox");
  // The type is checked before anything is built: no root appears, and the empty journal shows
  // that nothing woke even briefly.
  EXPECT_EQ(engine::Instantiate<TestPopup>(*box), nullptr);
  EXPECT_EQ(RootCount(), 0u);
  EXPECT_TRUE(Journal().empty());

  GameObject* parent = GameObject::Create("Parent");
  // Moved off the origin so that local and world positions give different results below.
  parent->transform()->SetPosition({10, 0, 0});
  TestBox* typed = engine::Instantiate<TestBox>(*box, parent->transform());
  ASSERT_TRUE(typed);
  EXPECT_EQ(typed->transform()->Parent(), parent->transform());
  // With only a parent given, the box keeps its local placement and moves with the parent to x =
  // 10.
  EXPECT_EQ(typed->transform()->Position(), Vector3(10, 0, 0));

  GameObject* placed =
      engine::Instantiate(*box, Vector3(3, 4, 0), engine::Quaternion::Euler(0, 0, 90), parent->transform());
  ASSERT_TRUE(placed);
  EXPECT_NEAR(placed->transform()->Position().x, 3.f, 1e-4f);
  EXPECT_NEAR(placed->transform()->Position().y, 4.f, 1e-4f);
  EXPECT_NEAR(placed->transform()->EulerAngles().z, 90.f, 1e-3f);
}

}  // namespace
}  // namespace content_test
