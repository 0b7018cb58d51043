#pragma once
#include <string>
#include <vector>

// One rectangle the level HUD takes on the 720x1280 reference canvas: x, y its top-left corner in
// canvas pixels, y growing downwards.
struct HudRect {
  std::string name;
  float x = 0, y = 0, width = 0, height = 0;
};

// The HUD's safe area (assets/data/HudSafeArea.json): where the top bar, pause and replay, the
// speed switch, the booster row, the countdown frames and the tutorial text are drawn, so that
// level templates can be kept clear of them.
struct HudSafeArea {
  // The reference canvas the rectangles are measured on; a file declaring another is refused.
  static constexpr float kCanvasWidth = 720.f, kCanvasHeight = 1280.f;
  // The rectangles of the file at `path` (a file-system path). Empty, with one error line, when
  // the file is missing, unreadable or malformed.
  static std::vector<HudRect> Load(const std::string& path);
};
