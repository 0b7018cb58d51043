#pragma once
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Sprite.h"

#include <cstdint>
#include <string>

namespace engine {

// Draws a sprite at its transform: size = sprite size x |lossy scale| (or Size() when sliced),
// rotated and mirrored with the transform. Sorted by sorting layer, sorting order, then creation.
class SpriteRenderer final : public Component {
 public:
  enum class DrawMode { Simple, Sliced };

  SpriteRenderer();

  const Sprite& GetSprite() const { return sprite_; }
  void SetSprite(Sprite sprite) { sprite_ = std::move(sprite); }
  Color GetColor() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  bool FlipX() const { return flipX_; }
  void SetFlipX(bool flip) { flipX_ = flip; }
  bool FlipY() const { return flipY_; }
  void SetFlipY(bool flip) { flipY_ = flip; }

  const std::string& SortingLayerName() const { return sortingLayerName_; }
  void SetSortingLayerName(std::string name);
  int SortingLayerValue() const { return sortingLayerValue_; }
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  DrawMode GetDrawMode() const { return drawMode_; }
  void SetDrawMode(DrawMode mode) { drawMode_ = mode; }
  Vector2 Size() const { return size_; }  // world units, used when sliced
  void SetSize(Vector2 size) { size_ = size; }

  // Unscaled local size: the sprite's size, or Size() when sliced.
  Vector2 LocalSize() const;
  // World-space drawn size (absolute lossy scale applied).
  Vector2 WorldSize() const;

  std::uint64_t CreationSerial() const { return serial_; }

  // Fields: "sprite" (name in the atlas), "color", "flipX", "flipY", "sortingLayer" (name),
  // "sortingOrder", "drawMode" ("Simple" | "Sliced"), "size" ([w, h] world units).
  void Deserialize(const Json& fields, PrefabContext& context);

  void OnEnable() override;

 private:
  Sprite sprite_;
  Color color_ = Color::White();
  bool flipX_ = false;
  bool flipY_ = false;
  std::string sortingLayerName_ = "Default";
  int sortingLayerValue_ = 0;
  int sortingOrder_ = 0;
  DrawMode drawMode_ = DrawMode::Simple;
  Vector2 size_{1, 1};
  std::uint64_t serial_;
  std::uint64_t trackedBy_ = 0;  // the serial of the renderer listing it
  friend class Renderer;
};

}  // namespace engine
