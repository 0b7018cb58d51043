/*
 * Feeds hand-built SDL events to an EventPump and checks what reaches the engine: focus and pause
 * callbacks, app-state changes for the ads service, pointer state in Input, the resize callback
 * and the quit flag. Small builders fill in the fields a test needs and leave the rest zero.
 * Pointer tests keep one order: hand over events, step the host a frame, then read Input, which is
 * static state shared between tests.
 */
#include "engine/app/EventPump.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/TestHost.h"
#include "engine/services/Services.h"
#include "tests/support/fakes/FakeMobileAds.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {
// Records callbacks as words in arrival order, so one vector comparison catches wrong order,
// repeats and omissions together.
struct Watcher final : Component {
  std::vector<std::string> calls;
  void OnApplicationFocus(bool f) override { calls.push_back(f ? "focus" : "blur"); }
  void OnApplicationPause(bool p) override { calls.push_back(p ? "pause" : "resume"); }
};

SDL_Event Window(Uint8 kind) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = kind;
  return e;
}

// Motion and button data are separate members of the SDL_Event union, so the one written has to
// match the type.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
  } else {
    e.button.x = x;
    e.button.y = y;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
  }
  return e;
}

// x and y are fractions of the window, as SDL reports touches, not pixels.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

class EventPumpTest : public ::testing::Test {
 protected:
  // Input outlives a test, so it is reset on both sides. The screen size turns finger fractions
  // into the pixel positions expected below.
  void SetUp() override {
    Input::Reset();
    Input::SetScreenSize({720, 1280});
  }
  void TearDown() override { Input::Reset(); }
  TestHost host;
  EventPump pump;
};
}  // namespace

TEST_F(EventPumpTest, FocusAndPauseAreBroadcastOncePerChange) {
  auto* w = GameObject::Create("w")->AddComponent<Watcher>();
  // The opening FOCUS_GAINED yields no call, so the pump starts out focused. The second
  // FOCUS_LOST, HIDDEN after MINIMIZED and SHOWN after RESTORED repeat a known state and are
  // dropped too.
  for (Uint8 kind :
       {SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED,
        SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_SHOWN})
    pump.Handle(Window(kind));
  SDL_Event bg{};
  bg.type = SDL_APP_WILLENTERBACKGROUND;
  pump.Handle(bg);
  bg.type = SDL_APP_DIDENTERFOREGROUND;
  pump.Handle(bg);
  EXPECT_EQ(w->calls, (std::vector<std::string>{"blur", "pause", "resume", "focus", "pause", "resume"}));
}

// The app-open ad only shows while the app is in the foreground: the platform layer is the one
// that knows, and tells the mobile-ads service on every background and foreground change.
TEST_F(EventPumpTest, BackgroundAndForegroundReachTheMobileAdsListeners) {
  auto& mobile = Services::Install(std::make_unique<FakeMobileAds>());
  std::vector<std::string> heard;
  mobile.AppStateChanged.Add({this, 1}, [&](AppState state) { heard.emplace_back(AppStateName(state)); });
  // Focus changes are not heard here: MINIMIZED gives the first Background, HIDDEN adds nothing,
  // and RESTORED gives Foreground.
  for (Uint8 kind : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_HIDDEN,
                     SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_RESTORED})
    pump.Handle(Window(kind));
  SDL_Event app{};
  app.type = SDL_APP_WILLENTERBACKGROUND;
  pump.Handle(app);
  app.type = SDL_APP_DIDENTERFOREGROUND;
  pump.Handle(app);
  host.Step(2);
  EXPECT_EQ(heard, (std::vector<std::string>{"Background", "Foreground", "Background", "Foreground"}));
  Services::Reset();
}

TEST_F(EventPumpTest, TheMouseDrivesThePointer) {
  pump.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 200));
  host.Step();
  EXPECT_TRUE(Input::GetMouseButtonDown());
  EXPECT_EQ(Input::MousePosition(), Vector2(100, 200));
  pump.Handle(Mouse(SDL_MOUSEMOTION, 120, 210));
  host.Step();
  EXPECT_TRUE(Input::GetMouseButton());
  EXPECT_EQ(Input::MousePosition(), Vector2(120, 210));
  pump.Handle(Mouse(SDL_MOUSEBUTTONUP, 120, 210));
  host.Step();
  EXPECT_TRUE(Input::GetMouseButtonUp());
}

TEST_F(EventPumpTest, TheFirstFingerIsThePointerAndSynthesisedMouseEventsAreIgnored) {
  pump.Handle(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.25f));
  pump.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_TOUCH_MOUSEID));
  pump.Handle(Finger(SDL_FINGERDOWN, 2, 0.9f, 0.9f));
  host.Step();
  EXPECT_TRUE(Input::GetMouseButtonDown());
  // 0.5 * 720 = 360 and 0.25 * 1280 = 320: the first finger's place, not the mouse's (5, 5) or the
  // second finger's (648, 1152).
  EXPECT_EQ(Input::MousePosition(), Vector2(360, 320));
  pump.Handle(Finger(SDL_FINGERUP, 2, 0.9f, 0.9f));
  host.Step();
  EXPECT_TRUE(Input::GetMouseButton());
  pump.Handle(Finger(SDL_FINGERUP, 1, 0.5f, 0.5f));
  host.Step();
  EXPECT_TRUE(Input::GetMouseButtonUp());
  // The lifting event moves the pointer as well: 0.5 * 1280 = 640.
  EXPECT_EQ(Input::MousePosition(), Vector2(360, 640));
}

TEST_F(EventPumpTest, ClosingAndResizingReachTheApplication) {
  Vector2 resized;
  pump.onResize = [&](int w, int h) { resized = {static_cast<float>(w), static_cast<float>(h)}; };
  SDL_Event e = Window(SDL_WINDOWEVENT_SIZE_CHANGED);
  e.window.data1 = 400;
  e.window.data2 = 800;
  pump.Handle(e);
  EXPECT_EQ(resized, Vector2(400, 800));
  EXPECT_FALSE(pump.QuitRequested());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  pump.Handle(quit);
  EXPECT_TRUE(pump.QuitRequested());
}
