#pragma once
#include "engine/content/ComponentRegistry.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"

#include <optional>
#include <string>

namespace engine {

// Turns one procedural sprite description into pixels, with analytic edge anti-aliasing.
//
//   file   := { "ppu": 100, "colors": { "outline": "#2B2B3A", ... }, "sets": { set... }, "sprites": [ sprite... ] }
//   set    := "color": { "red": { "main": "#E53935", "dark": "#8E1B1B" }, "blue": { ... } }
//   sprite := { "name": "box/{color}/large", "for": ["color", ...], "size": [w, h] (pixels),
//               "ppu", "pivot": [x, y] (0..1 from the bottom-left), "border": [left, bottom, right, top],
//               "rotate": degrees (turns every layer about the centre), "layers": [ layer... ] }
//   A sprite with "for" is repeated for every combination of keys of the named sets (sets of every
//   file in the folder are shared). In its strings "{color}" becomes the key and "{color.main}" the
//   field; a string that is exactly "{set.field}" takes the field's JSON value (numbers, arrays).
//   layer  := { "shape": "rect" | "roundbox" | "circle" | "ellipse" | "polygon" | "star" | "heart" |
//                        "arrow" | "arc" | "capsule" | "face",
//               "center": [x, y] (pixels, y down; default the sprite's centre), "offset": [dx, dy],
//               "size": [w, h] or "inset": px (the sprite's size less the inset on each side),
//               "radius" (roundbox corners, circle, arc), "rotate" (degrees, clockwise),
//               "round" (px the outline is pushed out), polygon "points": [[x, y]...] about the centre,
//               star "spikes" and "inner" (0..1), arrow "shaft" and "head" (widths/length in px; size = [length, head
//               width]), arc "from"/"to" (degrees, 0 = right, clockwise) and "width", capsule "from"/"to" and "width",
//               face "mood" ("happy" | "angry" | "calm") and "eyes" (pupil colour),
//               "fill": colour | {"linear": [top, bottom]} | {"radial": [centre, edge]},
//               "stroke": {"color", "width"} (inside the edge), "soften" (edge blur in px), "opacity",
//               "clip": true (only where the layers below are), "erase": true (cuts its shape out of the
//               layers below: holes and windows), "grid": {"cols", "rows", "spacing": [dx, dy]} }
//   colour := "#RRGGBB" | "#RRGGBBAA" | "$name" (from "colors")
struct SpriteRasterizer {
  struct Result {
    Image image;
    float pixelsPerUnit = 100.f;
    Vector2 pivot{0.5f, 0.5f};
    SpriteBorder border;
  };
  // Null with `error` set when the description cannot be drawn.
  static std::optional<Result> Rasterize(const Json& sprite, const Json& palette, float defaultPpu, std::string& error);
};

}  // namespace engine
