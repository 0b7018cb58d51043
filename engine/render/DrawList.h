#pragma once
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/render/Sprite.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

// Screen-space quads for one frame, in pixels with y down (the same space as Input::MousePosition),
// drawn in the order they were added. The UI toolkit fills these (Renderer::Submit).
class DrawList {
 public:
  struct Item {
    std::shared_ptr<Texture> texture;  // null: solid colour
    Rect source;                       // texture pixels
    std::array<Vector2, 4> corners;    // top-left, top-right, bottom-right, bottom-left of `source`
    Color color;
    std::optional<Rect> clip;
  };

  // The whole sprite stretched over `dest` (x, y = top-left corner).
  void AddSprite(const Sprite& sprite, Rect dest, Color color = Color::White(), bool flipX = false, bool flipY = false);
  // Nine-slice: corners keep their pixel size times `borderScale` (shrunk when `dest` is too small),
  // edges and centre stretch. A sprite without a border draws as AddSprite.
  void AddSliced(const Sprite& sprite, Rect dest, Color color = Color::White(), float borderScale = 1.f);
  // Part of a sprite: `uvRect` in 0..1 of the sprite's own rect, y down (fill bars, masks).
  void AddSpritePart(const Sprite& sprite, Rect uvRect, Rect dest, Color color = Color::White());
  void AddTexture(std::shared_ptr<Texture> texture, Rect source, Rect dest, Color color = Color::White());
  // Any parallelogram or quad, e.g. a rotated image.
  void AddQuad(std::shared_ptr<Texture> texture, Rect source, const std::array<Vector2, 4>& corners, Color color);
  void AddRect(Rect dest, Color color);

  // Clips what is added until the matching PopClip, intersected with the enclosing clip. Quads
  // wholly outside the clip are left out (the rows of a scroll list out of view cost nothing).
  void PushClip(Rect screenRect);
  void PopClip();

  const std::vector<Item>& Items() const { return items_; }
  bool Empty() const { return items_.empty(); }
  void Clear();

 private:
  static bool Outside(const std::array<Vector2, 4>& corners, Rect clip);

  std::vector<Item> items_;
  std::vector<Rect> clips_;
};

}  // namespace engine
