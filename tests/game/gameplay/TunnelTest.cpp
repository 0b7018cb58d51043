/*
 * Checks that a tunnel lets its ammo boxes out one at a time: the first shortly after the start,
 * each later one on a CHECK_BOX event that finds the exit clear. Each test builds a small level
 * from JSON and follows the boxes through their active state, their position and the counter text.
 * A box leaving the exit is imitated by switching off its collider and sending the event.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/content/Instantiate.h"
#include "engine/content/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/TestHost.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Text.h"
#include "game/app/GameComponents.h"
#include "game/core/Manager/EventManager.h"
#include "game/gameplay/AmmoBox.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/Tunnel.h"
#include "tests/support/FreshRunTest.h"

namespace {

using engine::Json;

constexpr float DT = 1.f / 60.f;
// The level and the tunnel stand at the origin, so this local position of the exit is also its
// world position, which AtExit compares with.
const engine::Vector3 EXIT{2.f, -1.f, 0.f};

// A level root with a tunnel at the origin holding `count` boxes (colliders on layer "AmmoBox")
// and its exit area at EXIT.
Json TunnelLevel(int count) {
  Json boxes = Json::array();
  Json refs = Json::array();
  for (int i = 0; i < count; ++i) {
    // One string serves as name, id and, with "@" in front, as reference. The order of refs is the
    // order in which the boxes come out.
    const std::string id = "box" + std::to_string(i);
    refs.push_back("@" + id);
    boxes.push_back(
        {{"name", id},
         {"id", id},
         {"layer", "AmmoBox"},
         {"components", {{{"type", "AmmoBox"}}, {{"type", "BoxCollider2D"}, {"fields", {{"size", {0.8, 0.8}}}}}}}});
  }
  return {{"name", "Level"},
          {"components", {{{"type", "LevelController"}}}},
          {"children",
           {{{"name", "Tunnel"},
             {"components",
              {{{"type", "Tunnel"},
                {"fields",
                 {{"_target", "@exit"},
                  {"_container", "@container"},
                  {"_textCount", "@count"},
                  {"_listBox", refs},
                  {"_direction", "RIGHT"}}}}}},
             {"children",
              {{{"name", "Container"}, {"id", "container"}, {"children", boxes}},
               {{"name", "Exit"},
                {"id", "exit"},
                {"transform", {{"position", {EXIT.x, EXIT.y, EXIT.z}}}},
                {"components", {{{"type", "BoxCollider2D"}, {"fields", {{"size", {1, 1}}, {"isTrigger", true}}}}}}},
               {{"name", "Count"},
                {"id", "count"},
                {"components", {{{"type", "RectTransform"}}, {{"type", "Text"}}}}}}}}}}};
}

class TunnelTest : public testsupport::FreshRunTest {
 protected:
  void SetUp() override {
    FreshRunTest::SetUp();
    RegisterAllComponents();
  }

  void Build(int count) {
    level_ = engine::Instantiate(*engine::Prefab::FromJson(TunnelLevel(count)));
    tunnel_ = level_->GetComponentInChildren<Tunnel>();
    ASSERT_NE(tunnel_, nullptr);
    // The tunnel drops a box from its own list on release, so the pointers are copied while the
    // list is still complete.
    for (const auto& box : tunnel_->ListBox()) boxes_.push_back(box.Get());
  }

  // The text shows how many boxes are still inside, not how many there were.
  std::string Count() const {
    return level_->transform()->Find("Tunnel/Count")->gameObject()->GetComponent<engine::Text>()->GetText();
  }
  static bool Out(const AmmoBox* box) { return box->gameObject()->ActiveSelf(); }
  static bool AtExit(const AmmoBox* box) { return (box->transform()->Position() - EXIT).Magnitude() < 1e-3f; }
  // What a dispatch does to the box that left: its collider goes off, then CHECK_BOX.
  static void Dispatch(AmmoBox* box) {
    // The collider must be off before the event goes out, because the tunnel examines the exit
    // while EmitEvent is still running. The tests accordingly expect the next box right after this
    // call, without a step in between.
    box->gameObject()->GetComponent<engine::BoxCollider2D>()->SetEnabled(false);
    EventManager::EmitEvent(EventManager::EVENT_TYPE::CHECK_BOX);
  }

  engine::TestHost host_;
  engine::GameObject* level_ = nullptr;
  Tunnel* tunnel_ = nullptr;
  std::vector<AmmoBox*> boxes_;
};

TEST_F(TunnelTest, TheFirstBoxComesOutShortlyAfterTheStart) {
  Build(2);
  EXPECT_FALSE(Out(boxes_[0]));
  EXPECT_FALSE(Out(boxes_[1]));
  EXPECT_FALSE(level_->transform()->Find("Tunnel/Exit")->gameObject()->ActiveSelf()) << "the exit area is only a shape";
  EXPECT_EQ(Count(), "2");

  // Four steps are about 0.067 s. The 0.1 s added below pass the release time but end before the
  // slide is over, so the box is out and not yet tappable.
  host_.Step(4, DT);
  EXPECT_FALSE(Out(boxes_[0])) << "not before 0.1 s";
  host_.Advance(0.1f, DT);
  EXPECT_TRUE(Out(boxes_[0]));
  EXPECT_FALSE(boxes_[0]->Interactable()) << "not tappable while it slides out";
  EXPECT_EQ(Count(), "1");
  // The released box has moved from the container to the level root.
  EXPECT_EQ(boxes_[0]->transform()->Parent(), level_->transform());

  host_.Advance(0.3f, DT);
  EXPECT_TRUE(AtExit(boxes_[0]));
  EXPECT_TRUE(boxes_[0]->Interactable());
}

TEST_F(TunnelTest, OneBoxAtATimeOnlyWhileTheExitIsClear) {
  Build(3);
  host_.Advance(0.5f, DT);
  ASSERT_TRUE(AtExit(boxes_[0]));

  // The event alone must release nothing while the collider of the first box still covers the
  // exit.
  EventManager::EmitEvent(EventManager::EVENT_TYPE::CHECK_BOX);  // another box left, this one still blocks
  host_.Advance(0.5f, DT);
  EXPECT_FALSE(Out(boxes_[1]));

  Dispatch(boxes_[0]);
  EXPECT_TRUE(Out(boxes_[1]));
  EXPECT_FALSE(Out(boxes_[2])) << "one release per check";
  // Gives the second box time to reach the exit before it is dispatched in turn.
  host_.Advance(0.5f, DT);
  Dispatch(boxes_[1]);
  EXPECT_TRUE(Out(boxes_[2]));
  EXPECT_EQ(Count(), "0");
  EXPECT_TRUE(tunnel_->ListBox().empty());

  host_.Advance(0.5f, DT);
  Dispatch(boxes_[2]);  // an empty tunnel does nothing more
  EXPECT_EQ(Count(), "0");
}

TEST_F(TunnelTest, TheSlideOutIgnoresThePause) {
  Build(2);
  host_.Advance(0.5f, DT);
  Dispatch(boxes_[0]);
  // The second box has just been released, so its whole slide falls within the pause and can
  // finish only in unscaled time.
  engine::Time::SetTimeScale(0.f);

  host_.Advance(0.3f, DT);
  EXPECT_TRUE(AtExit(boxes_[1]));
  // The time scale is static state, so it is put back and does not outlast the test.
  engine::Time::SetTimeScale(1.f);
}

}  // namespace
