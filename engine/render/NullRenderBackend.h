#pragma once
#include "engine/render/RenderBackend.h"

namespace engine {

// Draws nothing and needs no display. Counts what it is handed, for tests.
class NullRenderBackend final : public RenderBackend {
 public:
  bool IsNull() const override { return true; }
  Vector2 OutputSize() const override;  // the engine's screen size (Input::ScreenSize)
  void BeginFrame() override;
  void Clear(Color) override {}
  void SetClip(const std::optional<Rect>&) override {}
  void DrawQuads(std::span<const RenderQuad> quads) override { quads_ += static_cast<int>(quads.size()); }
  bool ReadPixels(Image&) override { return false; }
  void EndFrame() override { ++frames_; }

  int Frames() const { return frames_; }
  int QuadsThisFrame() const { return quads_; }

 private:
  int frames_ = 0;
  int quads_ = 0;
};

}  // namespace engine
