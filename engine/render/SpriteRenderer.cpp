/*
 * Loads and stores how one sprite is shown, works out its drawn size, and puts the component on
 * the current renderer's list. Both Deserialize and OnEnable call Track, so the same component can
 * be passed to it more than once; without a current engine neither does.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/content/PrefabContext.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/Sprites.h"

#include <array>
#include <atomic>
#include <cmath>

namespace engine {
namespace {
// Counts up atomically from 1, so components built on different threads still get distinct
// serials.
std::uint64_t NextSerial() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}

constexpr std::array<EnumName<SpriteRenderer::DrawMode>, 2> kDrawModes = {
    {{"Simple", SpriteRenderer::DrawMode::Simple}, {"Sliced", SpriteRenderer::DrawMode::Sliced}}};
}  // namespace

SpriteRenderer::SpriteRenderer() : serial_(NextSerial()) {}

void SpriteRenderer::SetSortingLayerName(std::string name) {
  // Looked up before the move below, which leaves `name` unspecified.
  sortingLayerValue_ = SortingLayer::NameToValue(name);
  sortingLayerName_ = std::move(name);
}

Vector2 SpriteRenderer::LocalSize() const {
  if (drawMode_ == DrawMode::Sliced) return size_;
  return sprite_.Size();
}

Vector2 SpriteRenderer::WorldSize() const {
  Vector2 local = LocalSize();
  Transform* t = transform();
  if (!t) return local;
  Vector3 s = t->LossyScale();
  // A scale of -2 on a width of 3 gives 6, so mirroring never makes the size negative.
  return {local.x * std::fabs(s.x), local.y * std::fabs(s.y)};
}

void SpriteRenderer::OnEnable() {
  if (Engine::HasCurrent()) Renderer::Get().Track(this);
}

void SpriteRenderer::Deserialize(const Json& fields, PrefabContext& context) {
  // An explicit null clears the sprite, as does an empty name; null is caught first, so it never
  // reaches Read as a name.
  if (auto it = fields.find("sprite"); it != fields.end() && it->is_null()) {
    sprite_ = {};
  } else if (std::string name; context.Read(fields, "sprite", name)) {
    sprite_ = name.empty() ? Sprite{} : Sprites::Get(name);
  }
  context.Read(fields, "color", color_);
  context.Read(fields, "flipX", flipX_);
  context.Read(fields, "flipY", flipY_);
  std::string layer;
  // Goes through the setter so the stored sorting value changes together with the name.
  if (context.Read(fields, "sortingLayer", layer)) SetSortingLayerName(std::move(layer));
  context.Read(fields, "sortingOrder", sortingOrder_);
  context.ReadEnum(fields, "drawMode", drawMode_, std::span<const EnumName<DrawMode>>(kDrawModes));
  context.Read(fields, "size", size_);
  // Listed as it is made, even under an inactive prefab root: a pooled node first shown in play
  // then adds nothing to the renderer's list.
  if (Engine::HasCurrent()) Renderer::Get().Track(this);
}

}  // namespace engine
