/*
 * Tests the small UI widgets one at a time: counter, timer, button, animation listener and fly
 * item. Spawn builds a widget from inline JSON, the test calls it directly, and the host moves
 * time while the label, scale or size is read back. The counter's rising count, the timer and the
 * button are tested with the time scale at zero, which shows that they run on real time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/core/Configs/Economy.h"
#include "game/core/Utils.h"
#include "game/ui/UIElement/AnimateButton.h"
#include "game/ui/UIElement/AnimateText.h"
#include "game/ui/UIElement/AnimationListener.h"
#include "game/ui/UIElement/FlyItem.h"
#include "game/ui/UIElement/Timer.h"
#include "tests/game/ui/UIFixture.h"

namespace {

class WidgetsTest : public UIFixture {
 protected:
  template <typename T>
  T* Spawn(const std::string& json) {
    // Searches children and inactive objects too. A parse failure or a missing component gives
    // null.
    auto prefab = engine::Prefab::Parse(json, "test/Widget");
    engine::GameObject* go = prefab ? engine::Instantiate(*prefab) : nullptr;
    return go ? go->GetComponentInChildren<T>(true) : nullptr;
  }
  static std::string Label(engine::Component* c) { return c->gameObject()->GetComponent<engine::Text>()->GetText(); }
};

// Particles live for 5 s, so those of the burst are still there when a test counts them. With
// playOnAwake off, any particle must come from the counter.
constexpr const char* kCounter = R"({
  "name": "Coins",
  "components": [ { "type": "RectTransform" }, { "type": "Text", "fields": { "text": "?" } },
                  { "type": "AnimateText", "fields": { "_effect": "@burst" } } ],
  "children": [ { "name": "Burst", "id": "burst", "components": [ { "type": "ParticleSystem",
                  "fields": { "playOnAwake": false, "burstCount": 5, "lifetime": 5 } } ] } ]
})";

// Every number shown while a count runs, frame by frame, for `seconds`.
std::vector<int> Watch(engine::TestHost& host, AnimateText& text, float seconds) {
  std::vector<int> seen;
  // One step is a sixtieth of a second, so 0.7 s becomes 42 frames.
  for (int i = 0; i < static_cast<int>(seconds * 60.f); ++i) {
    host.Step();
    seen.push_back(text.CurrentValue());
  }
  return seen;
}

TEST_F(WidgetsTest, CounterRisingWaitsForTheBurstThenCountsUpInRealTime) {
  AnimateText* coins = Spawn<AnimateText>(kCounter);
  ASSERT_NE(coins, nullptr);
  auto* burst = coins->gameObject()->GetComponentInChildren<engine::ParticleSystem>(true);
  coins->SetText(100, false);
  EXPECT_EQ(Label(coins), "100");
  engine::Time::SetTimeScale(0.f);

  coins->SetText(140, true);
  std::vector<int> waiting = Watch(host, *coins, 0.7f);
  for (int v : waiting) EXPECT_EQ(v, 100);
  EXPECT_EQ(burst->ParticleCount(), 0);
  host.Advance(0.1f);
  EXPECT_GT(burst->ParticleCount(), 0) << "the burst plays after 0.75 s";

  // The count begins at 0.75 s and takes a second; this watch starts at 0.8 s and ends at 1.9 s,
  // after it is over.
  std::vector<int> counted = Watch(host, *coins, 1.1f);
  for (std::size_t i = 1; i < counted.size(); ++i) EXPECT_GE(counted[i], counted[i - 1]);
  EXPECT_EQ(counted.back(), 140);
  EXPECT_EQ(Label(coins), "140");
  EXPECT_FALSE(coins->IsCounting());
}

TEST_F(WidgetsTest, CounterFallingStartsAtOnceWithTheCeilingOfEachStep) {
  AnimateText* coins = Spawn<AnimateText>(kCounter);
  coins->SetText(140, false);
  coins->SetText(100, true);
  // One frame takes 40 / 60, about 0.67, off 140. That leaves 139.33, whose ceiling is 140.
  host.Step();
  EXPECT_EQ(coins->CurrentValue(), 140) << "1/60 of 40 below 140 still shows 140";
  // Completes half a second since the start, hence half of the 40: 140 - 20 = 120.
  host.Advance(0.5f - 1.f / 60.f);
  EXPECT_EQ(coins->CurrentValue(), 120);
  host.Advance(0.6f);
  EXPECT_EQ(coins->CurrentValue(), 100);
}

TEST_F(WidgetsTest, CounterJumpsWhenInactiveAndANewCountStartsFromTheShownNumber) {
  AnimateText* coins = Spawn<AnimateText>(kCounter);
  coins->SetText(0, false);
  EXPECT_EQ(Label(coins), "0");
  coins->SetText(60, true);
  // The 0.75 s wait plus half of the one-second count, so the number is somewhere near 30.
  host.Advance(0.75f + 0.5f);
  const int midway = coins->CurrentValue();
  EXPECT_GT(midway, 0);
  EXPECT_LT(midway, 60);
  // A falling count has no wait, so one frame is enough to see it start. It can lose at most 1 in
  // that frame, as a sixtieth of a number below 60 is less than 1.
  coins->SetText(0, true);
  host.Step();
  EXPECT_LE(coins->CurrentValue(), midway);
  EXPECT_GE(coins->CurrentValue(), midway - 1) << "the new count starts where the old one stopped";

  coins->gameObject()->SetActive(false);
  // Animation is asked for but cannot run on an inactive object, so the value and the label change
  // at once.
  coins->SetText(2500, true);
  EXPECT_EQ(coins->CurrentValue(), 2500);
  EXPECT_EQ(Label(coins), Utils::FormatNumber(2500));
}

TEST_F(WidgetsTest, TimerFormatsHoursMinutesAndSeconds) {
  struct Case {
    int seconds;
    const char* shown;
  };
  // 3661 is 3600 + 60 + 1. Hours neither wrap at 24 nor stop at two digits: 360000 s is 100 hours.
  for (const Case c : {Case{0, "00:00:00"}, Case{59, "00:00:59"}, Case{3661, "01:01:01"}, Case{86399, "23:59:59"},
                       Case{360000, "100:00:00"}})
    EXPECT_EQ(Timer::FormatTime(c.seconds), c.shown);
}

constexpr const char* kTimer = R"({
  "name": "Timer", "components": [ { "type": "RectTransform" }, { "type": "Text" }, { "type": "Timer" } ]
})";

TEST_F(WidgetsTest, TimerTicksInRealTimeAndRaisesItsTimeOutOnce) {
  Timer* timer = Spawn<Timer>(kTimer);
  ASSERT_NE(timer, nullptr);
  int timeOuts = 0;
  timer->OnTimeOut().Add({this, 1}, [&] { ++timeOuts; });
  engine::Time::SetTimeScale(0.f);

  timer->SetTimer(3661);
  EXPECT_EQ(Label(timer), "01:01:01");
  // Slightly over a second, so that exactly one tick has passed.
  host.Advance(1.02f);
  EXPECT_EQ(Label(timer), "01:01:00");

  timer->SetTimer(1);
  EXPECT_EQ(Label(timer), "00:00:01");
  host.Advance(1.02f);
  EXPECT_EQ(Label(timer), "00:00:00");
  // The count is already at zero; three more seconds must not raise the event again.
  host.Advance(3.f);
  EXPECT_EQ(timeOuts, 1);

  timer->SetTimer(0);
  host.Advance(2.f);
  EXPECT_EQ(Label(timer), "00:00:00");
  EXPECT_EQ(timeOuts, 1) << "a count from zero raises nothing";
}

TEST_F(WidgetsTest, DisabledTimerStopsAndStaysUntilSetAgain) {
  Timer* timer = Spawn<Timer>(kTimer);
  timer->SetTimer(600);
  timer->gameObject()->SetActive(false);
  timer->gameObject()->SetActive(true);
  host.Advance(3.f);
  // Reactivating does not resume the count: 600 s still reads as ten minutes after 3 s.
  EXPECT_EQ(Label(timer), "00:10:00");
  EXPECT_EQ(timer->TimeLeft(), 600);
}

TEST_F(WidgetsTest, ButtonBouncesOncePerLockButFollowsEveryPress) {
  AnimateButton* button = Spawn<AnimateButton>(R"({
    "name": "Button", "transform": { "scale": [1.2, 1.2, 1] },
    "components": [ { "type": "AnimateButton", "fields": { "_spamDuration": 0.5 } } ] })");
  ASSERT_NE(button, nullptr);
  // The rest scale is taken from the authored transform, not assumed to be 1; the later sizes are
  // offsets from it.
  EXPECT_FLOAT_EQ(button->RestScale(), 1.2f);
  engine::Time::SetTimeScale(0.f);
  auto scale = [&] { return button->transform()->LocalScale().x; };

  button->ScaleIn();
  EXPECT_FALSE(button->IsEnable());
  host.Advance(0.05f);
  EXPECT_NEAR(scale(), 1.0f, 0.02f);
  // Comes 0.05 s into the 0.5 s lock. If it were obeyed, the scale would head for 1.4 and not
  // settle back at rest.
  button->ScaleOut();
  host.Advance(0.2f);
  EXPECT_NEAR(scale(), 1.2f, 1e-3f) << "a second bounce inside the lock is ignored";

  // Still inside the lock, yet a press goes 0.1 below rest and its release returns, since presses
  // do not ask for the lock.
  button->OnPress(true);
  host.Advance(0.06f);
  EXPECT_NEAR(scale(), 1.1f, 1e-3f);
  button->OnPress(false);
  host.Advance(0.2f);
  EXPECT_NEAR(scale(), 1.2f, 1e-3f);

  host.Advance(0.3f);
  EXPECT_TRUE(button->IsEnable());
  button->ScaleOut();
  host.Advance(0.05f);
  EXPECT_NEAR(scale(), 1.4f, 0.02f);
  // Disabled at the peak of the bounce, with the new lock still running, so both have to be reset
  // here.
  button->gameObject()->SetActive(false);
  EXPECT_FLOAT_EQ(scale(), 1.2f) << "disabling returns to the rest scale, unlocked";
  EXPECT_TRUE(button->IsEnable());
}

// Clip events relayed by one listener to another listener's operations, as a template binds them.
constexpr const char* kListeners = R"({
  "name": "Clip",
  "components": [ { "type": "AnimationListener", "fields": {
      "OnStart": [ { "target": "@relay", "call": "AnimationListener.OnAnimStart" } ],
      "OnEnd": [ { "target": "@relay", "call": "AnimationListener.OnAnimEnd" } ],
      "OnProgress": [ { "target": "@relay", "call": "AnimationListener.OnAnimProgress" },
                      { "target": "@relay", "call": "AnimationListener.OnAnimProgress", "arg": 0.5 } ] } } ],
  "children": [ { "name": "Relay", "id": "relay", "components": [ { "type": "AnimationListener" } ] } ]
})";

TEST_F(WidgetsTest, AnimationListenerRelaysStartEndAndProgressBoundInTheTemplate) {
  auto prefab = engine::Prefab::Parse(kListeners, "test/Clip");
  engine::GameObject* clip = prefab ? engine::Instantiate(*prefab) : nullptr;
  ASSERT_NE(clip, nullptr);
  EXPECT_FALSE(host.HasLog("authored call")) << "every call binds";
  auto* source = clip->GetComponent<AnimationListener>();
  auto* relay = Child(clip, "Relay")->GetComponent<AnimationListener>();
  std::vector<std::string> seen;
  // Handlers sit on the relay alone while the calls go to the source, so whatever is recorded has
  // passed through the template's bindings.
  relay->OnStart.Add({this, 1}, [&] { seen.push_back("start"); });
  relay->OnEnd.Add({this, 2}, [&] { seen.push_back("end"); });
  relay->OnProgress.Add({this, 3}, [&](float p) { seen.push_back(std::to_string(p)); });

  source->OnAnimStart();
  // Two bindings fire in their written order: the first passes on 0.25, the second its own 0.5.
  source->OnAnimProgress(0.25f);
  source->OnAnimEnd();
  EXPECT_EQ(seen, (std::vector<std::string>{"start", std::to_string(0.25f), std::to_string(0.5f), "end"}))
      << "a call without an argument gets the progress, one with an argument keeps it";
}

TEST_F(WidgetsTest, PooledFlyItemTakesEachIconAtItsNativeSize) {
  // Sprites must be loaded before an icon is set, as the item's size follows from the sprite's
  // pixels.
  engine::Sprites::LoadDirectory(std::string(DC_ASSETS_DIR) + "/sprites");
  FlyItem* item = Spawn<FlyItem>(R"({ "prefab": "prefabs/UI/FlyItem" })");
  ASSERT_NE(item, nullptr);
  auto* image = item->gameObject()->GetComponent<engine::UIImage>();
  auto* rect = dynamic_cast<engine::RectTransform*>(item->transform());
  item->SetItem(Configs::FLY_ITEM_TYPE::COIN);
  const engine::Vector2 coinSize = rect->SizeDelta();
  const engine::Vector2 coinPixels = engine::Sprites::Get("icon/coin").PixelSize();
  const engine::Vector2 orbPixels = engine::Sprites::Get("icon/orb").PixelSize();
  ASSERT_GT(coinPixels.x, 0.f);
  // The scale is measured on the coin rather than written down. The same item then becomes an orb,
  // which must follow the orb's own pixels at that scale and not keep the coin's size.
  const float unitsPerPixel = coinSize.x / coinPixels.x;
  EXPECT_EQ(image->GetSprite().Name(), "icon/coin");
  item->SetItem(Configs::FLY_ITEM_TYPE::DRAGON_ORB);
  EXPECT_EQ(image->GetSprite().Name(), "icon/orb");
  EXPECT_NEAR(rect->SizeDelta().x, orbPixels.x * unitsPerPixel, 1e-3f);
  EXPECT_NEAR(rect->SizeDelta().y, orbPixels.y * unitsPerPixel, 1e-3f);
}

}  // namespace
