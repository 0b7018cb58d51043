#pragma once
#include "engine/render/PixelBlend.h"
#include "engine/render/RenderBackend.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

struct SDL_Window;
struct SDL_Surface;

namespace engine {

// Draws quads itself into an SDL surface: an offscreen ARGB8888 surface (headless runs,
// screenshots, tests) or a window's own surface when no GPU renderer exists. Faster than SDL's
// software renderer for sprite frames: upright sprites are drawn from copies resized (filtered) to
// their drawn size with their transparent runs skipped and opaque runs copied (a size that changes
// every frame is sampled straight into its visible pixels instead); turned ones are sampled texel
// by texel with premultiplied blending. Quads outside the clip cost nothing.
class SoftwareRenderBackend final : public RenderBackend {
 public:
  // Null (with an error logged) when the surface cannot be made.
  static std::unique_ptr<SoftwareRenderBackend> CreateOffscreen(int width, int height);
  static std::unique_ptr<SoftwareRenderBackend> CreateForWindow(SDL_Window* window);
  ~SoftwareRenderBackend() override;

  Vector2 OutputSize() const override;
  void BeginFrame() override;
  void Clear(Color color) override;
  void SetClip(const std::optional<Rect>& clip) override;
  void DrawQuads(std::span<const RenderQuad> quads) override;
  bool ReadPixels(Image& out) override;
  void EndFrame() override;

 private:
  struct Prepared;
  struct Resized;
  struct ResizedKey {
    std::uint64_t texture;
    std::uint32_t level, sx, sy, sw, sh;  // source rect (float bits) in the level
    std::int32_t width, height;
    bool flipX, flipY;
    bool operator==(const ResizedKey&) const = default;
  };
  struct ResizedHash {
    std::size_t operator()(const ResizedKey& k) const;
  };
  SoftwareRenderBackend(SDL_Surface* surface, SDL_Window* window);
  const Prepared* Prepare(const Texture& texture);
  void DrawQuad(const RenderQuad& quad, const Prepared* texture);
  struct Sampler;
  using Tint = pixel::Tint;
  bool SamplerFor(const RenderQuad& quad, const Prepared& texture, Vector2 drawnSize, Sampler& out);
  static int LevelFor(const Prepared& texture, float drawnScale);
  struct RowWalk;
  template <bool Tinted, bool Clamp>
  static void WalkRow(std::uint32_t* out, int count, const RowWalk& walk, const Tint& tint);
  static void DrawTexturedRow(std::uint32_t* out, int count, float u, float v, float du, float dv,
                              const Sampler& sampler, const Tint& tint);
  // Upright quads: a copy resized to the drawn size, blitted run by run.
  bool DrawUpright(const RenderQuad& quad, const Prepared& texture);
  struct Resample;
  // Resized columns c .. c + n - 1, which all blend texel columns ix and jx.
  struct Cell {
    int c, n, ix, jx;
  };
  // The cells of the resized columns from c0 on, and each column's fraction from ix towards jx.
  struct Columns {
    int c0 = 0;
    int tx0 = 0, tx1 = 0;              // the texel columns read
    std::vector<std::uint16_t> fx;     // per column
    std::vector<std::int32_t> ix, jx;  // per column, from tx0
    std::vector<Cell> cells;
    std::vector<std::uint16_t> rows;  // a row's two texel rows blended, four channels per texel
    bool walkCells = true;            // flat cells are looked for
  };
  static Resample ResampleOf(const ResizedKey& key, const Prepared& texture);
  static bool UniformSource(const Resample& resample, std::uint32_t& value);
  static void PlanColumns(const Resample& resample, int c0, int c1, Columns& out);
  template <class Flat, class Pixels>
  static void VisitRow(const Resample& resample, Columns& plan, int y, std::uint32_t* out, Flat&& flat,
                       Pixels&& pixels);
  void DrawSampledRow(const Resample& resample, int y, std::uint32_t* dst, const Tint& tint);
  // The cache entry for `key`, emptied when its texture changed; `steady` when it was used last frame.
  Resized& EntryFor(const ResizedKey& key, const Prepared& texture, const Texture& source, bool& steady);
  void BuildRows(Resized& resized, const Resample& resample, int rows);
  // The whole copy, built now if needed.
  const Resized& ResizedOf(const ResizedKey& key, const Prepared& texture, const Texture& source);

  SDL_Surface* surface_ = nullptr;  // owned when offscreen
  SDL_Window* window_ = nullptr;
  int clipX0_ = 0, clipY0_ = 0, clipX1_ = 0, clipY1_ = 0;
  bool clipped_ = false;
  std::unordered_map<std::uint64_t, std::unique_ptr<Prepared>> textures_;
  std::unordered_map<ResizedKey, std::unique_ptr<Resized>, ResizedHash> resized_;
  std::vector<decltype(resized_)::node_type> spareResized_;  // freed entries, reused before new ones
  int frame_ = 0;
  long buildBudget_ = 0;                   // resized pixels this frame may still build
  std::vector<std::uint32_t> rowScratch_;  // one row sampled straight from the texture
  Columns drawColumns_, buildColumns_;     // kept for their storage
};

}  // namespace engine
