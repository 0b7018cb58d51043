#pragma once
#include "engine/math/Rect.h"

#include <optional>
#include <vector>

namespace engine {

class Canvas;
class Graphic;
class RectTransform;

// The graphics a root canvas draws, in draw order (hierarchy order, depth first), with what the
// objects above each one impose on it. Nested canvases that sort on their own are left out.
// Pointers are valid within the current call.
struct CanvasGraphics {
  struct Entry {
    Graphic* graphic = nullptr;
    float alpha = 1.f;           // canvas groups multiplied
    bool blocksRaycasts = true;  // every canvas group above lets raycasts through
    std::optional<Rect> clip;    // screen pixels, y down; from the RectMask2D above
  };

  static std::vector<Entry> Collect(const Canvas& root);
  // The same into `out` (cleared first), keeping its storage.
  static void Collect(const Canvas& root, std::vector<Entry>& out);
  // Screen bounding box of a rectangle transform on `canvas`.
  static Rect ScreenBounds(const Canvas& canvas, const RectTransform& rect);
};

}  // namespace engine
