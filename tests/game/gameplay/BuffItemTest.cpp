/*
 * Checks the fire-faster, slow and push-back items by the events they raise, the display time they
 * ask of the HUD and the moment they vanish. Each item is created from its shipped template on a
 * node of its own, then started, discarded or ended by a RESET. The on/off events don't say which
 * item sent them, so the end of one item switches the effect off while another is still running.
 * An ended item stays for another half second before it is destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/content/Instantiate.h"
#include "engine/content/Prefab.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/TestHost.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/render/SpriteRenderer.h"
#include "game/app/GameComponents.h"
#include "game/core/Configs/Boosters.h"
#include "game/core/Manager/EventManager.h"
#include "game/gameplay/Booster/BoosterHud.h"
#include "game/gameplay/BuffDragon/FireFasterBuff.h"
#include "game/gameplay/BuffDragon/PushBackBuff.h"
#include "game/gameplay/BuffDragon/SlowBuff.h"
#include "tests/support/FreshRunTest.h"

namespace {

using Frame = Configs::TIME_BOOSTER_DISPAY_TIME;

// One on or off event with the scaled time at which it came.
struct Switch {
  float time;
  bool on;
};

// The shipped item templates on stand-in nodes, the three item events and the HUD frames recorded
// with the scaled time at which they came.
class BuffItemTest : public testsupport::FreshRunTest {
 protected:
  // A coarse frame: the tests allow two of them, 0.1 s, around an expected time.
  static constexpr float DT = 0.05f;

  void SetUp() override {
    FreshRunTest::SetUp();
    // Root and component types must be set before the first OnNode, which loads a template and
    // builds its components.
    engine::Resources::SetRoot(DC_ASSETS_DIR);
    RegisterAllComponents();
    EventManager::OnUpdateItemFiredFaster.Add({this, 1}, [this](bool on) { fireFaster_.push_back({Now(), on}); });
    EventManager::OnUpdateItemSlow.Add({this, 2}, [this](bool on) { slow_.push_back({Now(), on}); });
    EventManager::OnUpdateItemRepel.Add({this, 3}, [this] { repels_.push_back(Now()); });
    BoosterHud::Handlers hud;
    hud.showBoosterTimeFrame = [this](Frame kind, int seconds) { frames_.push_back({kind, seconds}); };
    // The lambda holds this, so the handlers it replaces are kept and put back in TearDown.
    previousHud_ = BoosterHud::SetHandlers(std::move(hud));
  }
  void TearDown() override {
    BoosterHud::SetHandlers(std::move(previousHud_));
    FreshRunTest::TearDown();
  }

  // An item on its own node, as a node spawns it.
  template <typename T>
  T* OnNode(const char* prefab) {
    engine::GameObject* node = engine::GameObject::Create("Node");
    // Kept so that a test can turn the node: nodes_.back() carries the item created last.
    nodes_.push_back(node);
    auto* item = engine::Instantiate(*engine::Resources::LoadPrefab(prefab), node->transform());
    // Null if the template gave no object or the object lacks the component; the tests assert the
    // result before they use it.
    return item ? item->GetComponent<T>() : nullptr;
  }
  FireFasterBuff* FireFaster() { return OnNode<FireFasterBuff>("prefabs/Buffs/FireFasterBuff"); }
  SlowBuff* Slow() { return OnNode<SlowBuff>("prefabs/Buffs/SlowBuff"); }
  PushBackBuff* PushBack() { return OnNode<PushBackBuff>("prefabs/Buffs/PushBackBuff"); }

  // Scaled time, which stands still while the time scale is 0.
  static float Now() { return engine::Time::GetTime(); }
  void Run(float seconds) { host_.Advance(seconds, DT); }

  int TotalFrame(Frame kind) const {
    int total = 0;
    for (const auto& [k, seconds] : frames_)
      if (k == kind) total += seconds;
    return total;
  }

  engine::TestHost host_;
  std::vector<engine::GameObject*> nodes_;
  std::vector<Switch> fireFaster_;
  std::vector<Switch> slow_;
  std::vector<float> repels_;
  std::vector<std::pair<Frame, int>> frames_;
  BoosterHud::Handlers previousHud_;
};

// The first item runs from 0 to 5 s, the second from 2 to 7 s. The events are on, on, off, off:
// entries 0 and 1 are the starts, 2 and 3 the ends. Checks follow at 4.9, 5.1, 5.7 and 7.3 s.
TEST_F(BuffItemTest, TwoSlowItemsTwoSecondsApartSwitchOffAtTheFirstEnd) {
  // A Ref turns false once its object is destroyed, so the test can ask for an item that may be
  // gone; a plain pointer would dangle.
  engine::Ref<SlowBuff> first(Slow());
  engine::Ref<SlowBuff> second(Slow());
  ASSERT_TRUE(first && second);
  const float start = Now();
  first->StartBuff();
  Run(2.f);
  second->StartBuff();

  Run(2.9f);
  ASSERT_EQ(slow_.size(), 2u) << "still slowed just before 5 s";
  Run(0.2f);
  ASSERT_EQ(slow_.size(), 3u);
  EXPECT_FALSE(slow_[2].on);
  EXPECT_NEAR(slow_[2].time - start, 5.f, 2 * DT) << "the first end switches the slow off for everyone";
  EXPECT_EQ(TotalFrame(Frame::SLOW), 10) << "the frame shows the sum of the started durations";

  Run(0.6f);
  EXPECT_FALSE(first) << "destroyed 0.5 s after its end";
  // The second item lives on although the slow is already off, and sends its own off event at 7 s.
  EXPECT_TRUE(second);
  Run(1.6f);
  ASSERT_EQ(slow_.size(), 4u);
  EXPECT_FALSE(slow_[3].on);
  EXPECT_NEAR(slow_[3].time - start, 7.f, 2 * DT);
}

TEST_F(BuffItemTest, FireFasterRunsThreeSecondsOfScaledTime) {
  FireFasterBuff* item = FireFaster();
  ASSERT_NE(item, nullptr);
  engine::Ref<FireFasterBuff> ref(item);
  auto* icon = item->gameObject()->GetComponent<engine::SpriteRenderer>();
  ASSERT_TRUE(icon && icon->Enabled());

  item->StartBuff();
  EXPECT_FALSE(icon->Enabled()) << "the icon hides once the item is shot";
  ASSERT_EQ(fireFaster_.size(), 1u);
  EXPECT_TRUE(fireFaster_[0].on);
  EXPECT_EQ(TotalFrame(Frame::FIRE_RATE), 3);

  Run(1.f);
  engine::Time::SetTimeScale(0.f);
  // Longer than the whole item: if paused time counted, the off event would come within these 5 s.
  Run(5.f);
  EXPECT_EQ(fireFaster_.size(), 1u) << "a paused game does not use the item up";
  engine::Time::SetTimeScale(1.f);
  // Scaled time is now 1 + 2.1 = 3.1 s, just past the end at 3 s. The item itself is due to go at
  // 3.5 s, so it still exists here and is gone at 3.7 s.
  Run(2.1f);
  ASSERT_EQ(fireFaster_.size(), 2u);
  EXPECT_FALSE(fireFaster_[1].on);
  EXPECT_TRUE(ref);
  Run(0.6f);
  EXPECT_FALSE(ref);
}

TEST_F(BuffItemTest, PushBackRepelsOnceAndGoes) {
  engine::Ref<PushBackBuff> item(PushBack());
  ASSERT_TRUE(item);
  item->StartBuff();

  EXPECT_EQ(repels_.size(), 1u);
  // The push has no duration, so there is no time to show.
  EXPECT_TRUE(frames_.empty());
  Run(0.6f);
  EXPECT_FALSE(item);
  // The end of the item must not push a second time.
  EXPECT_EQ(repels_.size(), 1u);
}

TEST_F(BuffItemTest, ResetEndsEveryItemStillOnItsNode) {
  engine::Ref<FireFasterBuff> fire(FireFaster());
  engine::Ref<SlowBuff> slow(Slow());
  engine::Ref<PushBackBuff> push(PushBack());
  ASSERT_TRUE(fire && slow && push);

  // None of the three was started, so what is recorded next comes from their ends alone: an off
  // without an on before it.
  EventManager::EmitEvent(EventManager::EVENT_TYPE::RESET);
  ASSERT_EQ(fireFaster_.size(), 1u);
  EXPECT_FALSE(fireFaster_[0].on);
  ASSERT_EQ(slow_.size(), 1u);
  EXPECT_FALSE(slow_[0].on);
  EXPECT_TRUE(repels_.empty()) << "an unshot push back pushes nothing";

  Run(0.6f);
  EXPECT_FALSE(fire);
  EXPECT_FALSE(slow);
  EXPECT_FALSE(push);
}

TEST_F(BuffItemTest, AnItemDiscardedUnshotSwitchesOffARunningEffect) {
  FireFasterBuff* running = FireFaster();
  FireFasterBuff* discarded = FireFaster();
  ASSERT_TRUE(running && discarded);
  running->StartBuff();
  Run(1.f);

  // The running item has 2 of its 3 s left, yet the off event of the discarded one ends the
  // effect.
  discarded->EndBuff();
  ASSERT_EQ(fireFaster_.size(), 2u);
  EXPECT_FALSE(fireFaster_[1].on);
  EXPECT_EQ(TotalFrame(Frame::FIRE_RATE), 3) << "a discarded item adds no time";
}

TEST_F(BuffItemTest, IconsStayUprightWhileTheirNodeTurns) {
  SlowBuff* item = Slow();
  ASSERT_NE(item, nullptr);
  // The item is a child of the node. If it simply turned along, its up vector would be about
  // (-0.97, 0.26) and not (0, 1).
  nodes_.back()->transform()->SetRotation(engine::Quaternion::Euler(0.f, 0.f, 75.f));
  // The item sets itself upright while frames run, not at the moment the node turns.
  host_.Step(2, DT);

  const engine::Vector3 up = item->transform()->Up();
  EXPECT_NEAR(up.x, 0.f, 1e-4f);
  EXPECT_NEAR(up.y, 1.f, 1e-4f);
}

}  // namespace
