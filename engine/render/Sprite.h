#pragma once
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/render/Texture.h"

#include <memory>
#include <string>

namespace engine {

// Nine-slice insets in texture pixels (the design's engine order: left, bottom, right, top).
struct SpriteBorder {
  float left = 0, bottom = 0, right = 0, top = 0;
  bool IsZero() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
  bool operator==(const SpriteBorder&) const = default;
};

// A region of a texture with its placement data. A cheap shared handle: copies refer to the same
// sprite and keep its texture alive. A default-constructed Sprite is "none".
class Sprite {
 public:
  Sprite() = default;
  static Sprite Create(std::string name, std::shared_ptr<Texture> texture, Rect textureRect,
                       float pixelsPerUnit = 100.f, Vector2 pivot = {0.5f, 0.5f}, SpriteBorder border = {});

  bool IsValid() const { return data_ != nullptr; }
  explicit operator bool() const { return IsValid(); }

  const std::string& Name() const;                     // "" for none
  const std::shared_ptr<Texture>& GetTexture() const;  // null for none
  Rect TextureRect() const;                            // texture pixels, y down from the top-left
  float PixelsPerUnit() const;
  Vector2 Pivot() const;  // normalised, measured from the bottom-left
  SpriteBorder Border() const;
  bool HasBorder() const { return !Border().IsZero(); }
  Vector2 PixelSize() const { return TextureRect().Size(); }
  Vector2 Size() const;  // world units: pixel size / pixels per unit

  // Identity: the same sprite (copies of one handle), not equal pixels.
  bool operator==(const Sprite& other) const { return data_ == other.data_; }

 private:
  struct Data;
  std::shared_ptr<const Data> data_;
};

}  // namespace engine
