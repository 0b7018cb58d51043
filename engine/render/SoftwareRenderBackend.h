#pragma once
#include "engine/render/PixelBlend.h"
#include "engine/render/RenderBackend.h"

#include <cstdint>
#include <memory>
#include <optional>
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
// by texel with premultiplied blending. Quads outside the clip cost nothing. A batch is planned on
// the calling thread (copies looked up and built, columns worked out), then its pixels are drawn in
// bands of rows on several threads; every pixel sees the same blends in the same order as drawn on
// one thread, so the frame is the same to the bit.
class SoftwareRenderBackend final : public RenderBackend {
 public:
  // `threads` draw a batch's bands (the caller among them); 0: as many as the machine has, at most
  // kMaxThreads. Null (with an error logged) when the surface cannot be made.
  static constexpr unsigned kMaxThreads = 4;
  static std::unique_ptr<SoftwareRenderBackend> CreateOffscreen(int width, int height, unsigned threads = 0);
  static std::unique_ptr<SoftwareRenderBackend> CreateForWindow(SDL_Window* window, unsigned threads = 0);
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
  SoftwareRenderBackend(SDL_Surface* surface, SDL_Window* window, unsigned threads);
  const Prepared* Prepare(const Texture& texture);
  struct Sampler;
  using Tint = pixel::Tint;
  struct Op;
  struct Scratch;
  class Bands;
  // Plans one quad: what its rows need is worked out or built here, and an Op added for the bands.
  void PlanQuad(const RenderQuad& quad, const Prepared* texture);
  // The planned ops' rows [y0, y1), in order.
  void DrawRows(int y0, int y1, Scratch& scratch) const;
  void DrawOpRows(const Op& op, int y0, int y1, Scratch& scratch) const;
  void AddOp(const Op& op);
  // Scratch for `threads` drawing threads, rows blending at least `blendedRows` channels.
  void ReadyScratch(unsigned threads, std::size_t blendedRows);
  bool SamplerFor(const RenderQuad& quad, const Prepared& texture, Vector2 drawnSize, Sampler& out);
  static int LevelFor(const Prepared& texture, float drawnScale);
  // A texture drawn at half its size or less gets its halves now, if it has them still to make.
  void WantHalvesAt(const Texture& texture, float drawnScale);
  struct RowWalk;
  template <bool Tinted, bool Clamp>
  static void WalkRow(std::uint32_t* out, int count, const RowWalk& walk, const Tint& tint);
  static void DrawTexturedRow(std::uint32_t* out, int count, float u, float v, float du, float dv,
                              const Sampler& sampler, const Tint& tint);
  // Upright quads: a copy resized to the drawn size, blitted run by run.
  bool PlanUpright(const RenderQuad& quad, const Prepared& texture);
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
    std::size_t rowsNeeded = 0;  // a row's two texel rows blended take this many channels
    bool walkCells = true;       // flat cells are looked for
  };
  // Planned columns as a row reads them: a Columns' own, or a batch's in its shared arrays.
  struct ColumnView {
    int c0 = 0, tx0 = 0, tx1 = 0;
    int count = 0;  // columns
    const std::uint16_t* fx = nullptr;
    const std::int32_t* ix = nullptr;
    const std::int32_t* jx = nullptr;
    const Cell* cells = nullptr;
    std::size_t cellCount = 0;
    bool walkCells = true;
  };
  static ColumnView ViewOf(const Columns& columns);
  // Where an op's columns sit in the batch's shared arrays.
  struct PlannedColumns {
    int c0 = 0, tx0 = 0, tx1 = 0;
    bool walkCells = true;
    std::uint32_t first = 0, count = 0, firstCell = 0, cellCount = 0;
  };
  ColumnView ViewOf(const PlannedColumns& planned) const;
  static Resample ResampleOf(const ResizedKey& key, const Prepared& texture);
  static bool UniformSource(const Resample& resample, std::uint32_t& value);
  static void PlanColumns(const Resample& resample, int c0, int c1, Columns& out);
  // `rows` holds the plan's texel span blended, four channels per texel.
  template <class Flat, class Pixels>
  static void VisitRow(const Resample& resample, const ColumnView& plan, std::uint16_t* rows, int y, std::uint32_t* out,
                       Flat&& flat, Pixels&& pixels);
  static void DrawSampledRow(const Resample& resample, const ColumnView& plan, int y, std::uint32_t* dst,
                             const Tint& tint, Scratch& scratch);
  // The cache entry for `key`, emptied when its texture changed; `steady` when it was used last frame.
  Resized& EntryFor(const ResizedKey& key, const Prepared& texture, const Texture& source, bool& steady);
  void BuildRows(Resized& resized, const Resample& resample, int rows);
  // The whole copy, built now if needed.
  const Resized& ResizedOf(const ResizedKey& key, const Prepared& texture, const Texture& source);

  SDL_Surface* surface_ = nullptr;  // owned when offscreen
  SDL_Window* window_ = nullptr;
  unsigned threads_ = 1;
  int clipX0_ = 0, clipY0_ = 0, clipX1_ = 0, clipY1_ = 0;
  bool clipped_ = false;
  std::unordered_map<std::uint64_t, std::unique_ptr<Prepared>> textures_;
  std::unordered_map<ResizedKey, std::unique_ptr<Resized>, ResizedHash> resized_;
  std::vector<decltype(resized_)::node_type> spareResized_;  // freed entries, reused before new ones
  int frame_ = 0;
  long buildBudget_ = 0;  // resized pixels this frame may still build
  Columns buildColumns_;  // kept for its storage
  // The batch being drawn: its ops, the columns of the rows they sample (every op's in the same
  // arrays, which keep their storage), and the pixels they cover (a small batch stays on this thread).
  std::vector<Op> ops_;
  Columns planning_;  // one op's columns as worked out, before they join the arrays
  std::vector<std::uint16_t> planFx_;
  std::vector<std::int32_t> planIx_, planJx_;
  std::vector<Cell> planCells_;
  std::size_t scratchRows_ = 0;  // the widest texel span a plan blends
  long opPixels_ = 0;
  int opsY0_ = 0, opsY1_ = 0;     // the rows the ops cover
  std::vector<Scratch> scratch_;  // one per drawing thread
  std::unique_ptr<Bands> bands_;
};

}  // namespace engine
