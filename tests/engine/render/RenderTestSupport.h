/*
 * Shared helpers for the render tests: a backend that records instead of drawing, and makers for
 * sprites and cameras with plain defaults. The recorded data lives in a Frame owned by the test,
 * which can thus read it after giving the backend away. By default a camera sits at z -10 and
 * sprites at z 0, in front of it.
 */
#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

#include <string>
#include <vector>

namespace engine::test {

// Keeps every quad of the last frame, in draw order.
class RecordingBackend final : public RenderBackend {
 public:
  struct Frame {
    std::vector<RenderQuad> quads;
    std::vector<Color> clears;
  };
  // The frame is borrowed, so it must outlive any frame rendered through this backend.
  explicit RecordingBackend(Frame* frame, Vector2 size = {720, 1280}) : frame_(frame), size_(size) {}
  Vector2 OutputSize() const override { return size_; }
  // Emptying here rather than in EndFrame leaves the finished frame readable until the next one
  // starts.
  void BeginFrame() override { *frame_ = {}; }
  void Clear(Color c) override { frame_->clears.push_back(c); }
  void SetClip(const std::optional<Rect>&) override {}
  void DrawQuads(std::span<const RenderQuad> quads) override {
    frame_->quads.insert(frame_->quads.end(), quads.begin(), quads.end());
  }
  // Reports that there are no pixels to read, so a screenshot cannot come from this backend.
  bool ReadPixels(Image&) override { return false; }
  void EndFrame() override {}

 private:
  Frame* frame_;
  Vector2 size_;
};

// A 100 x 100 pixel sprite (1 x 1 world unit at 100 pixels per unit).
inline Sprite UnitSprite(std::string name = "unit", SpriteBorder border = {}) {
  // One texture serves every call, so tests can recognise these sprites by texture pointer.
  static auto texture = Texture::Create(Image(100, 100));
  return Sprite::Create(std::move(name), texture, Rect(0, 0, 100, 100), 100.f, {0.5f, 0.5f}, border);
}

inline SpriteRenderer* MakeSprite(const char* name, Vector3 at = {}, int order = 0, std::string layer = "Default") {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetPosition(at);
  auto* r = go->AddComponent<SpriteRenderer>();
  r->SetSprite(UnitSprite());
  r->SetSortingOrder(order);
  r->SetSortingLayerName(std::move(layer));
  return r;
}

inline Camera* MakeCamera(const char* name, float size = 5.f, Vector3 at = {0, 0, -10}) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetPosition(at);
  auto* c = go->AddComponent<Camera>();
  c->SetOrthographicSize(size);
  return c;
}

}  // namespace engine::test
