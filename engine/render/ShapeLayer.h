#pragma once
#include "engine/content/ComponentRegistry.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

#include <string>
#include <vector>

namespace engine {

// One drawable layer of a procedural sprite: a shape given by its signed distance (pixels,
// negative inside) with a fill, an inner stroke and a soft or crisp edge. The JSON form is
// documented in SpriteRasterizer.h.
class ShapeLayer {
 public:
  // Where a sprite's layers are drawn: coordinates are given in the unturned design frame of
  // `size`, which is turned by `rotation` degrees about its centre and shifted by `origin`.
  struct Frame {
    Vector2 size;
    Vector2 origin;
    float rotation = 0;
  };
  // One JSON layer can stand for several (grids, faces). `palette` maps "$name" to colours.
  // False with `error` set when the layer cannot be read.
  static bool Parse(const Json& layer, const Frame& frame, const Json& palette, std::vector<ShapeLayer>& out,
                    std::string& error);

  float Distance(Vector2 p) const;
  // Colour and coverage at `p` whose distance is `d`.
  Color Shade(Vector2 p, float d) const;
  // Pixels that can be touched, in sprite space.
  Rect Bounds() const;
  bool ClipsToBelow() const { return clip_; }
  // Removes coverage below instead of painting.
  bool Erases() const { return erase_; }

 private:
  enum class Kind { Rect, RoundBox, Circle, Ellipse, Polygon, Arc, Capsule };
  enum class Fill { None, Solid, Linear, Radial };

  static bool ParseFace(const Json& layer, const Frame& frame, const Json& palette, std::vector<ShapeLayer>& out,
                        std::string& error);
  bool ParseGeometry(const Json& layer, Vector2 spriteSize, std::string& error);
  void FinishBounds();
  bool ParsePaint(const Json& layer, const Json& palette, std::string& error);
  Color FillAt(Vector2 p) const;

  Kind kind_ = Kind::Rect;
  Vector2 center_;
  Vector2 half_;                 // half size
  float radius_ = 0;             // corner radius, circle radius, arc radius
  float width_ = 0;              // arc / capsule line width
  float from_ = 0, to_ = 0;      // arc angles (radians)
  Vector2 a_, b_;                // capsule ends (local)
  std::vector<Vector2> points_;  // polygon (local)
  float cos_ = 1, sin_ = 0;      // rotation
  float round_ = 0;              // inflates the shape
  float extent_ = 0;             // bounding radius around the centre
  float vertical_ = 1;           // half height on screen, for vertical gradients

  Fill fill_ = Fill::None;
  Color color0_, color1_;
  Vector2 focus_;  // radial gradient centre offset
  Color stroke_ = Color::Clear();
  float strokeWidth_ = 0;
  float soften_ = 1;
  float opacity_ = 1;
  bool clip_ = false;
  bool erase_ = false;
};

}  // namespace engine
