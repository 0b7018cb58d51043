/*
 * Checks which perks PrincessBuff grants at a given princess level, how they absorb contacts and
 * deaths, and how the row of hearts mirrors the lives left. Each test stores the level in
 * UserData, instantiates a princess from JSON or from the shipped prefab, and advances the
 * TestHost past a set-up delay, since the perk list is still empty before that. The effects and
 * hearts are then found by path under princess_ and read through their active state and position.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <vector>

#include "engine/content/Instantiate.h"
#include "engine/content/Prefab.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/TestHost.h"
#include "engine/core/Transform.h"
#include "game/app/GameComponents.h"
#include "game/core/Configs/Boosters.h"
#include "game/core/Manager/EventManager.h"
#include "game/core/UserData.h"
#include "game/gameplay/Princess.h"
#include "game/gameplay/PrincessBuff.h"
#include "tests/support/FreshRunTest.h"

namespace {

using engine::Json;
using Perk = Configs::UPGRAGE_TYPE;

// One simulated step in seconds. A change can only be seen at the end of a step, so the timing
// tolerances below are multiples of it.
constexpr float DT = 0.02f;

// A heart starts inactive, so one that is seen active must have been switched on by the code under
// test. The id is what "@heart0" and its siblings refer to; the name is what the path look-ups
// use.
Json Heart(int i) {
  const std::string id = "heart" + std::to_string(i);
  return {{"name", "Heart" + std::to_string(i)},
          {"id", id},
          {"active", false},
          {"components", {{{"type", "SpriteRenderer"}}}}};
}

// The princess with her perks object, three hearts and the two effects, outside any level.
Json PrincessWithPerks() {
  return {
      {"name", "Princess"},
      {"components",
       {{{"type", "Princess"}},
        {{"type", "PrincessBuff"},
         {"fields",
          {{"_heart", {"@heart0", "@heart1", "@heart2"}}, {"_shieldEffect", "@shield"}, {"_repelEffect", "@repel"}}}}}},
      {"children",
       {{{"name", "Hearts"}, {"transform", {{"position", {0, 0.75, 0}}}}, {"children", {Heart(0), Heart(1), Heart(2)}}},
        {{"name", "Shield"}, {"id", "shield"}, {"active", false}},
        {{"name", "Repel"}, {"id", "repel"}, {"active", false}}}}};
}

class PrincessBuffTest : public testsupport::FreshRunTest {
 protected:
  // The prefab names its components by type string, so the types must be registered before the
  // first Instantiate.
  void SetUp() override {
    FreshRunTest::SetUp();
    RegisterAllComponents();
  }

  // Her perks as built once the set-up delay has passed.
  PrincessBuff* Build(int princessLevel) {
    // The level is stored before the princess exists. A second call overwrites princess_, so a
    // test that builds several has to destroy the previous one itself.
    UserData::SetPrincessLevel(princessLevel);
    princess_ = engine::Instantiate(*engine::Prefab::FromJson(PrincessWithPerks()));
    return princess_->GetComponent<PrincessBuff>();
  }
  PrincessBuff* BuildAndWait(int princessLevel) {
    PrincessBuff* buff = Build(princessLevel);
    // 1.5 s covers the 1 s delay and the hearts that follow at 0.1 s intervals, the third at about
    // 1.3 s.
    host_.Advance(1.5f, DT);
    return buff;
  }

  engine::GameObject* Part(const std::string& path) const { return princess_->transform()->Find(path)->gameObject(); }
  std::vector<bool> HeartsShown() const {
    std::vector<bool> shown;
    for (int i = 0; i < 3; ++i) shown.push_back(Part("Hearts/Heart" + std::to_string(i))->ActiveSelf());
    return shown;
  }
  float HeartX(int i) const { return Part("Hearts/Heart" + std::to_string(i))->transform()->LocalPosition().x; }

  engine::TestHost host_;
  engine::GameObject* princess_ = nullptr;
};

// Life is one more than the number of REVIVE entries: level 6 has two, hence 3 lives. The freeze
// skill is no list entry, so levels 8 and 9 have equal lists and differ only in the flag. The
// order of the list matters, because contacts use it up from the front.
TEST_F(PrincessBuffTest, PerkListFollowsThePrincessLevel) {
  const struct {
    int level;
    std::vector<Perk> perks;
    int life;
    bool freeze;
  } cases[] = {
      {1, {}, 1, false},
      {2, {Perk::INVINCIBLE}, 1, false},
      {3, {Perk::INVINCIBLE, Perk::REVIVE}, 2, false},
      {4, {Perk::REPEL, Perk::INVINCIBLE, Perk::REVIVE}, 2, false},
      {5, {Perk::REPEL, Perk::INVINCIBLE, Perk::REVIVE}, 2, false},
      {6, {Perk::REPEL, Perk::INVINCIBLE, Perk::REVIVE, Perk::REVIVE}, 3, false},
      {8, {Perk::REPEL, Perk::INVINCIBLE, Perk::REVIVE, Perk::REVIVE}, 3, false},
      {9, {Perk::REPEL, Perk::INVINCIBLE, Perk::REVIVE, Perk::REVIVE}, 3, true},
  };
  for (const auto& c : cases) {
    PrincessBuff* buff = Build(c.level);
    // 0.9 s and then 1.1 s in total enclose the 1 s delay from both sides, with five steps to
    // spare each way.
    host_.Advance(0.9f, DT);
    EXPECT_TRUE(buff->Buffs().empty()) << "nothing before the 1 s set-up delay, level " << c.level;
    host_.Advance(0.2f, DT);
    EXPECT_EQ(buff->Buffs(), c.perks) << "level " << c.level;
    EXPECT_EQ(buff->Life(), c.life) << "level " << c.level;
    EXPECT_EQ(buff->IsFreezeReady(), c.freeze) << "level " << c.level;
    engine::Object::DestroyImmediate(princess_);
  }
}

TEST_F(PrincessBuffTest, HeartsAppearOneByOneCentred) {
  Build(6);
  std::vector<float> shownAt;
  // Notes the end time of the step in which each heart, in index order, is first seen; the inner
  // loop also copes with two in one step. The 2 s limit ends the search if a heart never shows,
  // and the ASSERT then stops the test before shownAt is indexed.
  for (float t = 0.f; t < 2.f && shownAt.size() < 3; t += DT) {
    host_.Step(1, DT);
    const std::vector<bool> shown = HeartsShown();
    while (shownAt.size() < 3 && shown[shownAt.size()]) shownAt.push_back(t + DT);
  }
  ASSERT_EQ(shownAt.size(), 3u);
  EXPECT_NEAR(shownAt[0], 1.1f, 2 * DT) << "after the set-up delay and the first step";
  // Both times are rounded to a step, so a true gap of 0.1 s may read as 0.08 or 0.12 s. A
  // tolerance of 1.5 steps accepts these but not 0.06 or 0.14 s.
  EXPECT_NEAR(shownAt[1] - shownAt[0], 0.1f, 1.5f * DT);
  EXPECT_NEAR(shownAt[2] - shownAt[1], 0.1f, 1.5f * DT);
  // Hearts stand 0.2 apart around the middle: three give -0.2, 0 and 0.2, two give -0.1 and 0.1,
  // and a single one stands at 0.
  EXPECT_NEAR(HeartX(0), -0.2f, 1e-5f);
  EXPECT_NEAR(HeartX(1), 0.f, 1e-5f);
  EXPECT_NEAR(HeartX(2), 0.2f, 1e-5f);
}

TEST_F(PrincessBuffTest, LevelFourAbsorbsTwoContactsAndOneDeath) {
  PrincessBuff* buff = BuildAndWait(4);
  EXPECT_EQ(HeartsShown(), (std::vector<bool>{true, true, false}));
  EXPECT_NEAR(HeartX(0), -0.1f, 1e-5f);
  EXPECT_NEAR(HeartX(1), 0.1f, 1e-5f);

  EXPECT_TRUE(buff->TriggerBuffOnContact()) << "repel";
  EXPECT_TRUE(Part("Repel")->ActiveSelf());
  EXPECT_FALSE(Part("Shield")->ActiveSelf());
  EXPECT_TRUE(buff->TriggerBuffOnContact()) << "shield";
  EXPECT_TRUE(Part("Shield")->ActiveSelf());
  EXPECT_FALSE(buff->TriggerBuffOnContact()) << "a revive heart does not stop a contact";

  // The revive that no contact could use is taken by a death, which lowers Life from 2 to 1.
  EXPECT_TRUE(buff->TriggerBuffOnDeath());
  EXPECT_EQ(buff->Life(), 1);
  host_.Advance(0.5f, DT);
  EXPECT_EQ(HeartsShown(), (std::vector<bool>{true, false, false}));
  EXPECT_NEAR(HeartX(0), 0.f, 1e-5f);
  EXPECT_FALSE(buff->TriggerBuffOnDeath()) << "the second death loses the level";
}

TEST_F(PrincessBuffTest, NoPerksAbsorbNothing) {
  PrincessBuff* buff = BuildAndWait(1);
  EXPECT_EQ(HeartsShown(), (std::vector<bool>{true, false, false}));
  EXPECT_FALSE(buff->TriggerBuffOnContact());
  EXPECT_FALSE(buff->TriggerBuffOnDeath());
}

TEST_F(PrincessBuffTest, FreezeSkillAbsorbsAContactThenCoolsDown) {
  PrincessBuff* buff = BuildAndWait(9);
  // These two contacts use up REPEL and INVINCIBLE. Only with a REVIVE at the front does a contact
  // get as far as the freeze skill.
  ASSERT_TRUE(buff->TriggerBuffOnContact());
  ASSERT_TRUE(buff->TriggerBuffOnContact());
  ASSERT_EQ(buff->Buffs().front(), Perk::REVIVE);

  EXPECT_TRUE(buff->TriggerBuffOnContact()) << "the ready skill takes a contact a revive heart cannot";
  EXPECT_FALSE(buff->IsFreezeReady());
  EXPECT_EQ(buff->Buffs().size(), 2u) << "the skill uses no perk";
  // 12.5 s is still too early and 13.1 s is enough, which fixes the cool-down between the two.
  host_.Advance(12.5f, DT);
  EXPECT_FALSE(buff->TriggerBuffOnContact()) << "cooling down";
  host_.Advance(0.6f, DT);
  EXPECT_TRUE(buff->IsFreezeReady());

  EXPECT_TRUE(buff->TriggerBuffOnDeath());
  EXPECT_TRUE(buff->TriggerBuffOnDeath());
  EXPECT_FALSE(buff->TriggerBuffOnContact()) << "with both hearts used the skill no longer fires";
  EXPECT_TRUE(buff->IsFreezeReady());
}

}  // namespace

namespace {

// The shipped template: her hearts must float above her head, centred on her, and never on top of
// her body.
TEST_F(PrincessBuffTest, ShippedPrincessShowsHerHeartsAboveHer) {
  if (engine::Resources::Root() != DC_ASSETS_DIR) engine::Resources::SetRoot(DC_ASSETS_DIR);
  UserData::SetPrincessLevel(6);
  auto prefab = engine::Resources::LoadPrefab("prefabs/Princess");
  ASSERT_NE(prefab, nullptr);
  princess_ = engine::Instantiate(*prefab);
  // Placed away from the origin, so the offsets below hold only if the hearts move with her.
  princess_->transform()->SetPosition({1.f, 2.f, 0.f});
  host_.Advance(1.5f, DT);

  auto* buff = princess_->GetComponent<PrincessBuff>();
  ASSERT_NE(buff, nullptr);
  ASSERT_EQ(buff->Life(), 3);
  const float expectedX[] = {-0.2f, 0.f, 0.2f};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    engine::Transform* heart = princess_->transform()->Find("Perks/Hearts/Heart" + std::to_string(i));
    ASSERT_NE(heart, nullptr);
    EXPECT_TRUE(heart->gameObject()->ActiveInHierarchy());
    EXPECT_NEAR(heart->Position().x - 1.f, expectedX[i], 1e-4f);
    EXPECT_GT(heart->Position().y - 2.f, 0.5f) << "above her, not at her feet";
  }
}

}  // namespace
