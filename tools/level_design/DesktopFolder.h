#pragma once
#include <string>

// Shows a folder in the desktop's file browser. Does nothing without a desktop session.
struct DesktopFolder {
  // A graphical session is present (X11 or Wayland).
  static bool HasDesktop();
  // Runs xdg-open with the folder as its only argument, no shell in between; false when it could
  // not be started or failed.
  static bool Open(const std::string& folder);
};
