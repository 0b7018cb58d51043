/*
 * Checks which UI object receives a pointer press and when a press becomes a click. Tests tap at
 * points given from the screen centre, then read click counters or ask RaycastAll what lies on
 * top. Blocking is tried with masks, canvas groups, clipping and canvas order, and last against
 * physics colliders under the UI. The canvas has no scaler, so one canvas unit is one pixel.
 */
#include "tests/engine/ui/EngineUiFixture.h"

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIPressFilter.h"

namespace uitest {
namespace {

using engine::EventSystem;
using engine::Vector2;

// Stands on a collider to show whether a press got past the UI.
struct PressCounter : engine::Component {
  int presses = 0;
  void OnPointerDown() override { ++presses; }
};

// A full-screen overlay canvas with a 200 x 100 button in the middle and a full-screen popup mask
// (an image, inactive until a test shows it) drawn after it.
class EventSystemTest : public UiFixture {
 protected:
  EventSystemTest() {
    canvas = MakeCanvas("canvas");
    button = MakeButton("button", canvas, {0, 0}, {200, 100}, &clicks);
    mask = MakeImage("mask", canvas, {0, 0}, {0, 0});
    // With a zero size delta, stretched anchors make the mask exactly as large as the canvas.
    mask->GetRectTransform()->SetAnchors({0, 0}, {1, 1});
    mask->gameObject()->SetActive(false);
    host.Step();
  }
  // Hits come topmost first; null means that no UI lies under the point.
  engine::GameObject* Top(Vector2 screen) {
    auto hits = EventSystem::Get().RaycastAll(screen);
    return hits.empty() ? nullptr : hits.front()->gameObject();
  }

  engine::Canvas* canvas = nullptr;
  engine::Button* button = nullptr;
  engine::UIImage* mask = nullptr;
  int clicks = 0;
};

TEST_F(EventSystemTest, ATapOnTheButtonClicksOnce) {
  // The button reaches 100 to each side and 50 up and down from the centre, so (90, 40) is inside
  // and (110, 0) is not.
  Tap(Screen({90, 40}));
  EXPECT_EQ(clicks, 1);
  Tap(Screen({110, 0}));  // just outside
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(EventSystem::IsPointerOverUI(Screen({0, 0})));
  EXPECT_FALSE(EventSystem::IsPointerOverUI(Screen({0, 300})));
}

TEST_F(EventSystemTest, ReleaseElsewhereOrADragCancelsTheClick) {
  Press(Screen({0, 0}));
  EXPECT_TRUE(button->IsPressed());
  Release(Screen({0, 300}));
  EXPECT_FALSE(button->IsPressed());
  EXPECT_EQ(clicks, 0);

  int downs = 0, ups = 0;
  // Added after the cancelled press, so these count the second press only.
  button->onPointerDown.Add({&downs, 1}, [&] { ++downs; });
  button->onPointerUp.Add({&ups, 1}, [&] { ++ups; });
  Press(Screen({0, 0}));
  Release(Screen({50, 0}));  // moved, but no drag handler above the button: still a click
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(ups, 1);
}

TEST_F(EventSystemTest, AMaskAboveTheButtonTakesThePressUnlessItsGroupLetsRaycastsThrough) {
  mask->gameObject()->SetActive(true);
  // No frame is stepped after the activation: the raycast sees the change at once.
  EXPECT_EQ(Top(Screen({0, 0})), mask->gameObject());
  Tap(Screen({0, 0}));
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(EventSystem::IsPointerOverUI(Screen({0, 300})));

  auto* group = mask->gameObject()->AddComponent<engine::CanvasGroup>();
  group->SetBlocksRaycasts(false);
  EXPECT_EQ(Top(Screen({0, 0})), button->gameObject());
  Tap(Screen({0, 0}));
  EXPECT_EQ(clicks, 1);

  // Blocking is switched back on so that the image's own raycast flag is what lets this tap
  // through.
  group->SetBlocksRaycasts(true);
  mask->SetRaycastTarget(false);
  Tap(Screen({0, 0}));
  EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, ALabelOnTheButtonPassesThePressToIt) {
  auto* label = MakeRect("label", button, {0, 0}, {150, 50})->gameObject()->AddComponent<engine::Text>();
  label->SetText("PLAY");
  // The label is the top hit but handles no press itself, so the press goes up to its parent, the
  // button.
  EXPECT_EQ(Top(Screen({0, 0})), label->gameObject());
  Tap(Screen({0, 0}));
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, NotInteractableButtonsAndGroupsDoNotClick) {
  button->SetInteractable(false);
  Tap(Screen({0, 0}));
  EXPECT_EQ(clicks, 0);
  // Switched back on so that the group on the canvas, an ancestor, is the only thing stopping the
  // next tap.
  button->SetInteractable(true);
  canvas->gameObject()->AddComponent<engine::CanvasGroup>()->SetInteractable(false);
  Tap(Screen({0, 0}));
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(Top(Screen({0, 0})), button->gameObject());  // still blocks what lies below
}

TEST_F(EventSystemTest, HigherSortingOrderCanvasIsOnTopWhateverItsCreationOrder) {
  engine::Canvas* popups = MakeCanvas("popups", 10);
  // Created last yet drawn lowest: the order is 10, 0, -5. Its 400 x 400 button lies under both
  // other taps, so under staying 0 shows that just the top button is clicked.
  engine::Canvas* below = MakeCanvas("below", -5);
  int top = 0, under = 0;
  MakeButton("popupButton", popups, {0, 0}, {50, 50}, &top);
  MakeButton("belowButton", below, {0, 0}, {400, 400}, &under);
  host.Step();
  Tap(Screen({0, 0}));
  EXPECT_EQ(top, 1);
  EXPECT_EQ(clicks, 0);
  Tap(Screen({90, 0}));  // outside the popup's button: the first canvas's button is next
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(under, 0);
  // Now below the first canvas (0), so the same tap reaches the first button.
  popups->SetSortingOrder(-10);
  Tap(Screen({0, 0}));
  EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, RectMaskClipsWhatCanBeHit) {
  auto* viewport = MakeRect("viewport", canvas, {0, 300}, {100, 100});
  viewport->gameObject()->AddComponent<engine::RectMask2D>();
  int inside = 0;
  MakeButton("item", viewport, {0, 0}, {300, 50}, &inside);
  host.Step();
  // The viewport spans x from -50 to 50, the item from -150 to 150: 40 is in both, 120 only in the
  // item.
  Tap(Screen({40, 300}));
  EXPECT_EQ(inside, 1);
  Tap(Screen({120, 300}));  // on the item, outside the mask
  EXPECT_EQ(inside, 1);
}

TEST_F(EventSystemTest, PressesOverTheUIDoNotReachColliders) {
  // The filter makes physics ask the UI first, so a press over a UI object is not passed on to
  // colliders.
  engine::InstallUIPressFilter(engine::PhysicsWorld::Get());
  // Physics maps screen pixels to world one to one here; the box sits under the button.
  auto* go = engine::GameObject::Create("board box");
  go->transform()->SetPosition({360, 640, 0});
  go->AddComponent<engine::BoxCollider2D>()->SetSize({600, 600});
  auto* counter = go->AddComponent<PressCounter>();
  host.Step();

  Tap(Screen({0, 0}));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(counter->presses, 0);
  // The box spans 300 each way from the screen centre, so 200 up is still on it, while the button
  // ends at 50.
  Tap(Screen({0, 200}));  // off the button, on the box
  EXPECT_EQ(counter->presses, 1);

  mask->gameObject()->SetActive(true);  // a popup's mask blocks the board
  Tap(Screen({0, 200}));
  EXPECT_EQ(counter->presses, 1);
}

}  // namespace
}  // namespace uitest
