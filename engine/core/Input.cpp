/*
 * Turns pointer samples fed at arbitrary moments into press, hold and release flags that stay
 * fixed for a whole frame. SetPointer only records the samples, and BeginFrame converts them, so
 * the queries change once per frame, apart from the position, which updates at once.
 */
#include "engine/core/Input.h"

namespace engine {
namespace {
struct State {
  Vector2 position{};
  bool fedDown = false;
  bool held = false;
  bool pressedThisFrame = false;
  bool releasedThisFrame = false;
  bool sawPressSinceFrame = false;  // a press and release inside one frame still counts as a tap
  bool multiTouch = false;
  Vector2 screen{720, 1280};
};
State& S() {
  static State s;
  return s;
}
}  // namespace

bool Input::GetMouseButtonDown(int button) { return button == 0 && S().pressedThisFrame; }
bool Input::GetMouseButton(int button) { return button == 0 && S().held; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && S().releasedThisFrame; }
Vector2 Input::MousePosition() { return S().position; }
int Input::TouchCount() { return S().held ? 1 : 0; }
bool Input::MultiTouchEnabled() { return S().multiTouch; }
void Input::SetMultiTouchEnabled(bool on) { S().multiTouch = on; }

void Input::SetPointer(Vector2 screenPosition, bool down) {
  State& s = S();
  s.position = screenPosition;
  if (down && !s.fedDown) s.sawPressSinceFrame = true;
  s.fedDown = down;
}

void Input::BeginFrame() {
  State& s = S();
  bool wasHeld = s.held;
  s.pressedThisFrame = s.sawPressSinceFrame || (s.fedDown && !wasHeld);
  s.held = s.fedDown;
  // For a tap that goes down and up between two frames, pressed and released are both true while
  // held stays false; the next frame clears both.
  s.releasedThisFrame = (wasHeld || s.sawPressSinceFrame) && !s.fedDown;
  s.sawPressSinceFrame = false;
}

void Input::Reset() {
  // The screen size outlives a reset; everything else returns to its defaults.
  Vector2 screen = S().screen;
  S() = State{};
  S().screen = screen;
}

Vector2 Input::ScreenSize() { return S().screen; }
void Input::SetScreenSize(Vector2 size) { S().screen = size; }

}  // namespace engine
