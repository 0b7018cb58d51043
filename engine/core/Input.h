#pragma once
#include "engine/math/Vector.h"

namespace engine {

// The primary pointer (mouse button 0 or the first touch), in screen pixels with y down.
// The player writes it from platform events before input sampling; tests script it.
struct Input {
  static bool GetMouseButtonDown(int button = 0);  // pressed this frame
  static bool GetMouseButton(int button = 0);      // held
  static bool GetMouseButtonUp(int button = 0);    // released this frame
  static Vector2 MousePosition();
  static int TouchCount();
  static bool MultiTouchEnabled();
  static void SetMultiTouchEnabled(bool on);

  // Feeding: platform layer and tests.
  static void SetPointer(Vector2 screenPosition, bool down);
  // Called once per frame at input sampling: turns the fed state into this frame's edges.
  static void BeginFrame();
  static void Reset();
  // Screen size in pixels, for cameras and canvases.
  static Vector2 ScreenSize();
  static void SetScreenSize(Vector2 size);
};

}  // namespace engine
