#pragma once

namespace engine {

// What a phone does to the app while a full-screen service screen covers it: focus and pause go
// out on leaving, pause and focus come back on return. Safe without a running engine.
struct FocusRelay {
  static void Leave();
  static void Return();
};

}  // namespace engine
