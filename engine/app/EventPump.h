#pragma once
#include "engine/math/Vector.h"

#include <cstdint>
#include <functional>
#include <optional>

union SDL_Event;

namespace engine {

// Turns SDL events into the engine's pointer (mouse, or the first finger down), focus and pause
// broadcasts (window focus, minimise/restore, app background/foreground), the mobile-ads
// service's app-state notifications (with the pause) and a quit request.
class EventPump {
 public:
  // Drains SDL's queue.
  void Poll();
  void Handle(const SDL_Event& event);

  bool QuitRequested() const { return quit_; }
  // Output pixels per window coordinate (high-DPI windows); 1 by default.
  void SetPixelScale(Vector2 scale) { pixelScale_ = scale; }
  // Called with the new size in output pixels when the window is resized.
  std::function<void(int width, int height)> onResize;

 private:
  void HandleWindow(const SDL_Event& event);
  void HandlePointer(const SDL_Event& event);
  void SetFocus(bool focused);
  void SetPaused(bool paused);
  Vector2 FromWindow(float x, float y) const { return {x * pixelScale_.x, y * pixelScale_.y}; }

  bool quit_ = false;
  bool focused_ = true;
  bool paused_ = false;
  bool mouseDown_ = false;
  std::optional<std::int64_t> finger_;
  Vector2 pixelScale_{1, 1};
};

}  // namespace engine
