#pragma once
#include "engine/math/Vector.h"

#include <algorithm>

namespace engine {

// Axis-aligned rectangle from a corner (x, y) and a size. A negative width or height spans
// towards lower coordinates; Min/Max, Contains and Overlaps always use the normalised extent.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float width_, float height_) : x(x_), y(y_), width(width_), height(height_) {}
  constexpr Rect(Vector2 position, Vector2 size) : x(position.x), y(position.y), width(size.x), height(size.y) {}
  static constexpr Rect MinMaxRect(float xMin, float yMin, float xMax, float yMax) {
    return {xMin, yMin, xMax - xMin, yMax - yMin};
  }
  constexpr bool operator==(const Rect&) const = default;

  constexpr Vector2 Position() const { return {x, y}; }
  constexpr Vector2 Size() const { return {width, height}; }
  constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  constexpr Vector2 Min() const { return {std::min(x, x + width), std::min(y, y + height)}; }
  constexpr Vector2 Max() const { return {std::max(x, x + width), std::max(y, y + height)}; }

  // Min edges are inside, max edges outside, so rectangles that tile a plane never both contain a point.
  constexpr bool Contains(Vector2 p) const {
    Vector2 lo = Min(), hi = Max();
    return p.x >= lo.x && p.x < hi.x && p.y >= lo.y && p.y < hi.y;
  }
  // True when the interiors intersect; touching edges do not overlap.
  constexpr bool Overlaps(const Rect& o) const {
    Vector2 lo = Min(), hi = Max(), olo = o.Min(), ohi = o.Max();
    return olo.x < hi.x && ohi.x > lo.x && olo.y < hi.y && ohi.y > lo.y;
  }
};

}  // namespace engine
