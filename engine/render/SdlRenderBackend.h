#pragma once
#include "engine/render/RenderBackend.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

// SDL_Renderer behind the backend interface: a window's renderer, or the software renderer
// drawing into a surface when there is no display (headless runs, screenshots in tests).
class SdlRenderBackend final : public RenderBackend {
 public:
  // Null (with an error logged) when SDL cannot create the renderer. The window outlives the backend.
  // Without `allowSoftware` only a GPU renderer is accepted.
  static std::unique_ptr<SdlRenderBackend> CreateForWindow(SDL_Window* window, bool allowSoftware = true);
  static std::unique_ptr<SdlRenderBackend> CreateOffscreen(int width, int height);
  ~SdlRenderBackend() override;

  Vector2 OutputSize() const override;
  void BeginFrame() override;
  void Clear(Color color) override;
  void SetClip(const std::optional<Rect>& clip) override;
  void DrawQuads(std::span<const RenderQuad> quads) override;
  bool ReadPixels(Image& out) override;
  void EndFrame() override;

 private:
  struct Uploaded;
  SdlRenderBackend(SDL_Renderer* renderer, SDL_Surface* surface);
  SDL_Texture* Upload(const Texture& texture);
  void PruneTextures();
  void Flush();

  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // owned when offscreen
  std::unordered_map<std::uint64_t, std::unique_ptr<Uploaded>> textures_;
  struct Geometry;
  std::unique_ptr<Geometry> geometry_;
  int frame_ = 0;
};

}  // namespace engine
