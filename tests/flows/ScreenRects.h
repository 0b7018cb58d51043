#pragma once
#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Rect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

// Where a UI object is drawn, in screen pixels with y growing downwards (x, y the top-left
// corner); none for an object outside any canvas.
inline std::optional<engine::Rect> ScreenRect(const engine::GameObject* object) {
  auto* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr;
  auto* canvas = object ? object->GetComponentInParent<engine::Canvas>() : nullptr;
  if (!rect || !canvas) return std::nullopt;
  const engine::Canvas* root = canvas->RootCanvas();
  float xMin = 1e9f, yMin = 1e9f, xMax = -1e9f, yMax = -1e9f;
  for (const engine::Vector3& corner : rect->WorldCorners()) {
    const engine::Vector2 screen = root->WorldToScreen(corner);
    xMin = std::min(xMin, screen.x);
    yMin = std::min(yMin, screen.y);
    xMax = std::max(xMax, screen.x);
    yMax = std::max(yMax, screen.y);
  }
  return engine::Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}

// Half a pixel of rounding either way.
inline bool Contains(const engine::Rect& outer, const engine::Rect& inner) {
  constexpr float kSlack = 0.5f;
  return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
         inner.x + inner.width <= outer.x + outer.width + kSlack &&
         inner.y + inner.height <= outer.y + outer.height + kSlack;
}

inline std::string Describe(const engine::Rect& r) {
  return fmt::format("({:.0f}, {:.0f}, {:.0f}x{:.0f})", r.x, r.y, r.width, r.height);
}
