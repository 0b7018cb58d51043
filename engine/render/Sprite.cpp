/*
 * Holds a sprite's data in one immutable shared block that Create fills and the accessors read; a
 * handle without a block answers each accessor with a default.
 */
#include "engine/render/Sprite.h"

namespace engine {

struct Sprite::Data {
  std::string name;
  std::shared_ptr<Texture> texture;
  Rect rect;
  float pixelsPerUnit;
  Vector2 pivot;
  SpriteBorder border;
};

namespace {
// Name and GetTexture return references, so an empty handle needs objects that outlive the call to
// refer to.
const std::string kNoName;
const std::shared_ptr<Texture> kNoTexture;
}  // namespace

Sprite Sprite::Create(std::string name, std::shared_ptr<Texture> texture, Rect textureRect, float pixelsPerUnit,
                      Vector2 pivot, SpriteBorder border) {
  Sprite s;
  // Keeps Size from dividing by zero: 0 or a negative value becomes 100, and a 50-pixel width then
  // gives 0.5 units.
  if (pixelsPerUnit <= 0.f) pixelsPerUnit = 100.f;
  s.data_ = std::make_shared<const Data>(
      Data{std::move(name), std::move(texture), textureRect, pixelsPerUnit, pivot, border});
  return s;
}

const std::string& Sprite::Name() const { return data_ ? data_->name : kNoName; }
const std::shared_ptr<Texture>& Sprite::GetTexture() const { return data_ ? data_->texture : kNoTexture; }
Rect Sprite::TextureRect() const { return data_ ? data_->rect : Rect{}; }
float Sprite::PixelsPerUnit() const { return data_ ? data_->pixelsPerUnit : 100.f; }
Vector2 Sprite::Pivot() const { return data_ ? data_->pivot : Vector2{0.5f, 0.5f}; }
SpriteBorder Sprite::Border() const { return data_ ? data_->border : SpriteBorder{}; }
Vector2 Sprite::Size() const { return data_ ? data_->rect.Size() / data_->pixelsPerUnit : Vector2{}; }

}  // namespace engine
