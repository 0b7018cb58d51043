/*
 * Checks when trigger enter and exit reports are sent, to whom and in what order. TriggerProbe
 * components turn the reports into short strings in the fixture's events list, and a test compares
 * that list after a step or a change. Enter reports, and exits caused by movement or resizing,
 * come from the host's step. An exit caused by disabling a collider or deactivating its object
 * comes at once, inside the call. The later tests use handlers that change the world while a
 * report is being delivered.
 */
#include "tests/engine/physics/PhysicsTestUtil.h"

#include "engine/core/TestHost.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using namespace physics_test;

namespace {

std::vector<std::string>* g_events = nullptr;

// Records trigger reports as "<receiver> enter|exit <other>".
class TriggerProbe : public Component {
 public:
  void OnTriggerEnter2D(Collider2D* other) override { Record("enter", other); }
  void OnTriggerExit2D(Collider2D* other) override { Record("exit", other); }

 private:
  void Record(const char* what, Collider2D* other) {
    if (g_events) g_events->push_back(gameObject()->Name() + " " + what + " " + other->gameObject()->Name());
  }
};

using Events = std::vector<std::string>;

class TriggerTest : public ::testing::Test {
 protected:
  void SetUp() override { g_events = &events; }
  // events is declared after host and so is destroyed before it. Clearing the pointer here stops a
  // report sent during host's destruction from writing to a dead vector.
  void TearDown() override { g_events = nullptr; }

  BoxCollider2D* Zone(Vector2 position = {0, 0}, Vector2 size = {4, 4}) {
    auto* zone = MakeBox("zone", position, size);
    zone->SetIsTrigger(true);
    zone->gameObject()->AddComponent<TriggerProbe>();
    return zone;
  }
  CircleCollider2D* Node(const std::string& name, Vector2 position) {
    auto* node = MakeCircle(name, position, 0.25f);
    node->gameObject()->AddComponent<TriggerProbe>();
    return node;
  }
  // Hands over the reports so far and leaves the list empty, so the next check sees just what came
  // after this one.
  Events Take() {
    Events out;
    out.swap(events);
    return out;
  }

  TestHost host;
  Events events;
};

TEST_F(TriggerTest, EnterAndExitFollowMovementAfterTheStep) {
  Zone();
  auto* node = Node("node", {10, 0});
  host.Step();
  EXPECT_TRUE(Take().empty());

  node->transform()->SetPosition(Vector3{1, 0, 0});
  EXPECT_TRUE(events.empty()) << "reported by the step, not by the move";
  host.Step();
  EXPECT_EQ(Take(), (Events{"zone enter node", "node enter zone"}));
  host.Step(3);
  EXPECT_TRUE(Take().empty()) << "staying inside reports nothing";

  node->transform()->SetPosition(Vector3{-10, 0, 0});
  host.Step();
  EXPECT_EQ(Take(), (Events{"zone exit node", "node exit zone"}));
}

TEST_F(TriggerTest, ResizingTheTriggerChangesWhatIsInside) {
  auto* zone = Zone({0, 0}, {1, 1});
  Node("node", {2, 0});
  host.Step();
  EXPECT_TRUE(Take().empty());
  // The node covers x from 1.75 to 2.25. The zone's edge moves from 0.5 to 3 and takes it in, then
  // the offset moves the zone to 7 and beyond.
  zone->SetSize({6, 1});
  host.Step();
  EXPECT_EQ(Take(), (Events{"zone enter node", "node enter zone"}));
  zone->SetOffset({10, 0});
  host.Step();
  EXPECT_EQ(Take(), (Events{"zone exit node", "node exit zone"}));
}

TEST_F(TriggerTest, DisableReportsExitAtOnceAndReEnableEntersAtTheNextStep) {
  auto* zone = Zone();
  Node("a", {0.5f, 0});
  Node("b", {-0.5f, 0});
  host.Step();
  Take();

  zone->SetEnabled(false);
  // The side that stays hears of the exit before the collider that is leaving, pair by pair. On
  // entering, below, the zone comes first.
  EXPECT_EQ(Take(), (Events{"a exit zone", "zone exit a", "b exit zone", "zone exit b"}));
  host.Step();
  EXPECT_TRUE(Take().empty());

  zone->SetEnabled(true);
  EXPECT_TRUE(events.empty()) << "enter waits for the step";
  host.Step();
  EXPECT_EQ(Take(), (Events{"zone enter a", "a enter zone", "zone enter b", "b enter zone"}));
}

TEST_F(TriggerTest, DeactivatingOrDestroyingTheOtherSideReportsExitAtOnce) {
  Zone();
  auto* a = Node("a", {0.5f, 0});
  auto* b = Node("b", {-0.5f, 0});
  host.Step();
  Take();

  a->gameObject()->SetActive(false);
  EXPECT_EQ(Take(), (Events{"zone exit a", "a exit zone"})) << "its own components hear it too";

  Object::Destroy(b->gameObject());
  host.Step();
  // a left earlier and its exit has been reported, so the zone has b alone to lose here.
  EXPECT_EQ(Take(), (Events{"zone exit b"})) << "components being destroyed are not told";

  a->gameObject()->SetActive(true);
  host.Step();
  EXPECT_EQ(Take(), (Events{"zone enter a", "a enter zone"}));
}

TEST_F(TriggerTest, DestroyingTheColliderComponentAloneTellsItsObject) {
  Zone();
  auto* a = Node("a", {0.5f, 0});
  host.Step();
  Take();
  // Only the collider goes. The probe lives on with the object and can still be told, unlike when
  // the whole object is destroyed.
  Object::Destroy(a);
  host.Step();
  EXPECT_EQ(Take(), (Events{"zone exit a", "a exit zone"}));
}

TEST_F(TriggerTest, NoStepWhileTimeIsStopped) {
  Zone();
  auto* node = Node("node", {10, 0});
  host.Step();
  Time::SetTimeScale(0.f);
  node->transform()->SetPosition(Vector3{0, 0, 0});
  // With a time scale of 0 these steps run no trigger check, so the node's arrival stays
  // unreported until time runs again.
  host.Step(5);
  EXPECT_TRUE(Take().empty());
  Time::SetTimeScale(1.f);
  host.Step();
  EXPECT_EQ(Take(), (Events{"zone enter node", "node enter zone"}));
}

TEST_F(TriggerTest, NonTriggerPairsAndCollidersOfOneObjectReportNothing) {
  // These two overlap, but neither is a trigger. The box and circle below overlap too, with a
  // trigger among them, but share one object.
  Node("a", {0, 0});
  Node("b", {0.1f, 0});
  auto* both = MakeBox("both", {5, 0}, {1, 1});
  both->SetIsTrigger(true);
  both->gameObject()->AddComponent<CircleCollider2D>();
  both->gameObject()->AddComponent<TriggerProbe>();
  host.Step();
  EXPECT_TRUE(Take().empty());
}

TEST_F(TriggerTest, OrderFollowsCreationWhateverTheRegistrationOrder) {
  auto* zone = Zone();
  auto* a = Node("a", {10, 0});
  auto* b = Node("b", {10, 0});
  auto* c = Node("c", {10, 0});
  // Re-register in reverse so the table order differs from creation order.
  for (Collider2D* n : {static_cast<Collider2D*>(c), static_cast<Collider2D*>(b), static_cast<Collider2D*>(a)}) {
    n->SetEnabled(false);
    n->SetEnabled(true);
  }
  zone->SetEnabled(false);
  zone->SetEnabled(true);
  // The moves come in yet another order, so the expected a, b, c cannot be an echo of the moves or
  // of the registrations.
  for (Collider2D* n : {static_cast<Collider2D*>(c), static_cast<Collider2D*>(a), static_cast<Collider2D*>(b)})
    n->transform()->SetPosition(Vector3{0, 0, 0});
  host.Step();
  EXPECT_EQ(Take(),
            (Events{"zone enter a", "a enter zone", "zone enter b", "b enter zone", "zone enter c", "c enter zone"}));
}

// Disables the zone from inside its first enter report.
class DisableOnEnter : public Component {
 public:
  void OnTriggerEnter2D(Collider2D*) override {
    if (auto* c = gameObject()->GetComponent<BoxCollider2D>()) c->SetEnabled(false);
  }
};

TEST_F(TriggerTest, ColliderDisabledDuringEnterReportsTheExitsOfSidesThatHeard) {
  auto* zone = MakeBox("zone", {0, 0}, {4, 4});
  zone->SetIsTrigger(true);
  // Added before the probe so that it runs first and the zone is already disabled when the probe's
  // turn comes.
  zone->gameObject()->AddComponent<DisableOnEnter>();
  zone->gameObject()->AddComponent<TriggerProbe>();
  Node("a", {0.5f, 0});
  Node("b", {-0.5f, 0});
  host.Step();
  // The handler ended the pair before the zone's probe heard the enter, so the probe hears only the
  // exit; a never heard the enter, so it hears nothing; b's pair ended before it began.
  EXPECT_EQ(Take(), (Events{"zone exit a"}));
  // A pair cut short during its own enter must not linger in the world's table.
  EXPECT_EQ(PhysicsWorld::Get().TriggerPairCount(), 0u);
}

// A trigger handler that destroys the other side at once.
class DestroyOther : public Component {
 public:
  void OnTriggerEnter2D(Collider2D* other) override { Object::DestroyImmediate(other->gameObject()); }
};

TEST_F(TriggerTest, HandlerDestroyingTheOtherSideIsSafe) {
  auto* zone = Zone();
  zone->gameObject()->AddComponent<DestroyOther>();
  // Ref turns false when its object is destroyed, which a plain pointer could not show.
  Ref<CircleCollider2D> a = Node("a", {0.5f, 0});
  host.Step();
  EXPECT_FALSE(a);
  // The zone's probe was added before DestroyOther and so hears the enter. a is gone before its
  // own turn, which leaves the zone as the one to hear the exit.
  EXPECT_EQ(Take(), (Events{"zone enter a", "zone exit a"}));
  host.Step();
  EXPECT_TRUE(Take().empty());
}

}  // namespace
