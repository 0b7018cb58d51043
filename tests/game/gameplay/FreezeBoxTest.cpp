/*
 * Builds a board with one AmmoBox and the FreezeBox that covers it, then counts the ice down by
 * sending CHECK_BOX events. The box and the ice refer to each other: while the ice holds, the
 * box's collider and arrow are off, and when it breaks the box gets both back. The tests read the
 * outcome from the scene objects, such as the collider, count text, sprites and particles. A
 * separate test turns the ice through the eight directions.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "engine/anim/ParticleSystem.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/TestHost.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/app/GameComponents.h"
#include "game/core/Configs/Gameplay.h"
#include "game/core/Manager/EventManager.h"
#include "game/gameplay/AmmoBox.h"
#include "game/gameplay/FreezeBox.h"
#include "tests/support/FreshRunTest.h"

namespace {

using engine::Json;
using DIRECTION = Configs::DIRECTION;

// The id is what "@id" strings in component fields refer to, so it has to match the names used in
// the tree below.
Json Sprite(const char* name, const char* id) {
  return {{"name", name}, {"id", id}, {"components", {{{"type", "SpriteRenderer"}}}}};
}

// A box frozen by ice of `turnCount` dispatches, both linked as a template links them.
Json FrozenBox(int turnCount) {
  // Order matters in "_boxSprite": diagonal, horizontal and vertical are picked by index 0, 1 and
  // 2. The break effect has playOnAwake off, so finding it playing later proves that the breaking
  // started it. The double braces around a lone component make nlohmann build an array holding one
  // object.
  return {{"name", "Board"},
          {"children",
           {{{"name", "Box"},
             {"id", "box"},
             {"components",
              {{{"type", "AmmoBox"},
                {"fields", {{"_collider", "@boxCollider"}, {"_arrow", "@arrow"}, {"_freezeBox", "@ice"}}}}}},
             {"children",
              {{{"name", "Arrow"}, {"id", "arrow"}},
               {{"name", "Collider"},
                {"id", "boxCollider"},
                {"layer", "AmmoBox"},
                {"components", {{{"type", "BoxCollider2D"}}}}}}}},
            {{"name", "Ice"},
             {"id", "ice"},
             {"components",
              {{{"type", "FreezeBox"},
                {"fields",
                 {{"_turnCount", turnCount},
                  {"_textCount", "@count"},
                  {"_model", "@model"},
                  {"_collider", "@iceCollider"},
                  {"_boxSprite", {"@diagonal", "@horizontal", "@vertical"}},
                  {"_shadows", "@shadow"},
                  {"_breakEffect", "@break"},
                  {"_ammoBox", "@box"}}}}}},
             {"children",
              {{{"name", "Model"}, {"id", "model"}},
               {{"name", "Collider"}, {"id", "iceCollider"}},
               Sprite("Diagonal", "diagonal"),
               Sprite("Horizontal", "horizontal"),
               Sprite("Vertical", "vertical"),
               Sprite("Shadow", "shadow"),
               {{"name", "Break"},
                {"id", "break"},
                {"components", {{{"type", "ParticleSystem"}, {"fields", {{"playOnAwake", false}}}}}}},
               {{"name", "Count"},
                {"id", "count"},
                {"components", {{{"type", "RectTransform"}}, {{"type", "Text"}}}}}}}}}}};
}

class FreezeBoxTest : public testsupport::FreshRunTest {
 protected:
  void SetUp() override {
    FreshRunTest::SetUp();
    // The tree names its components by type string, so they must be registered before Build
    // instantiates it.
    RegisterAllComponents();
  }

  // Can be called more than once in a test, as long as the previous board is destroyed first; the
  // three pointers then refer to the newest board.
  void Build(int turnCount) {
    board_ = engine::Instantiate(*engine::Prefab::FromJson(FrozenBox(turnCount)));
    box_ = board_->GetComponentInChildren<AmmoBox>();
    ice_ = board_->GetComponentInChildren<FreezeBox>();
    ASSERT_TRUE(box_ && ice_);
  }
  // The path is relative to the board and must exist, because the result of Find is used without a
  // check.
  engine::GameObject* Part(const std::string& path) const { return board_->transform()->Find(path)->gameObject(); }
  // Taps reach the box through its collider, so the enabled flag stands for "can be tapped".
  bool BoxCanBeHit() const { return Part("Box/Collider")->GetComponent<engine::BoxCollider2D>()->Enabled(); }
  std::string Count() const { return Part("Ice/Count")->GetComponent<engine::Text>()->GetText(); }
  static void Dispatch() { EventManager::EmitEvent(EventManager::EVENT_TYPE::CHECK_BOX); }

  engine::TestHost host_;
  engine::GameObject* board_ = nullptr;
  AmmoBox* box_ = nullptr;
  FreezeBox* ice_ = nullptr;
};

TEST_F(FreezeBoxTest, IceOfThreeBreaksOnTheThirdDispatch) {
  Build(3);
  // The Ref turns false once the ice is destroyed. The raw pointer ice_ would still hold the old
  // address and could not show that.
  engine::Ref<FreezeBox> ice(ice_);
  EXPECT_FALSE(BoxCanBeHit()) << "the box froze itself";
  EXPECT_FALSE(Part("Box/Arrow")->ActiveSelf());
  EXPECT_EQ(box_->FreezeBox(), ice_);

  // The count goes from 3 to 2 to 1 here, and the box must still be covered at 1; the third
  // dispatch below brings it to 0 and breaks the ice.
  Dispatch();
  Dispatch();
  EXPECT_EQ(Count(), "1");
  EXPECT_FALSE(BoxCanBeHit());
  EXPECT_TRUE(Part("Ice/Model")->ActiveSelf());

  Dispatch();
  EXPECT_EQ(Count(), "0");
  EXPECT_TRUE(BoxCanBeHit()) << "the box can be tapped again";
  EXPECT_TRUE(Part("Box/Arrow")->ActiveSelf());
  EXPECT_EQ(box_->FreezeBox(), nullptr);
  EXPECT_FALSE(Part("Ice/Model")->ActiveSelf());
  EXPECT_TRUE(Part("Ice/Break")->GetComponent<engine::ParticleSystem>()->IsPlaying());

  // The broken ice object still exists at this point, so a fourth dispatch could push the text to
  // -1 if it went on listening.
  Dispatch();
  EXPECT_EQ(Count(), "0") << "broken ice counts no more";
  // 4.8 s and then 5.2 s after breaking bracket the removal at 5 s, which leaves room for frame
  // rounding on both sides.
  host_.Advance(4.8f);
  EXPECT_TRUE(ice);
  host_.Advance(0.4f);
  EXPECT_FALSE(ice) << "gone 5 s after breaking";
}

TEST_F(FreezeBoxTest, ACountOfZeroOrLessNeverBreaks) {
  for (int count : {0, -2}) {
    Build(count);
    EXPECT_EQ(Count(), std::to_string(count));
    // Six dispatches are more than either count could need. Ice breaks by counting down to zero,
    // so a count that starts at 0 or below has no such moment.
    for (int i = 0; i < 6; ++i) Dispatch();
    EXPECT_FALSE(BoxCanBeHit()) << "count " << count << ": the box stays frozen, so templates must not author it";
    EXPECT_TRUE(ice_->IsValid());
    // The old board has to go before the next round, or its ice would answer the same CHECK_BOX
    // events.
    engine::Object::DestroyImmediate(board_);
  }
}

TEST_F(FreezeBoxTest, FacingTurnsTheColliderAndPicksTheBody) {
  Build(3);
  // One diagonal sprite serves four directions: TOP_LEFT and BOT_RIGHT use it as drawn, TOP_RIGHT
  // and BOT_LEFT flip it in x. Opposite straight directions share a body unflipped.
  const struct {
    DIRECTION direction;
    int body;  // Configs::BOX_ALIGNMENT: DIAGONAL, HORIZONTAL, VERTICAL
    bool mirrored;
  } cases[] = {
      {DIRECTION::UP, 2, false},      {DIRECTION::DOWN, 2, false},      {DIRECTION::LEFT, 1, false},
      {DIRECTION::RIGHT, 1, false},   {DIRECTION::TOP_LEFT, 0, false},  {DIRECTION::TOP_RIGHT, 0, true},
      {DIRECTION::BOT_LEFT, 0, true}, {DIRECTION::BOT_RIGHT, 0, false},
  };
  const char* bodies[] = {"Ice/Diagonal", "Ice/Horizontal", "Ice/Vertical"};
  for (const auto& c : cases) {
    // The same ice is turned again and again, so each case also checks that the previous body is
    // hidden and an earlier flip undone, as from BOT_LEFT to BOT_RIGHT.
    ice_->SetDirection(c.direction);
    const engine::Vector3 up = Part("Ice/Collider")->transform()->Up();
    const engine::Vector3 want = FreezeBox::GetDirection(c.direction);
    EXPECT_NEAR(up.x, want.x, 1e-4f) << static_cast<int>(c.direction);
    EXPECT_NEAR(up.y, want.y, 1e-4f) << static_cast<int>(c.direction);
    // Checks all three bodies, since leaving an old one active would draw two on top of each
    // other.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Part(bodies[i])->ActiveSelf(), i == c.body) << static_cast<int>(c.direction);
    auto* body = Part(bodies[c.body])->GetComponent<engine::SpriteRenderer>();
    auto* shadow = Part("Ice/Shadow")->GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(body->FlipX(), c.mirrored) << static_cast<int>(c.direction);
    EXPECT_EQ(shadow->FlipX(), c.mirrored) << static_cast<int>(c.direction);
  }
}

}  // namespace
