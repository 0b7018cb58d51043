/*
 * Tests the conveyor belt alone, then whole levels that contain belts, tunnels and ice. The first
 * half builds a small level from JSON, instantiates it, steps the test host at 60 frames a second
 * and reads box positions back in world space. The second half loads numbered levels through the
 * game controller while a bot presses boxes by pointer input. Game events fill the fixture's
 * outcome and actor counts, which are then compared with the expected row for that level. Event
 * handlers must be added before a level loads, and a level must be built before its boxes are
 * read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/TestHost.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/AuthoredCalls.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIComponents.h"
#include "game/app/GameComponents.h"
#include "game/core/DataAssets/BoxColorSO.h"
#include "game/core/Manager/EventManager.h"
#include "game/core/UserData.h"
#include "game/gameplay/AmmoBox.h"
#include "game/gameplay/BuffDragon/FireFasterBuff.h"
#include "game/gameplay/BuffDragon/PushBackBuff.h"
#include "game/gameplay/BuffDragon/SlowBuff.h"
#include "game/gameplay/ConveyorBelt.h"
#include "game/gameplay/FreezeBox.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/Tunnel.h"
#include "tests/support/FreshRunTest.h"
#include "tests/support/GameplayFixture.h"

namespace {

using engine::Json;

// The level root and the belt have no transform of their own, so these are world x values too and
// can be compared directly with X(). Travel runs towards smaller x.
constexpr float FRONT_X = -3.f;
constexpr float BACK_X = 1.f;
constexpr float DT = 1.f / 60.f;

// Placement of the boxes' parent. The rotation is in degrees about z and the scale is the same on
// every axis, so a box's local x only equals its world x for the plain placement.
struct Container {
  engine::Vector3 position;
  float rotationZ;
  float scale;
};

// A level root holding a belt from x 1 (back) to x -3 (front) on the row y 1, its boxes at the
// given local x in the container, in queue order.
Json BeltLevel(const std::vector<float>& boxXs, Container container = {{0.f, 1.f, 0.f}, 0.f, 1.f}) {
  // The two arrays are filled in the same order, so the belt's queue and the container's children
  // start out in agreement. Each reference is the box's id with an @ in front.
  Json boxes = Json::array();
  Json refs = Json::array();
  for (std::size_t i = 0; i < boxXs.size(); ++i) {
    const std::string id = "box" + std::to_string(i);
    refs.push_back("@" + id);
    boxes.push_back({{"name", id},
                     {"id", id},
                     {"transform", {{"position", {boxXs[i], 0, 0}}}},
                     {"components", {{{"type", "AmmoBox"}}}}});
  }
  const float s = container.scale;
  return {
      {"name", "Level"},
      {"components", {{{"type", "LevelController"}}}},
      {"children",
       {{{"name", "Belt"},
         {"components",
          {{{"type", "ConveyorBelt"},
            {"fields",
             {{"_node", {"@front", "@back"}},
              {"_container", "@container"},
              {"_textCount", "@count"},
              {"_listBox", refs}}}}}},
         {"children",
          {{{"name", "Front"}, {"id", "front"}, {"transform", {{"position", {FRONT_X, 1, 0}}}}},
           {{"name", "Back"}, {"id", "back"}, {"transform", {{"position", {BACK_X, 1, 0}}}}},
           {{"name", "Container"},
            {"id", "container"},
            {"transform",
             {{"position", {container.position.x, container.position.y, container.position.z}},
              {"rotation", {0, 0, container.rotationZ}},
              {"scale", {s, s, s}}}},
            {"children", boxes}},
           {{"name", "Count"}, {"id", "count"}, {"components", {{{"type", "RectTransform"}}, {{"type", "Text"}}}}}}}},
        {{"name", "Other"}}}}};
}

// Keeps raw pointers into the built level. They hold only while that level exists, so a test that
// destroys it must also empty boxes_.
class ConveyorBeltTest : public testsupport::FreshRunTest {
 protected:
  void SetUp() override {
    FreshRunTest::SetUp();
    // The JSON names its components by type, so the types have to be registered before Build
    // instantiates a level.
    RegisterAllComponents();
  }

  void Build(const Json& level) {
    auto prefab = engine::Prefab::FromJson(level);
    ASSERT_NE(prefab, nullptr);
    level_ = engine::Instantiate(*prefab);
    belt_ = level_->GetComponentInChildren<ConveyorBelt>();
    ASSERT_NE(belt_, nullptr);
    // The queue order is copied once and appended. boxes_[i] therefore still names the same box
    // after it wraps or leaves the belt, and a second Build needs an empty vector first.
    for (const auto& box : belt_->ListBox()) boxes_.push_back(box.Get());
  }

  static float X(const AmmoBox* box) { return box->transform()->Position().x; }
  std::string Count() const {
    return level_->transform()->Find("Belt/Count")->gameObject()->GetComponent<engine::Text>()->GetText();
  }

  engine::TestHost host_;
  engine::GameObject* level_ = nullptr;
  ConveyorBelt* belt_ = nullptr;
  std::vector<AmmoBox*> boxes_;
};

TEST_F(ConveyorBeltTest, BoxesTravelToTheFrontAtBeltSpeed) {
  Build(BeltLevel({-1.f, 0.f}));
  EXPECT_TRUE(belt_->IsMoving()) << "a belt starts when created";
  EXPECT_EQ(Count(), "2");

  host_.Advance(1.f, DT);
  // One second of travel equals SPEED in units, and the tolerance absorbs the frame stepping.
  EXPECT_NEAR(X(boxes_[0]), -1.f - ConveyorBelt::SPEED, 0.03f);
  EXPECT_NEAR(X(boxes_[1]), -ConveyorBelt::SPEED, 0.03f);
  EXPECT_FLOAT_EQ(boxes_[0]->transform()->Position().y, 1.f) << "only x moves";
}

TEST_F(ConveyorBeltTest, ALongQueueWrapsBoxesEvenlyBehindTheLastOne) {
  std::vector<float> xs;
  // The eight boxes start at -2.9, -2.15 and so on up to 2.35. The first is 0.1 from the front,
  // and the last starts 1.35 behind the back point.
  for (int i = 0; i < 8; ++i) xs.push_back(-2.9f + 0.75f * static_cast<float>(i));  // reaches past the back point
  Build(BeltLevel(xs));

  host_.Advance(6.f, DT);
  engine::Transform* container = level_->transform()->Find("Belt/Container");
  ASSERT_EQ(container->ChildCount(), 8);
  for (int i = 1; i < 8; ++i) {
    // Neighbours are taken by child order, not from boxes_. A box that wraps has to become the
    // last child, otherwise the gap at the wrap would come out negative.
    const float gap = container->GetChild(i)->Position().x - container->GetChild(i - 1)->Position().x;
    EXPECT_NEAR(gap, ConveyorBelt::BOX_SPACING, 0.03f) << "between queue places " << i - 1 << " and " << i;
  }
  for (AmmoBox* box : boxes_) EXPECT_GE(X(box), FRONT_X - 0.02f);
}

TEST_F(ConveyorBeltTest, ASingleBoxReentersAtTheBackPointInAnyContainer) {
  const Container containers[] = {
      {{0.f, 1.f, 0.f}, 0.f, 1.f},    // at the origin's row
      {{5.f, 1.f, 0.f}, 0.f, 1.f},    // moved along the belt
      {{0.5f, 1.f, 0.f}, 0.f, 2.f},   // scaled
      {{0.f, 1.f, 0.f}, 180.f, 1.f},  // turned round
  };
  for (const Container& container : containers) {
    // One unit behind the front, whatever the container's placement.
    const float local =
        (FRONT_X + 1.f - container.position.x) / container.scale * (container.rotationZ == 180.f ? -1.f : 1.f);
    // Undoing the placement gives local x -2, -7, -1.25 and 2 for the four containers. For the
    // scaled one that is (-2 - 0.5) / 2 = -1.25. Each box must then stand at world x -2, which is
    // checked before anything moves.
    Build(BeltLevel({local}, container));
    ASSERT_NEAR(X(boxes_[0]), FRONT_X + 1.f, 1e-4f);

    // The jump from front to back happens between two frames, so the extremes are sampled after
    // every step. The lowest value shows where the box left and the highest where it came back in.
    float lowest = X(boxes_[0]);
    float highest = lowest;
    for (float t = 0.f; t < 2.5f; t += DT) {
      host_.Step(1, DT);
      lowest = std::min(lowest, X(boxes_[0]));
      highest = std::max(highest, X(boxes_[0]));
    }
    EXPECT_NEAR(lowest, FRONT_X, 0.02f) << "container x " << container.position.x;
    EXPECT_NEAR(highest, BACK_X, 0.02f) << "container x " << container.position.x << ", scale " << container.scale
                                        << ", turned " << container.rotationZ;
    EXPECT_NEAR(boxes_[0]->transform()->Position().y, 1.f, 1e-4f);

    // The old level goes at once so that it is not still in the scene when the next one is built.
    // The stored pointers die with it, and Build would append behind them.
    engine::Object::DestroyImmediate(level_);
    boxes_.clear();
  }
}

TEST_F(ConveyorBeltTest, StopHoldsEveryBoxAndStartResumes) {
  Build(BeltLevel({-1.f, 0.f}));
  host_.Advance(0.5f, DT);
  belt_->StopMove();
  // This box starts 3 units behind the front, which is far enough not to wrap during the test. A
  // wrap would raise x and break the final comparison.
  const float held = X(boxes_[1]);

  host_.Advance(1.f, DT);
  EXPECT_FALSE(belt_->IsMoving());
  EXPECT_FLOAT_EQ(X(boxes_[1]), held);
  belt_->StartMove();
  host_.Advance(0.5f, DT);
  EXPECT_LT(X(boxes_[1]), held - 0.2f);
}

TEST_F(ConveyorBeltTest, ADepartureRestartsTheBeltHalfASecondAfterTheLastOne) {
  Build(BeltLevel({-1.f, 0.f, 1.f}));
  AmmoBox* leaving = boxes_[0];
  // Changing parents must not shift the box on screen, so its world position is compared both
  // right after the departure and again at the end.
  const engine::Vector3 where = leaving->transform()->Position();

  belt_->MoveBoxOut(leaving);
  EXPECT_FALSE(belt_->IsMoving());
  EXPECT_EQ(belt_->ListBox().size(), 2u);
  EXPECT_EQ(Count(), "2");
  EXPECT_EQ(leaving->transform()->Parent(), level_->transform()) << "the box leaves for the level's root";
  EXPECT_EQ(leaving->transform()->Position(), where);

  // The restart is due 0.5 s after a departure. The second one comes at 0.3 s and moves it from
  // 0.5 s to 0.8 s, so the belt still stands at 0.7 s and runs at 0.85 s.
  host_.Advance(0.3f, DT);
  belt_->MoveBoxOut(boxes_[1]);  // a second departure within the delay starts the wait again
  EXPECT_EQ(Count(), "1");
  host_.Advance(0.4f, DT);
  EXPECT_FALSE(belt_->IsMoving());
  host_.Advance(0.15f, DT);
  EXPECT_TRUE(belt_->IsMoving());
  const float x = X(boxes_[2]);
  host_.Advance(0.5f, DT);
  EXPECT_LT(X(boxes_[2]), x - 0.2f) << "only the boxes still on the belt move";
  EXPECT_EQ(leaving->transform()->Position(), where);
}

}  // namespace

// The shipped levels that bring in belts, tunnels, ice and items, played by presses on the
// screen: only what a finger can reach is tapped (frozen boxes and boxes still in a tunnel are not).
namespace board_levels {

// Picks from the live scene on each call. It waits 0.3 s after one pick before making another, and
// 1.5 s before picking the same box again.
class PressBot {
 public:
  // The box to press now, or null: the reachable box whose colour the dragons need most.
  AmmoBox* Pick(const LevelController& level) {
    const float now = engine::Time::GetTime();
    if (now < nextTap_) return nullptr;
    // Open demand per colour: active nodes no bullet has claimed, less the queue space of slots
    // already holding a box of that colour. Ten such nodes and a slot with space for six leave a
    // need of 4. The value can fall below zero.
    std::map<int, int> need;
    for (DragonNode* node : engine::FindObjectsOfType<DragonNode>())
      if (node->gameObject()->ActiveInHierarchy() && !node->IsMarked()) ++need[node->ColorId()];
    for (const auto& ref : level.CannonSlots())
      if (const CannonSlot* slot = ref.Get(); slot && slot->AmmoBox())
        need[slot->ColorId()] -= slot->TargetQueueSpace();
    AmmoBox* best = nullptr;
    // Starting at zero with a strict comparison means a colour with no open need is not pressed.
    // On a tie the box found first stays.
    int bestNeed = 0;
    for (AmmoBox* box : engine::FindObjectsOfType<AmmoBox>()) {
      if (!Reachable(*box)) continue;
      if (auto it = triedAt_.find(box); it != triedAt_.end() && now - it->second < 1.5f) continue;
      // A box without colour data is looked up under -1. A key missing from the map reads as zero,
      // which is too low to be picked.
      const int n = need[box->ColorData() ? box->ColorData()->Index() : -1];
      if (n > bestNeed) {
        best = box;
        bestNeed = n;
      }
    }
    // The times change only when a box was found, so a search that finds nothing is repeated on
    // the next call without a wait.
    if (best) {
      triedAt_[best] = now;
      nextTap_ = now + 0.3f;
    }
    return best;
  }

 private:
  static bool Reachable(const AmmoBox& box) {
    if (!box.gameObject()->ActiveInHierarchy() || !box.Interactable()) return false;
    // One enabled collider is enough, as a press needs something to land on. A box whose colliders
    // are all off is skipped even while it is active and interactable.
    for (auto* collider : box.gameObject()->GetComponentsInChildren<engine::BoxCollider2D>())
      if (collider->Enabled()) return true;
    return false;
  }

  float nextTap_ = 0.f;
  // Time of the last pick for each box. The pointer serves only as a key and is not followed, so a
  // box that has since gone does no harm here.
  std::map<AmmoBox*, float> triedAt_;
};

// Filled by the event handlers while a level plays. The two item fields count how often the item
// was switched on.
struct Outcome {
  bool won = false;
  bool lost = false;
  float seconds = 0.f;
  int fireFaster = 0;
  int slow = 0;
};

struct BoardLevel {
  int level;
  std::size_t belts, tunnels, ice;  // of each kind in the template
  bool fireFaster, slow;            // items of the remote table that get shot
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of BoardLevel.
void PrintTo(const BoardLevel& level, std::ostream* os) { *os << "Level_" << level.level; }

class BoardLevelsTest : public gameplay_test::GameplayTest, public ::testing::WithParamInterface<BoardLevel> {
 protected:
  void SetUp() override {
    GameplayTest::SetUp();
    UserData::SetTutorialStep(2);
    // Presses land in the world camera's space, as the player wires them.
    engine::PhysicsWorld::Get().SetScreenToWorld([](engine::Vector2 screen) {
      const engine::Vector3 world = engine::Camera::Main()->ScreenToWorldPoint({screen.x, screen.y, 0.f});
      return engine::Vector2{world.x, world.y};
    });
    EventManager::OnWinLose.Add({this, 1}, [this](bool win) { (win ? outcome_.won : outcome_.lost) = true; });
    // Adding the bool counts 1 for a switch on and 0 for a switch off.
    EventManager::OnUpdateItemFiredFaster.Add({this, 2}, [this](bool on) { outcome_.fireFaster += on; });
    EventManager::OnUpdateItemSlow.Add({this, 3}, [this](bool on) { outcome_.slow += on; });
    EventManager::OnLevelStart.Add({this, 4}, [this] {
      // Counted at level start because the ice has to be gone by the end, when a count would no
      // longer match the template.
      belts_ = Belts().size();
      tunnels_ = Tunnels().size();
      ice_ = Ice().size();
    });
  }

  // Loads the level and presses boxes until it is won or lost.
  void Play(int levelNumber) {
    // A fixed seed per level, 42 for level 6, makes a run repeatable. It is set before the world
    // is built so that draws made during the build are covered too.
    engine::Random::InitState(static_cast<std::uint32_t>(levelNumber) * 7u);
    BuildWorld();
    engine::GameObject::Create("DataRemoteUser")->AddComponent<DataRemoteUser>();
    UserData::SetCurrentLevel(levelNumber);
    GameController* gameController = SpawnController();
    ASSERT_NE(gameController, nullptr);
    ASSERT_TRUE(StepUntil([gameController] { return gameController->Level() != nullptr; }));
    PressBot bot;
    const float start = engine::Time::GetTime();
    // The limit is game time. If it runs out, neither flag is set and the test fails on the win
    // check.
    while (!outcome_.won && !outcome_.lost && engine::Time::GetTime() - start < 400.f) {
      LevelController* level = gameController->Level();
      // Pick comes last in the condition because it starts the bot's waiting times. Asking while
      // presses are off or no slot is empty would spend a pick on nothing.
      AmmoBox* box =
          level && gameController->EnableInteractBox() && gameController->GetEmptySlot() ? bot.Pick(*level) : nullptr;
      if (box) {
        const engine::Vector3 screen = engine::Camera::Main()->WorldToScreenPoint(box->transform()->Position());
        // A press is one frame down and one frame up. The release has to reach a step of its own,
        // done at the end of the loop, before the next press can count as a new one.
        engine::Input::SetPointer({screen.x, screen.y}, true);
        host.Step();
        engine::Input::SetPointer({screen.x, screen.y}, false);
      }
      host.Step();
    }
    outcome_.seconds = engine::Time::GetTime() - start;
  }

  static std::vector<ConveyorBelt*> Belts() { return engine::FindObjectsOfType<ConveyorBelt>(); }
  static std::vector<Tunnel*> Tunnels() { return engine::FindObjectsOfType<Tunnel>(); }
  static std::vector<FreezeBox*> Ice() { return engine::FindObjectsOfType<FreezeBox>(); }

  Outcome outcome_;
  std::size_t belts_ = 0, tunnels_ = 0, ice_ = 0;
};

TEST_P(BoardLevelsTest, IsWonByPressesUsingItsActors) {
  const BoardLevel& c = GetParam();
  Play(c.level);

  EXPECT_TRUE(outcome_.won) << "lost " << outcome_.lost << " after " << outcome_.seconds << " s";
  EXPECT_EQ(belts_, c.belts);
  EXPECT_EQ(tunnels_, c.tunnels);
  EXPECT_EQ(ice_, c.ice);
  for (ConveyorBelt* belt : Belts()) EXPECT_TRUE(belt->ListBox().empty()) << "every belt box was sent";
  for (Tunnel* tunnel : Tunnels()) EXPECT_TRUE(tunnel->ListBox().empty()) << "every tunnel box came out";
  // Ice may still be breaking when the win is announced, so it gets six more seconds before the
  // check.
  host.Advance(6.f);
  EXPECT_TRUE(Ice().empty()) << "all ice broke";
  // Only whether the item was switched on matters, as the count depends on how the level was
  // played.
  EXPECT_EQ(outcome_.fireFaster > 0, c.fireFaster);
  EXPECT_EQ(outcome_.slow > 0, c.slow);
}

// Each row gives the level, its belts, tunnels and ice boxes, then whether the fire-faster and
// slow items get shot. Level 9 has one belt, no tunnel, one ice box and both items.
INSTANTIATE_TEST_SUITE_P(NewActors, BoardLevelsTest,
                         ::testing::Values(BoardLevel{6, 1, 0, 0, false, false}, BoardLevel{7, 0, 1, 0, true, false},
                                           BoardLevel{8, 0, 0, 2, false, false}, BoardLevel{9, 1, 0, 1, true, true},
                                           BoardLevel{10, 1, 1, 2, false, false}),
                         [](const ::testing::TestParamInfo<BoardLevel>& paramInfo) {
                           // Test names may hold only letters, digits and underscores and must be
                           // unique, so no two rows can share a level number.
                           return "Level_" + std::to_string(paramInfo.param.level);
                         });

}  // namespace board_levels
