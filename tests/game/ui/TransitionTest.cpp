/*
 * Drives the scene-switch cover through simulated time and checks when the window shuts, when it
 * reopens and when the caller's callback runs. A test builds a UI root from inline JSON and calls
 * ShowSwitchScene, whose first flag picks cover or reveal and whose second lets a cover reopen by
 * itself. It then advances the host and reads the window's size and the screen's active flag. The
 * steps fall on either side of the expected moments, so timings are bracketed rather than matched
 * to a frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/content/Instantiate.h"
#include "engine/content/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/TestHost.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/app/GameComponents.h"
#include "game/ui/Manager/UIManager.h"
#include "game/ui/UIElement/SwitchScene.h"
#include "tests/support/FreshRunTest.h"

namespace {

// The transition starts inactive, so a test can see that a show activates it. The window's
// authored 200 by 300 is the size the open value derives from.
constexpr const char* kUiRoot = R"({
  "name": "UIRoot",
  "components": [ { "type": "UIManager", "fields": { "_switchScene": "@switch" } } ],
  "children": [
    { "name": "SwitchScene", "id": "switch", "active": false,
      "components": [ { "type": "SwitchScene", "fields": { "_effect": "@window" } } ],
      "children": [
        { "name": "Window", "id": "window",
          "components": [ { "type": "RectTransform", "fields": { "sizeDelta": [200, 300] } } ] }
      ] }
  ]
})";

constexpr const char* kUiRootWithoutTransition = R"({
  "name": "UIRoot", "components": [ { "type": "UIManager" } ]
})";

// Ten times the authored 200 by 300 in both directions.
const engine::Vector2 kOpen{2000, 3000};
const engine::Vector2 kClosed{0, 0};

class TransitionTest : public testsupport::FreshRunTest {
 protected:
  void SetUp() override {
    FreshRunTest::SetUp();
    RegisterAllComponents();
    // Covers must run while a popup has paused the game.
    engine::Time::SetTimeScale(0.f);
  }

  UIManager* MakeUiRoot(const char* json) {
    auto prefab = engine::Prefab::Parse(json, "test/UIRoot");
    if (!prefab || !engine::Instantiate(*prefab)) return nullptr;
    return Singleton<UIManager>::Instance();
  }

  SwitchScene* AnyTransition() {
    auto* root = Singleton<UIManager>::Instance();
    // The true argument takes in inactive objects; without it the transition could not be found
    // before its first show or after it has hidden itself.
    return root ? root->gameObject()->GetComponentInChildren<SwitchScene>(true) : nullptr;
  }
  // Needs a root that has a transition, as Showing does, so the test without one calls neither.
  engine::Vector2 WindowSize() { return AnyTransition()->Effect()->SizeDelta(); }
  bool Showing() { return AnyTransition()->gameObject()->ActiveSelf(); }

  engine::TestHost host;
};

TEST_F(TransitionTest, CoverWithAutoHideRunsTheCallbackThenReopensByItself) {
  UIManager* ui = MakeUiRoot(kUiRoot);
  ASSERT_NE(ui, nullptr);
  EXPECT_FALSE(Showing());
  int calls = 0;

  ui->ShowSwitchScene(true, true, [&] { ++calls; });
  EXPECT_TRUE(Showing());
  EXPECT_EQ(AnyTransition()->DefaultSize(), (engine::Vector2{200, 300}));
  EXPECT_EQ(WindowSize(), kOpen);

  host.Advance(0.25f);
  EXPECT_LT(WindowSize().x, kOpen.x);
  EXPECT_GT(WindowSize().x, 0.f);
  host.Advance(0.2f);
  // At 0.45 s the window is still closing. The callback belongs to the moment it is shut, which
  // falls between here and 0.55 s.
  EXPECT_EQ(calls, 0);
  host.Advance(0.1f);  // 0.55 s
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(WindowSize(), kClosed);

  host.Advance(0.4f);  // 0.95 s: the reveal still waits
  EXPECT_EQ(WindowSize(), kClosed);
  host.Advance(0.3f);  // 1.25 s: opening
  EXPECT_GT(WindowSize().x, 0.f);
  EXPECT_TRUE(Showing());
  host.Advance(0.3f);  // 1.55 s
  EXPECT_EQ(WindowSize(), kOpen);
  EXPECT_FALSE(Showing());
  EXPECT_EQ(calls, 1);
}

TEST_F(TransitionTest, CoverWithoutAutoHideStaysClosedUntilAskedToReveal) {
  UIManager* ui = MakeUiRoot(kUiRoot);
  ASSERT_NE(ui, nullptr);
  int calls = 0;
  ui->ShowSwitchScene(true, false, [&] { ++calls; });

  host.Advance(3.f);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(WindowSize(), kClosed);
  EXPECT_TRUE(Showing());

  int revealed = 0;
  ui->ShowSwitchScene(false, true, [&] { ++revealed; });
  // A reveal holds the window shut at first: still closed at 0.45 s, open and hidden by 1.05 s.
  host.Advance(0.45f);
  EXPECT_EQ(WindowSize(), kClosed);
  host.Advance(0.6f);
  EXPECT_EQ(revealed, 1);
  EXPECT_EQ(WindowSize(), kOpen);
  EXPECT_FALSE(Showing());
}

TEST_F(TransitionTest, RevealOfAnOpenScreenSnapsShutFirst) {
  UIManager* ui = MakeUiRoot(kUiRoot);
  ASSERT_NE(ui, nullptr);
  ui->ShowSwitchScene(false, true, nullptr);
  EXPECT_TRUE(Showing());
  EXPECT_EQ(WindowSize(), kClosed);
  host.Advance(1.1f);
  EXPECT_EQ(WindowSize(), kOpen);
  EXPECT_FALSE(Showing());
}

TEST_F(TransitionTest, NewRequestCutsTheRunningOne) {
  UIManager* ui = MakeUiRoot(kUiRoot);
  ASSERT_NE(ui, nullptr);
  int first = 0;
  int second = 0;
  ui->ShowSwitchScene(true, false, [&] { ++first; });
  host.Advance(0.3f);
  ui->ShowSwitchScene(true, false, [&] { ++second; });
  // The second cover restarts from the open size, not from where the first had got to after 0.3 s.
  EXPECT_EQ(WindowSize(), kOpen);

  host.Advance(0.3f);  // the first cover would have ended here
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 0);
  // Now 0.6 s after the second request and 0.9 s after the first: the replaced callback is
  // dropped, not merely delayed.
  host.Advance(0.3f);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST_F(TransitionTest, WithoutATransitionNoCallbackRuns) {
  UIManager* ui = MakeUiRoot(kUiRootWithoutTransition);
  ASSERT_NE(ui, nullptr);
  int calls = 0;
  ui->ShowSwitchScene(true, true, [&] { ++calls; });
  host.Advance(2.f);
  EXPECT_EQ(calls, 0);
}

TEST_F(TransitionTest, DestroyedUiRootDropsThePendingCallback) {
  UIManager* ui = MakeUiRoot(kUiRoot);
  ASSERT_NE(ui, nullptr);
  int calls = 0;
  ui->ShowSwitchScene(true, true, [&] { ++calls; });
  host.Advance(0.2f);
  engine::Object::Destroy(ui->gameObject());
  // Runs on to 1.2 s, well past the 0.55 s by which the callback would have come.
  host.Advance(1.f);
  EXPECT_EQ(calls, 0);
}

}  // namespace
