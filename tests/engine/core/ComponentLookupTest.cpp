/*
 * Checks that component lookups by concrete class, base class and interface give the right
 * pointer, or null, on objects with different sets of components. The first test asks the same
 * types of several objects, so an answer learnt on one object must not leak to another. The second
 * covers lists and searches up and down the tree, before and after a component is destroyed.
 */
#include "engine/core/GameObject.h"
#include "engine/core/TestHost.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// An interface as a second base puts the interface's part at an offset inside the object.
class Tagged {
 public:
  virtual ~Tagged() = default;
  virtual int Tag() const = 0;
};

class Shape : public Component {};
class Square : public Shape {};
class Marked : public Shape, public Tagged {
 public:
  int Tag() const override { return 7; }
  int payload = 11;
};
class Other : public Component {};

// Every lookup is asked twice: the second answer comes from what the first one learnt.
template <typename T>
T* Twice(const GameObject* go) {
  T* first = go->GetComponent<T>();
  EXPECT_EQ(go->GetComponent<T>(), first);
  return first;
}

TEST(ComponentLookup, FindsByExactBaseAndInterfaceTypeOnEveryObject) {
  TestHost host;
  auto* a = GameObject::Create("a");
  auto* b = GameObject::Create("b");
  auto* c = GameObject::Create("c");
  a->AddComponent<Other>();
  Square* square = a->AddComponent<Square>();
  Marked* marked = b->AddComponent<Marked>();
  c->AddComponent<Other>();

  // Other was added to this object before Square, so the search has to go past a component that
  // does not match.
  EXPECT_EQ(Twice<Shape>(a), square);
  EXPECT_EQ(Twice<Square>(a), square);
  EXPECT_EQ(Twice<Marked>(a), nullptr);
  EXPECT_EQ(Twice<Tagged>(a), nullptr);

  EXPECT_EQ(Twice<Shape>(b), marked);
  EXPECT_EQ(Twice<Square>(b), nullptr);
  Tagged* tagged = Twice<Tagged>(b);
  // The cast moves the pointer to the Tagged part of the object, so a lookup that returned the
  // plain component address would fail here. ASSERT ends the test before a wrong pointer is used.
  ASSERT_EQ(tagged, static_cast<Tagged*>(marked));
  EXPECT_EQ(tagged->Tag(), 7);
  EXPECT_EQ(dynamic_cast<Marked*>(tagged)->payload, 11);

  EXPECT_EQ(Twice<Shape>(c), nullptr);
  EXPECT_EQ(Twice<Transform>(c), c->transform());
  EXPECT_EQ(Twice<Component>(c), c->transform()) << "the transform comes first";
}

TEST(ComponentLookup, ListsAndTreeSearchesSeeEveryMatch) {
  TestHost host;
  auto* root = GameObject::Create("root");
  auto* child = GameObject::Create("child", root->transform());
  Square* s1 = root->AddComponent<Square>();
  root->AddComponent<Other>();
  Marked* m1 = root->AddComponent<Marked>();
  Marked* m2 = child->AddComponent<Marked>();

  EXPECT_EQ(root->GetComponents<Shape>(), (std::vector<Shape*>{s1, m1}));
  EXPECT_EQ(root->GetComponentsInChildren<Tagged>(), (std::vector<Tagged*>{m1, m2}));
  // The child has no Square of its own, so the search climbs to root.
  EXPECT_EQ(child->GetComponentInParent<Square>(), s1);
  EXPECT_EQ(root->GetComponentInChildren<Marked>(), m1);

  // Only the component goes; root and s1 stay. The searches below must now pass root by and reach
  // m2 on the child.
  Object::DestroyImmediate(m1);
  EXPECT_EQ(root->GetComponentsInChildren<Tagged>(), (std::vector<Tagged*>{m2}));
  EXPECT_EQ(root->GetComponentInChildren<Marked>(), m2);
}

}  // namespace
