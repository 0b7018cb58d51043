/*
 * Base fixture for the UI tests: it owns the engine host, sets a known screen and asset root, and
 * offers builders that stack components on new objects. Each builder extends the one before it,
 * from rectangle to image to button. Pointer helpers set the input state first and then step the
 * host, so that the frame sees it.
 */
#pragma once
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/TestHost.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"

#include <gtest/gtest.h>

#include <string>

namespace uitest {

inline void ExpectNear(engine::Vector2 actual, engine::Vector2 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// A 720 x 1280 screen; helpers build UI objects and drive the pointer one frame at a time.
class UiFixture : public ::testing::Test {
 protected:
  UiFixture() {
    // Input is static state shared between tests, so it is reset on the way in and again on the
    // way out. The host member is already built when this body runs.
    engine::Input::Reset();
    engine::Input::SetScreenSize({720, 1280});
    engine::Resources::SetRoot(DC_ASSETS_DIR);
  }
  ~UiFixture() override { engine::Input::Reset(); }

  engine::Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->AddComponent<engine::RectTransform>();
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    return canvas;
  }

  // A null parent makes a root object. The size delta equals the rectangle's size only while the
  // anchors coincide; stretched anchors add the parent's extent.
  static engine::RectTransform* MakeRect(const std::string& name, engine::Component* parent, engine::Vector2 position,
                                         engine::Vector2 size) {
    engine::GameObject* go = engine::GameObject::Create(name, parent ? parent->transform() : nullptr);
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
  }

  static engine::UIImage* MakeImage(const std::string& name, engine::Component* parent, engine::Vector2 position,
                                    engine::Vector2 size) {
    return MakeRect(name, parent, position, size)->gameObject()->AddComponent<engine::UIImage>();
  }

  static engine::Button* MakeButton(const std::string& name, engine::Component* parent, engine::Vector2 position,
                                    engine::Vector2 size, int* clicks) {
    auto* button = MakeImage(name, parent, position, size)->gameObject()->AddComponent<engine::Button>();
    // The listener keeps the raw pointer, so the counter must outlive the clicks; with null no
    // listener is added.
    if (clicks) button->onClick.Add({clicks, 1}, [clicks] { ++*clicks; });
    return button;
  }

  // Screen pixels (y down) of a point given relative to the screen centre with y up, the way the
  // overlay canvases here place their children.
  static engine::Vector2 Screen(engine::Vector2 fromCentre) { return {360 + fromCentre.x, 640 - fromCentre.y}; }

  void Press(engine::Vector2 screen) {
    engine::Input::SetPointer(screen, true);
    host.Step();
  }
  void Release(engine::Vector2 screen) {
    engine::Input::SetPointer(screen, false);
    host.Step();
  }
  // Takes two frames, so that the press and the release are each seen by a step of their own.
  void Tap(engine::Vector2 screen) {
    Press(screen);
    Release(screen);
  }

  engine::TestHost host;
};

}  // namespace uitest
