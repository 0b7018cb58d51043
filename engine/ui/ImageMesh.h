#pragma once
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

#include <vector>

namespace engine {

// The quads an image draws: each a local rectangle (canvas units, y up) and the part of the sprite
// it shows (0..1 of the sprite's rectangle, y down from its top-left).
struct ImageMesh {
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

  struct Piece {
    Rect local;
    Rect uv;
  };

  struct Params {
    Rect rect;                  // the image's local rectangle
    Vector2 pivot{0.5f, 0.5f};  // where a preserved aspect shrinks towards
    Type type = Type::Simple;
    Vector2 spritePixels{};  // zero: no sprite (a plain quad)
    // Sliced: border in sprite pixels (left, bottom, right, top) and canvas units per sprite pixel.
    float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
    float unitsPerPixel = 1.f;
    bool fillCenter = true;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial90 (the corner it turns about):
    // 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right. Radial180 (the edge it turns about):
    // 0 bottom, 1 left, 2 top, 3 right. Radial360 (where it starts): 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    float fillAmount = 1.f;
    bool fillClockwise = true;
    bool preserveAspect = false;
    bool operator==(const Params&) const = default;
  };

  static std::vector<Piece> Build(const Params& params);
  // The same into `out`, its room reused: an image whose fill or size changes every frame.
  static void Build(const Params& params, std::vector<Piece>& out);
  // The rectangle kept when the sprite's aspect is preserved inside `rect`.
  static Rect PreserveAspect(Rect rect, Vector2 spritePixels, Vector2 pivot);
  // Cells per side of the grid a radial fill is approximated on.
  static constexpr int kRadialGrid = 32;
};

}  // namespace engine
