#pragma once
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/render/Image.h"

#include <array>
#include <optional>
#include <span>

namespace engine {

class Texture;

// One quad in output pixels (y down). Corners map the source rect's top-left, top-right,
// bottom-right and bottom-left, so any rotation or mirror is just a different corner order.
struct RenderQuad {
  const Texture* texture = nullptr;  // null draws solid colour; valid only during the call
  Rect source;                       // texture pixels
  std::array<Vector2, 4> corners{};
  Color color = Color::White();  // multiplies the texture, straight alpha
};

// Where pixels go. The renderer calls, per frame: BeginFrame, then Clear/SetClip/DrawQuads in
// draw order, ReadPixels when a screenshot is wanted, EndFrame (presents).
class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  // True for the backend that draws nothing (tests, tools); the renderer then skips building quads.
  virtual bool IsNull() const { return false; }
  virtual Vector2 OutputSize() const = 0;
  virtual void BeginFrame() = 0;
  virtual void Clear(Color color) = 0;
  // Screen rectangle outside of which nothing is drawn; nullopt draws everywhere.
  virtual void SetClip(const std::optional<Rect>& clip) = 0;
  virtual void DrawQuads(std::span<const RenderQuad> quads) = 0;
  // The frame drawn so far. False when this backend has no pixels.
  virtual bool ReadPixels(Image& out) = 0;
  virtual void EndFrame() = 0;
};

}  // namespace engine
