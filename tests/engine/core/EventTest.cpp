#include "engine/core/Event.h"

#include <gtest/gtest.h>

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
  HandlerKey k1{nullptr, 1}, k2{nullptr, 2}, k3{nullptr, 3};
  e.Add(k1, [&] {
    order.push_back(1);
    e.Remove(k2);
    e.Add(k3, [&] { order.push_back(3); });
  });
  e.Add(k2, [&] { order.push_back(2); });
  e.Emit();
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  order.clear();
  e.Emit();
  EXPECT_EQ(order, (std::vector<int>{1, 3}));
}

TEST(EventTest, NestedEmissionCompletesFirst) {
  Event<int> e;
  std::vector<int> order;
  e.Add({nullptr, 1}, [&](int depth) {
    order.push_back(depth);
    if (depth == 0) e.Emit(1);
    order.push_back(-depth - 10);
  });
  e.Emit(0);
  EXPECT_EQ(order, (std::vector<int>{0, 1, -11, -10}));
}

}  // namespace
