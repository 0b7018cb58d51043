/*
 * Poll drains the SDL queue into Handle, which deals with quit and app background events itself,
 * sends window events to HandleWindow and offers the rest to HandlePointer. Focus and pause are
 * stored and go out only when they change. Mouse positions are scaled from window coordinates and
 * finger positions from SDL's 0..1 range before they reach Input.
 */
#include "engine/app/EventPump.h"

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/services/Services.h"

#include <SDL.h>

namespace engine {

void EventPump::Poll() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) Handle(e);
}

void EventPump::SetFocus(bool focused) {
  if (focused == focused_) return;
  focused_ = focused;
  if (Engine::HasCurrent()) Engine::Current().BroadcastApplicationFocus(focused);
}

void EventPump::SetPaused(bool paused) {
  // Several SDL events can report one change: a hide that follows a minimise stops here, so
  // listeners get a single pause.
  if (paused == paused_) return;
  paused_ = paused;
  if (Engine::HasCurrent()) Engine::Current().BroadcastApplicationPause(paused);
  // The mobile-ads service tells its listeners (the app-open ad) when the app leaves and returns.
  Services::MobileAds().NotifyAppState(paused ? AppState::Background : AppState::Foreground);
}

void EventPump::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT: quit_ = true; break;
    case SDL_APP_WILLENTERBACKGROUND: SetPaused(true); break;
    case SDL_APP_DIDENTERFOREGROUND: SetPaused(false); break;
    case SDL_WINDOWEVENT: HandleWindow(e); break;
    default: HandlePointer(e); break;
  }
}

void EventPump::HandleWindow(const SDL_Event& e) {
  switch (e.window.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED: SetFocus(true); break;
    case SDL_WINDOWEVENT_FOCUS_LOST: SetFocus(false); break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN: SetPaused(true); break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_MAXIMIZED: SetPaused(false); break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      // With a pixel scale of 2, an 800x600 window is reported as 1600x1200.
      if (onResize)
        onResize(static_cast<int>(e.window.data1 * pixelScale_.x), static_cast<int>(e.window.data2 * pixelScale_.y));
      break;
    case SDL_WINDOWEVENT_CLOSE: quit_ = true; break;
    default: break;
  }
}

void EventPump::HandlePointer(const SDL_Event& e) {
  switch (e.type) {
    // Touch also arrives as synthesised mouse events; the finger events are the ones used.
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Leaving before mouseDown_ changes means a right click during a left drag does not end the
      // drag.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      mouseDown_ = e.type == SDL_MOUSEBUTTONDOWN;
      Input::SetPointer(FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)), mouseDown_);
      break;
    case SDL_MOUSEMOTION:
      // While a finger holds the pointer, mouse motion must not pull it away.
      if (e.motion.which == SDL_TOUCH_MOUSEID || finger_) break;
      Input::SetPointer(FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)), mouseDown_);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const std::int64_t id = static_cast<std::int64_t>(e.tfinger.fingerId);
      if (e.type == SDL_FINGERDOWN && !finger_) finger_ = id;
      // Only the finger that took the pointer moves it; a second finger is ignored until the first
      // lifts and a new touch begins.
      if (!finger_ || *finger_ != id) break;
      const Vector2 screen = Input::ScreenSize();
      const bool down = e.type != SDL_FINGERUP;
      Input::SetPointer({e.tfinger.x * screen.x, e.tfinger.y * screen.y}, down);
      if (!down) finger_.reset();
      break;
    }
    default: break;
  }
}

}  // namespace engine
