#pragma once
#include <functional>
#include <string>

namespace VelmoraSDK {

// What the ads need from the game's screens, installed by the game. Until a hook is installed the
// ads behave as with no screens: the splash is never up and its transitions finish at once, the
// loading screen counts as done, toasts only reach the log.
struct AdsUiHooks {
  // Puts the splash cover up or down; `done` (may be empty) runs when the transition finished.
  std::function<void(bool show, bool fade, std::function<void()> done)> showSplash;
  std::function<bool()> isShowingSplash;
  // The start-up loading screen has ended, and ending it early.
  std::function<bool()> isDoneLoad;
  std::function<void()> forceDoneLoad;
  std::function<void(const std::string& text)> showToast;

  static AdsUiHooks& Current();
  static void ResetForTests() { Current() = AdsUiHooks{}; }

  static void ShowSplash(bool show, bool fade, std::function<void()> done);
  static bool IsShowingSplash();
  static bool IsDoneLoad();
  static void ForceDoneLoad();
  static void ShowToast(const std::string& text);
};

}  // namespace VelmoraSDK
