/*
 * Checks the order in which Event calls its handlers and what happens when handlers come, go or
 * die, also in the middle of an emission. Plain listeners and keyed lambdas cover adding, removing
 * and nesting; Subscriber components cover owners that are destroyed while still attached. The
 * tests write into a shared list, so the expected vectors show both which handlers ran and in what
 * order.
 */
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/TestHost.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

struct Listener {
  std::vector<std::string>* out;
  std::string name;
  void On(int v) { out->push_back(name + std::to_string(v)); }
};

TEST(EventTest, AddTwiceRunsTwiceRemoveTakesTheLastOccurrence) {
  std::vector<std::string> out;
  Event<int> e;
  Listener a{&out, "a"}, b{&out, "b"};
  e.Add(&a, &Listener::On);
  e.Add(&b, &Listener::On);
  e.Add(&a, &Listener::On);
  e.Emit(1);
  EXPECT_EQ(out, (std::vector<std::string>{"a1", "b1", "a1"}));
  out.clear();
  // Of the handlers a, b, a the last one goes, leaving a, b. Taking the first instead would give
  // b2, a2.
  e.Remove(&a, &Listener::On);
  e.Emit(2);
  EXPECT_EQ(out, (std::vector<std::string>{"a2", "b2"}));
  e.Remove(&b, &Listener::On);
  e.Remove(&b, &Listener::On);  // not attached any more: no change
  EXPECT_EQ(e.Count(), 1u);
}

TEST(EventTest, EmissionUsesTheSnapshotTakenAtItsStart) {
  Event<> e;
  std::vector<int> order;
  // Lambdas cannot be compared with each other, so the keys are what Remove uses to find a
  // handler; here they differ only in their number.
  HandlerKey k1{nullptr, 1}, k2{nullptr, 2}, k3{nullptr, 3};
  e.Add(k1, [&] {
    order.push_back(1);
    e.Remove(k2);
    e.Add(k3, [&] { order.push_back(3); });
  });
  e.Add(k2, [&] { order.push_back(2); });
  e.Emit();
  // The first handler removed k2 and added k3 during this emission, yet 2 still ran and 3 did not.
  // Both changes count from the next Emit.
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  order.clear();
  e.Emit();
  EXPECT_EQ(order, (std::vector<int>{1, 3}));
}

TEST(EventTest, NestedEmissionCompletesFirst) {
  Event<int> e;
  std::vector<int> order;
  // Depth 0 logs 0 and emits again; the inner call logs 1 and -11 and returns, and only then does
  // the outer call log -10. The test for depth 0 ends the recursion.
  e.Add({nullptr, 1}, [&](int depth) {
    order.push_back(depth);
    if (depth == 0) e.Emit(1);
    order.push_back(-depth - 10);
  });
  e.Emit(0);
  EXPECT_EQ(order, (std::vector<int>{0, 1, -11, -10}));
}

struct Subscriber : Component {
  std::vector<std::string>* out = nullptr;
  Event<int>* event = nullptr;
  Object* victim = nullptr;  // destroyed by this handler, within the emission
  void On(int v) {
    out->push_back(gameObject()->Name() + std::to_string(v));
    if (victim) Object::DestroyImmediate(victim);
  }
};

// Creates a named object with an attached Subscriber. The output pointer has to be set before
// anything is emitted, since On writes through it unchecked.
Subscriber* Subscribe(const std::string& name, Event<int>& e, std::vector<std::string>& out) {
  auto* s = GameObject::Create(name)->AddComponent<Subscriber>();
  s->out = &out;
  s->event = &e;
  e.Add(s, &Subscriber::On);
  return s;
}

struct DeadSubscriberCase {
  const char* name;
  bool deferred;  // Destroy and the end of a frame, else DestroyImmediate
};

// Subscribers that are destroyed without removing their handlers: nothing may call into them,
// and the list forgets them.
TEST(EventTest, ADestroyedSubscriberIsSkippedAndDropped) {
  const DeadSubscriberCase cases[] = {{"destroyed at the end of the frame", true}, {"destroyed at once", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestHost host;
    std::vector<std::string> out;
    Event<int> e;
    Subscriber* a = Subscribe("a", e, out);
    Subscribe("b", e, out);
    if (c.deferred) {
      Object::Destroy(a->gameObject());
      // Destroy only schedules the removal; the object goes when this frame ends.
      host.Step();
    } else {
      Object::DestroyImmediate(a->gameObject());
    }
    // A new object may take the freed slot; the stale handler must not reach it.
    Subscribe("c", e, out);

    e.Emit(1);
    EXPECT_EQ(out, (std::vector<std::string>{"b1", "c1"}));
    // Three handlers were added. A count of 2 shows that the dead one left the list and was not
    // merely skipped.
    EXPECT_EQ(e.Count(), 2u);
  }
}

TEST(EventTest, ASubscriberDestroyedDuringAnEmissionIsNotCalledByIt) {
  TestHost host;
  std::vector<std::string> out;
  Event<int> e;
  Subscriber* first = Subscribe("a", e, out);
  Subscriber* second = Subscribe("b", e, out);
  first->victim = second->gameObject();
  e.Emit(1);
  // b was attached when the emission began, but a dead owner is skipped at once, whereas a handler
  // taken off by Remove still runs in the current emission.
  EXPECT_EQ(out, (std::vector<std::string>{"a1"}));
  EXPECT_EQ(e.Count(), 1u);
}

TEST(EventTest, RemovalOfAnObjectHandlerStillWorks) {
  TestHost host;
  std::vector<std::string> out;
  Event<int> e;
  Subscriber* a = Subscribe("a", e, out);
  e.Add(a, &Subscriber::On);
  e.Remove(a, &Subscriber::On);
  e.Emit(1);
  // The handler was attached twice and removed once, so one call is left.
  EXPECT_EQ(out, (std::vector<std::string>{"a1"}));
  e.Remove(a, &Subscriber::On);
  EXPECT_TRUE(e.Empty());
}

}  // namespace
