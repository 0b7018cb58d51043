/*
 * Turns an image's settings into quads, each pairing a local rectangle with the part of the sprite
 * it shows. Build clears the list, applies aspect preservation where it is allowed, and hands over
 * to the sliced or filled builder or adds one whole quad. Local rectangles have y up and sprite
 * parts y down, so each builder works with y up and flips v when it emits a piece. The code keeps
 * no state between calls.
 */
#include "engine/ui/ImageMesh.h"

#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {
constexpr float kPi = std::numbers::pi_v<float>;

// A part of the rectangle given in 0..1 of it (y up), with the matching sprite part.
ImageMesh::Piece Part(Rect rect, float u0, float v0, float u1, float v1) {
  // The upper edge v1 becomes the sprite part's top, 1 - v1. In a 100x100 rectangle at 0, 0, u 0
  // to 0.25 with v 0.5 to 1 gives local {0, 50, 25, 50} and uv {0, 0, 0.25, 0.5}.
  return {{rect.x + u0 * rect.width, rect.y + v0 * rect.height, (u1 - u0) * rect.width, (v1 - v0) * rect.height},
          {u0, 1.f - v1, u1 - u0, v1 - v0}};
}

void Sliced(const ImageMesh::Params& p, std::vector<ImageMesh::Piece>& out) {
  const Rect r = p.rect;
  // Without sprite pixels the border fractions below would divide by zero, so one plain quad is
  // drawn.
  if (p.spritePixels.x <= 0 || p.spritePixels.y <= 0) {
    out.push_back(Part(r, 0, 0, 1, 1));
    return;
  }
  float left = p.borderLeft * p.unitsPerPixel, right = p.borderRight * p.unitsPerPixel;
  float bottom = p.borderBottom * p.unitsPerPixel, top = p.borderTop * p.unitsPerPixel;
  // Borders shrink together when the rectangle is smaller than both of them.
  if (left + right > r.width && left + right > 0) {
    // Example: borders of 20 and 40 in a width of 30 give k = 0.5, so they become 10 and 20 and
    // the middle column has no width.
    const float k = r.width / (left + right);
    left *= k;
    right *= k;
  }
  if (bottom + top > r.height && bottom + top > 0) {
    const float k = r.height / (bottom + top);
    bottom *= k;
    top *= k;
  }
  const float xs[4] = {r.x, r.x + left, r.x + r.width - right, r.x + r.width};
  const float ys[4] = {r.y, r.y + bottom, r.y + r.height - top, r.y + r.height};
  // Taken from the unshrunk borders, so a squeezed corner still shows its whole border art. A 16
  // pixel border on a 64 pixel sprite cuts at 0.25 and 0.75.
  const float us[4] = {0, p.borderLeft / p.spritePixels.x, 1 - p.borderRight / p.spritePixels.x, 1};
  const float vs[4] = {0, p.borderBottom / p.spritePixels.y, 1 - p.borderTop / p.spritePixels.y, 1};  // y up
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      if (row == 1 && col == 1 && !p.fillCenter) continue;
      // Drops cells without area, such as those of a zero border; with no borders at all just the
      // centre is left.
      if (xs[col + 1] - xs[col] <= 0 || ys[row + 1] - ys[row] <= 0) continue;
      out.push_back({Rect::MinMaxRect(xs[col], ys[row], xs[col + 1], ys[row + 1]),
                     Rect::MinMaxRect(us[col], 1 - vs[row + 1], us[col + 1], 1 - vs[row])});
    }
  }
}

// Angles follow atan2: 0 points right and they grow counter-clockwise. They are measured in the
// 0..1 square, so a rectangle that is not square stretches the sector with it.
struct Sweep {
  Vector2 centre;  // 0..1 of the rectangle
  float start;     // radians
  float range;     // radians
};

Sweep RadialSweep(ImageMesh::FillMethod method, int origin, bool clockwise) {
  // Wraps any origin into 0..3, negative ones included: -1 becomes 3 and 5 becomes 1.
  const int o = ((origin % 4) + 4) % 4;
  const float turn = clockwise ? 1.f : -1.f;
  if (method == ImageMesh::FillMethod::Radial90) {
    static constexpr Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    static constexpr float middles[4] = {kPi / 4, -kPi / 4, -3 * kPi / 4, 3 * kPi / 4};
    // The start lies an eighth of a turn to one side of the corner's diagonal. At the bottom-left,
    // clockwise starts at pi/2 (up) and ends at 0 (right); counter-clockwise runs the other way.
    return {corners[o], middles[o] + turn * kPi / 4, kPi / 2};
  }
  if (method == ImageMesh::FillMethod::Radial180) {
    static constexpr Vector2 edges[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
    static constexpr float normals[4] = {kPi / 2, 0, -kPi / 2, kPi};
    // Starts a quarter turn from the inward normal: from the bottom edge, clockwise goes from pi
    // (left) over the top to 0.
    return {edges[o], normals[o] + turn * kPi / 2, kPi};
  }
  static constexpr float starts[4] = {-kPi / 2, 0, kPi / 2, kPi};
  return {{0.5f, 0.5f}, starts[o], 2 * kPi};
}

bool InSweep(const Sweep& s, float amount, bool clockwise, float u, float v) {
  const float angle = std::atan2(v - s.centre.y, u - s.centre.x);
  float rel = clockwise ? s.start - angle : angle - s.start;
  // fmod keeps the sign, so a negative remainder is moved up by a full turn to land in 0..2 pi.
  rel = std::fmod(rel, 2 * kPi);
  if (rel < 0) rel += 2 * kPi;
  // Rounding can put a point on the starting edge just short of a full turn; without this it would
  // count as the last part filled, not the first.
  if (rel > 2 * kPi - 1e-5f) rel = 0;
  return rel <= amount * s.range + 1e-5f;
}

// Radial fills are drawn as the grid cells whose centres lie in the swept sector, merged into runs
// per column: the quads of the draw list carry no per-corner texture coordinates for a true wedge.
void Radial(const ImageMesh::Params& p, Rect rect, std::vector<ImageMesh::Piece>& out) {
  if (p.fillAmount <= 0) return;
  if (p.fillAmount >= 1) {
    out.push_back(Part(rect, 0, 0, 1, 1));
    return;
  }
  const Sweep sweep = RadialSweep(p.fillMethod, p.fillOrigin, p.fillClockwise);
  constexpr int n = ImageMesh::kRadialGrid;
  constexpr float cell = 1.f / n;
  for (int col = 0; col < n; ++col) {
    const float u = (col + 0.5f) * cell;
    int runStart = -1;
    // The extra pass at row n is never inside, which closes a run reaching the top: rows 20 to 31
    // come out as v 0.625 to 1.
    for (int row = 0; row <= n; ++row) {
      const bool in = row < n && InSweep(sweep, p.fillAmount, p.fillClockwise, u, (row + 0.5f) * cell);
      if (in && runStart < 0) runStart = row;
      if (!in && runStart >= 0) {
        out.push_back(Part(rect, col * cell, runStart * cell, (col + 1) * cell, row * cell));
        runStart = -1;
      }
    }
  }
}

void Filled(const ImageMesh::Params& p, Rect rect, std::vector<ImageMesh::Piece>& out) {
  const float a = Mathf::Clamp01(p.fillAmount);
  if (a <= 0) return;
  switch (p.fillMethod) {
    case ImageMesh::FillMethod::Horizontal:
      // The sprite part is cropped along with the rectangle, so the picture is uncovered and not
      // squeezed. At 0.25 from the right, the right quarter shows the sprite's right quarter. Any
      // origin other than 1 counts as 0.
      out.push_back(p.fillOrigin == 1 ? Part(rect, 1 - a, 0, 1, 1) : Part(rect, 0, 0, a, 1));
      return;
    case ImageMesh::FillMethod::Vertical:
      out.push_back(p.fillOrigin == 1 ? Part(rect, 0, 1 - a, 1, 1) : Part(rect, 0, 0, 1, a));
      return;
    default: {
      // Room for the most runs a sweep gives (two a column), once: a fill counting up grows no list.
      out.reserve(2 * ImageMesh::kRadialGrid);
      ImageMesh::Params clamped = p;
      clamped.fillAmount = a;
      Radial(clamped, rect, out);
    }
  }
}
}  // namespace

Rect ImageMesh::PreserveAspect(Rect rect, Vector2 spritePixels, Vector2 pivot) {
  // Nothing to preserve without a sprite or an area, and the ratios below need positive sizes.
  if (spritePixels.x <= 0 || spritePixels.y <= 0 || rect.width <= 0 || rect.height <= 0) return rect;
  const float spriteRatio = spritePixels.x / spritePixels.y;
  const float rectRatio = rect.width / rect.height;
  if (spriteRatio > rectRatio) {
    const float h = rect.width / spriteRatio;
    rect.y += (rect.height - h) * pivot.y;
    rect.height = h;
  } else {
    // Example: a square sprite in a 200x100 rectangle gets width 100; the spare 100 is split by
    // the pivot, so 0.5 moves x by 50.
    const float w = rect.height * spriteRatio;
    rect.x += (rect.width - w) * pivot.x;
    rect.width = w;
  }
  return rect;
}

std::vector<ImageMesh::Piece> ImageMesh::Build(const Params& p) {
  std::vector<Piece> out;
  Build(p, out);
  return out;
}

void ImageMesh::Build(const Params& p, std::vector<Piece>& out) {
  // Clearing keeps the capacity, and comes before the early return so that an empty rectangle
  // leaves no old pieces behind.
  out.clear();
  if (p.rect.width == 0 || p.rect.height == 0) return;
  const bool keepAspect = p.preserveAspect && p.type != Type::Sliced;
  const Rect rect = keepAspect ? PreserveAspect(p.rect, p.spritePixels, p.pivot) : p.rect;
  switch (p.type) {
    case Type::Sliced: Sliced(p, out); return;
    case Type::Filled: Filled(p, rect, out); return;
    case Type::Simple: break;
  }
  out.push_back(Part(rect, 0, 0, 1, 1));
}

}  // namespace engine
