/*
 * Turns sprites, nine-slices, textures and plain rectangles into quads, each a source rect plus
 * four screen corners. The Add calls all funnel into AddQuad, which drops what cannot be seen and
 * stores the rest with a copy of the innermost clip. PushClip and PopClip therefore affect only
 * quads added between them, and call order is draw order.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
std::array<Vector2, 4> Corners(Rect r) {
  return {Vector2{r.x, r.y}, Vector2{r.x + r.width, r.y}, Vector2{r.x + r.width, r.y + r.height},
          Vector2{r.x, r.y + r.height}};
}

// Disjoint rects give an empty rect, not a negative one: x spans 0..10 and 20..30 give lo 20 and
// hi 10, so the result is 20..20.
Rect Intersect(Rect a, Rect b) {
  Vector2 lo{std::max(a.Min().x, b.Min().x), std::max(a.Min().y, b.Min().y)};
  Vector2 hi{std::min(a.Max().x, b.Max().x), std::min(a.Max().y, b.Max().y)};
  return Rect::MinMaxRect(lo.x, lo.y, std::max(lo.x, hi.x), std::max(lo.y, hi.y));
}
}  // namespace

void DrawList::AddSprite(const Sprite& sprite, Rect dest, Color color, bool flipX, bool flipY) {
  if (!sprite) return;
  auto c = Corners(dest);
  // Swapping corners mirrors the picture in place: the source rect is unchanged, only where its
  // corners land differs.
  if (flipX) {
    std::swap(c[0], c[1]);
    std::swap(c[2], c[3]);
  }
  if (flipY) {
    std::swap(c[0], c[3]);
    std::swap(c[1], c[2]);
  }
  AddQuad(sprite.GetTexture(), sprite.TextureRect(), c, color);
}

void DrawList::AddSliced(const Sprite& sprite, Rect dest, Color color, float borderScale) {
  if (!sprite) return;
  if (!sprite.HasBorder()) {
    AddSprite(sprite, dest, color);
    return;
  }
  const Rect src = sprite.TextureRect();
  const SpriteBorder b = sprite.Border();
  // Texture-space columns/rows (y down: top border first), then the screen-space ones.
  const float sx[4] = {src.x, src.x + b.left, src.x + src.width - b.right, src.x + src.width};
  const float sy[4] = {src.y, src.y + b.top, src.y + src.height - b.bottom, src.y + src.height};
  float left = b.left * borderScale, right = b.right * borderScale;
  float top = b.top * borderScale, bottom = b.bottom * borderScale;
  const float w = std::abs(dest.width), h = std::abs(dest.height);
  // Both borders shrink by one factor so that they meet instead of overlapping: left 30 and right
  // 10 in a width of 20 give k = 0.5, so 15 and 5, and the middle column is empty.
  if (left + right > w && left + right > 0) {
    float k = w / (left + right);
    left *= k;
    right *= k;
  }
  if (top + bottom > h && top + bottom > 0) {
    float k = h / (top + bottom);
    top *= k;
    bottom *= k;
  }
  const float dx[4] = {dest.x, dest.x + left, dest.x + w - right, dest.x + w};
  const float dy[4] = {dest.y, dest.y + top, dest.y + h - bottom, dest.y + h};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      // Empty cells are skipped, such as those of a zero border or a squeezed-out middle.
      if (dx[col + 1] - dx[col] <= 0.f || dy[row + 1] - dy[row] <= 0.f) continue;
      if (sx[col + 1] - sx[col] <= 0.f || sy[row + 1] - sy[row] <= 0.f) continue;
      Rect s = Rect::MinMaxRect(sx[col], sy[row], sx[col + 1], sy[row + 1]);
      Rect d = Rect::MinMaxRect(dx[col], dy[row], dx[col + 1], dy[row + 1]);
      AddQuad(sprite.GetTexture(), s, Corners(d), color);
    }
  }
}

void DrawList::AddSpritePart(const Sprite& sprite, Rect uvRect, Rect dest, Color color) {
  if (!sprite) return;
  Rect r = sprite.TextureRect();
  // With a sprite at x 100, 64 wide, uvRect.x 0.5 starts reading at texel 132.
  Rect s{r.x + uvRect.x * r.width, r.y + uvRect.y * r.height, uvRect.width * r.width, uvRect.height * r.height};
  AddQuad(sprite.GetTexture(), s, Corners(dest), color);
}

void DrawList::AddTexture(std::shared_ptr<Texture> texture, Rect source, Rect dest, Color color) {
  AddQuad(std::move(texture), source, Corners(dest), color);
}

void DrawList::AddQuad(std::shared_ptr<Texture> texture, Rect source, const std::array<Vector2, 4>& corners,
                       Color color) {
  if (color.a <= 0.f) return;
  std::optional<Rect> clip;
  if (!clips_.empty()) {
    clip = clips_.back();
    if (Outside(corners, *clip)) return;
  }
  items_.push_back({std::move(texture), source, corners, color, clip});
}

// A pixel's margin, so a quad a rasteriser would still touch at the clip's rounded edge is kept.
bool DrawList::Outside(const std::array<Vector2, 4>& corners, Rect clip) {
  // Tests the bounding box, so a rotated quad that misses the clip may still be kept.
  Vector2 lo = corners[0], hi = corners[0];
  for (const Vector2& c : corners) {
    lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
    hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
  }
  return hi.x <= clip.Min().x - 1.f || lo.x >= clip.Max().x + 1.f || hi.y <= clip.Min().y - 1.f ||
         lo.y >= clip.Max().y + 1.f;
}

void DrawList::AddRect(Rect dest, Color color) { AddQuad(nullptr, {}, Corners(dest), color); }

void DrawList::PushClip(Rect screenRect) {
  Rect r = Rect::MinMaxRect(screenRect.Min().x, screenRect.Min().y, screenRect.Max().x, screenRect.Max().y);
  // Storing the intersection lets AddQuad look at the top entry alone, and a nested clip can never
  // widen its parent.
  clips_.push_back(clips_.empty() ? r : Intersect(clips_.back(), r));
}

void DrawList::PopClip() {
  // A pop without a matching push is ignored.
  if (!clips_.empty()) clips_.pop_back();
}

void DrawList::Clear() {
  items_.clear();
  clips_.clear();
}

}  // namespace engine
