#include "engine/render/SoftwareRenderBackend.h"

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <span>
#include <thread>

#include <unistd.h>

// Every quad draws from a copy of its source resized to the drawn size (cached while in use):
// upright ones then copy or blend whole runs, turned ones walk a small, cache-friendly tile one
// texel per pixel instead of striding across a 2048-wide page.
//
// Quads are parallelograms in practice (sprites under an affine transform, UI rectangles): each
// row of the target is intersected with the quad by solving 0 <= u, v < 1 for the texture
// coordinates, which are linear along the row, so the inner loop walks only covered pixels.
namespace engine {
namespace {
constexpr int kUnusedFramesBeforeFree = 300;
// Entries of the resized-copy cache kept for reuse. Sprites animating their size meet some
// thousand new sizes over the cache's 300-frame memory, so that many are made up front; only the
// first few keep their (small) buffers when freed, so spares cost little memory.
constexpr std::size_t kSpareResized = 4096;
constexpr std::size_t kSpareWithBuffers = 128;
constexpr std::size_t kSpareBufferItems = 16 * 1024;
// Resized pixels built per frame for sizes that hold (about a millisecond).
constexpr long kBuildPixelsPerFrame = 1L << 18;
// A batch covering fewer pixels is drawn on the calling thread: waking the others costs more.
constexpr long kParallelPixels = 1L << 16;
// Rows per band handed to a thread; bands are taken in turn, so busy rows spread over the threads.
constexpr int kBandRows = 32;

using pixel::Over;

float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }
}  // namespace

struct SoftwareRenderBackend::Prepared {
  using Level = PremultipliedImage;
  // The texture's own levels when it holds them (atlas pages), else `converted`.
  const Level* levels[Texture::kMaxLevel + 1] = {};
  int levelCount = 0;
  std::vector<Level> converted;
  std::uint64_t version = 0;
  int lastUsed = 0;
};

// Pixels of one row that are not transparent, in order; opaque runs can be copied as they are.
using Run = ResizedSprite::Run;

// A copy built row by row: rows [0, builtRows) are in pixels and runs.
struct SoftwareRenderBackend::Resized : ResizedSprite {
  int builtRows = 0;
  std::uint64_t version = 0;
  int lastUsed = 0;
  // A small source of one value (a flat panel or a dimming layer) resizes to that value everywhere:
  // it is filled, never built.
  bool uniform = false;
  std::uint32_t uniformValue = 0;
};

// Where the texels of one resize come from: the level, cut to the source rect, and the step per
// resized pixel.
struct SoftwareRenderBackend::Resample {
  const std::uint32_t* texels = nullptr;  // the whole level
  int pitch = 0;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // inclusive texel bounds in the level
  float sx = 0, sy = 0, kx = 0, ky = 0;
  int width = 0, height = 0;
  bool flipX = false, flipY = false;
};

// The texels a turned quad samples: one level of its texture, cut to the source rect.
struct SoftwareRenderBackend::Sampler {
  const std::uint32_t* texels = nullptr;  // at (x0, y0)
  int pitch = 0;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;    // inclusive texel bounds in the level
  float sx = 0, sy = 0, sw = 0, sh = 0;  // source rect in the level
};

// One planned quad: what the bands need to draw its rows, and nothing they would have to change.
struct SoftwareRenderBackend::Op {
  enum class Kind : std::uint8_t {
    Texels,  // at its own size: texels blended straight
    Fill,    // one value
    Copy,    // rows from the resized copy, the rest sampled straight
    Turned,  // any parallelogram, texel by texel (or solid)
  };
  explicit Op(Tint t) : tint(t) {}
  Tint tint;
  Kind kind = Kind::Fill;
  int ys = 0, ye = 0;                     // rows drawn
  int xs = 0, xe = 0;                     // columns drawn, upright
  int x0 = 0, y0 = 0;                     // the upright quad's top-left pixel
  const std::uint32_t* texels = nullptr;  // Texels: the level, its pitch and the texel of (xs, y0)
  int pitch = 0, sx = 0, sy = 0;
  std::uint32_t value = 0;           // Fill, or Turned without a texture: the (tinted) value
  const Resized* resized = nullptr;  // Copy: the rows built when planned; the others are sampled
  int builtRows = 0;
  Resample g{};
  PlannedColumns plan;    // its columns, when it samples rows
  Vector2 o{}, U{}, V{};  // Turned: corner 0 and the edges from it
  float det = 0, du = 0, dv = 0;
  int left = 0, right = 0;
  bool textured = false;
  Sampler sampler{};
};

// What one drawing thread writes besides the frame.
struct SoftwareRenderBackend::Scratch {
  std::vector<std::uint32_t> sampled;  // one row sampled straight from the texture
  std::vector<std::uint16_t> rows;     // its texel span blended, four channels per texel
};

// Threads that draw a batch's bands with the caller. Between batches they spin a moment, as a
// frame's batches come close together, then sleep until the next. A forked child (the level
// solver's, the reliability tests') has none of them: there the caller draws every band.
class SoftwareRenderBackend::Bands {
 public:
  explicit Bands(unsigned helpers) : owner_(::getpid()) {
    threads_.reserve(helpers);
    for (unsigned i = 0; i < helpers; ++i) threads_.emplace_back([this, i] { Work(i + 1); });
  }
  ~Bands() {
    if (::getpid() != owner_) {
      for (std::thread& t : threads_) t.detach();  // the parent's: nothing to join here
      return;
    }
    {
      std::lock_guard lock(mutex_);
      stopping_.store(true);
      generation_.fetch_add(1, std::memory_order_release);
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
  }
  Bands(const Bands&) = delete;
  Bands& operator=(const Bands&) = delete;

  // body(band, thread) for every band in [0, count), on the helpers (threads 1 ..) and this thread
  // (0); returns once all have run.
  void Run(int count, const std::function<void(int, unsigned)>& body) {
    if (::getpid() != owner_) {
      for (int band = 0; band < count; ++band) body(band, 0);
      return;
    }
    {
      std::lock_guard lock(mutex_);
      body_ = &body;
      count_ = count;
      next_.store(0);
      busy_.store(static_cast<int>(threads_.size()));
      generation_.fetch_add(1, std::memory_order_release);
    }
    wake_.notify_all();
    Take(0);
    for (int spin = 0; busy_.load(std::memory_order_acquire) != 0; ++spin) {
      if (spin < kSpins) continue;
      std::unique_lock lock(mutex_);
      done_.wait(lock, [this] { return busy_.load() == 0; });
    }
  }

 private:
  static constexpr int kSpins = 4000;

  void Take(unsigned thread) {
    for (int band = next_.fetch_add(1); band < count_; band = next_.fetch_add(1)) (*body_)(band, thread);
  }
  void Work(unsigned thread) {
    std::uint64_t seen = 0;
    for (;;) {
      for (int spin = 0; generation_.load(std::memory_order_acquire) == seen; ++spin) {
        if (spin < kSpins) continue;
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [&] { return generation_.load() != seen; });
      }
      seen = generation_.load(std::memory_order_acquire);
      if (stopping_.load()) return;
      Take(thread);
      if (busy_.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        std::lock_guard lock(mutex_);
        done_.notify_one();
      }
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::atomic<std::uint64_t> generation_{0};
  std::atomic<bool> stopping_{false};
  std::atomic<int> next_{0}, busy_{0};
  const std::function<void(int, unsigned)>* body_ = nullptr;
  int count_ = 0;
  const pid_t owner_;  // the process the threads run in
  std::vector<std::thread> threads_;
};

std::size_t SoftwareRenderBackend::ResizedHash::operator()(const ResizedKey& k) const {
  std::uint64_t h = k.texture * 0x9E3779B97F4A7C15ull;
  for (std::uint32_t v :
       {k.level, k.sx, k.sy, k.sw, k.sh, static_cast<std::uint32_t>(k.width), static_cast<std::uint32_t>(k.height),
        static_cast<std::uint32_t>(k.flipX) << 1 | static_cast<std::uint32_t>(k.flipY)})
    h = (h ^ v) * 0x100000001B3ull;
  return static_cast<std::size_t>(h ^ (h >> 29));
}

namespace {
std::uint32_t Bits(float f) {
  std::uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}
float FromBits(std::uint32_t u) {
  float f;
  std::memcpy(&f, &u, sizeof f);
  return f;
}

void BlendRun(std::uint32_t* dst, const std::uint32_t* src, int count, bool opaque, bool uniform,
              const pixel::Tint& tint) {
  if (uniform) {
    // The same as blending each pixel: one tinted value over the stretch.
    pixel::OverFill(dst, count, tint.white ? src[0] : tint.Apply(src[0]));
  } else if (opaque && tint.white) {
    std::memcpy(dst, src, static_cast<std::size_t>(count) * 4);
  } else if (tint.white) {
    pixel::OverSpan(dst, src, count);
  } else {
    pixel::OverSpanTinted(dst, src, count, tint);
  }
}
}  // namespace

// The smallest level still at least as detailed as the drawn size, so resizing only shrinks by
// less than half and bilinear filtering does not skip texels.
void SoftwareRenderBackend::WantHalvesAt(const Texture& texture, float drawnScale) {
  if (drawnScale > 0.5f || !texture.HalvesPending()) return;
  texture.MakeHalves();
  Prepare(texture);  // its levels pointed at again
}

int SoftwareRenderBackend::LevelFor(const Prepared& tex, float drawnScale) {
  int level = 0;
  while (level + 1 < tex.levelCount && drawnScale <= 0.5f / static_cast<float>(1 << level)) ++level;
  return level;
}

SoftwareRenderBackend::Resample SoftwareRenderBackend::ResampleOf(const ResizedKey& key, const Prepared& texture) {
  const Prepared::Level& lv = *texture.levels[key.level];
  const float sx = FromBits(key.sx), sy = FromBits(key.sy), sw = FromBits(key.sw), sh = FromBits(key.sh);
  Resample g;
  g.texels = lv.pixels.data();
  g.pitch = lv.width;
  g.x0 = std::clamp(static_cast<int>(std::floor(sx)), 0, lv.width - 1);
  g.y0 = std::clamp(static_cast<int>(std::floor(sy)), 0, lv.height - 1);
  g.x1 = std::clamp(static_cast<int>(std::ceil(sx + sw)) - 1, g.x0, lv.width - 1);
  g.y1 = std::clamp(static_cast<int>(std::ceil(sy + sh)) - 1, g.y0, lv.height - 1);
  g.sx = sx;
  g.sy = sy;
  g.kx = sw / static_cast<float>(key.width);
  g.ky = sh / static_cast<float>(key.height);
  g.width = key.width;
  g.height = key.height;
  g.flipX = key.flipX;
  g.flipY = key.flipY;
  return g;
}

// Which texels columns [c0, c1) of a resize blend: the same for every row, so worked out once per
// quad. Runs of columns over one texel cell share it; each column has its texels (from the first
// texel any column reads) and its fraction.
void SoftwareRenderBackend::PlanColumns(const Resample& g, int c0, int c1, Columns& out) {
  out.c0 = c0;
  const std::size_t n = static_cast<std::size_t>(c1 - c0);
  out.fx.resize(n);
  out.ix.resize(n);
  out.jx.resize(n);
  out.cells.clear();
  out.tx0 = g.x1;
  out.tx1 = g.x0;
  const float lo = static_cast<float>(g.x0), hi = static_cast<float>(g.x1);
  for (int c = c0; c < c1; ++c) {
    const int col = g.flipX ? g.width - 1 - c : c;
    const float u = std::clamp(g.sx + (static_cast<float>(col) + 0.5f) * g.kx - 0.5f, lo, hi);
    const int ix = std::min(static_cast<int>(u), g.x1), jx = std::min(ix + 1, g.x1);
    const std::size_t i = static_cast<std::size_t>(c - c0);
    out.fx[i] = static_cast<std::uint16_t>((u - static_cast<float>(ix)) * 256.f);
    out.ix[i] = ix;
    out.jx[i] = jx;
    out.tx0 = std::min(out.tx0, ix);
    out.tx1 = std::max(out.tx1, jx);
    if (out.cells.empty() || out.cells.back().ix != ix) out.cells.push_back({c, 0, ix, jx});
    ++out.cells.back().n;
  }
  for (std::size_t i = 0; i < n; ++i) {
    out.ix[i] -= out.tx0;
    out.jx[i] -= out.tx0;
  }
  out.rowsNeeded = n > 0 ? static_cast<std::size_t>(out.tx1 - out.tx0 + 1) * 4 : 0;
  // Finding flat cells pays where cells span several columns; narrower ones cost more to test than
  // to filter.
  out.walkCells = out.cells.size() * 3 <= n;
}

// The planned columns of resized row `y`, left to right, bilinear and clamped to the source rect.
// Where a cell's left and right texels agree its value does not change across it: flat(c, n,
// value) gives its n columns from c, so an enlarged sprite costs a sample per cell, not per pixel,
// where it is flat. The other columns are filtered a stretch at a time into out[c - plan.c0] (the
// two texel rows blended first, once per row), then pixels(c, n) says so.
template <class Flat, class Pixels>
void SoftwareRenderBackend::VisitRow(const Resample& g, const ColumnView& plan, std::uint16_t* rows, int y,
                                     std::uint32_t* out, Flat&& flat, Pixels&& pixels) {
  const int row = g.flipY ? g.height - 1 - y : y;
  const float v = std::clamp(g.sy + (static_cast<float>(row) + 0.5f) * g.ky - 0.5f, static_cast<float>(g.y0),
                             static_cast<float>(g.y1));
  const int iy = std::min(static_cast<int>(v), g.y1), jy = std::min(iy + 1, g.y1);
  const std::uint32_t fy = static_cast<std::uint32_t>((v - static_cast<float>(iy)) * 256.f);
  const std::uint32_t gy = 256 - fy;
  const std::uint32_t* top = g.texels + static_cast<std::ptrdiff_t>(iy) * g.pitch;
  const std::uint32_t* bottom = g.texels + static_cast<std::ptrdiff_t>(jy) * g.pitch;
  bool rowsBlended = false;
  int pending = -1;  // first column of a stretch not yet filtered
  auto filter = [&](int end) {
    if (pending < 0) return;
    if (!rowsBlended) {
      pixel::BlendRows(top + plan.tx0, bottom + plan.tx0, plan.tx1 - plan.tx0 + 1, fy, rows);
      rowsBlended = true;
    }
    const std::size_t i = static_cast<std::size_t>(pending - plan.c0);
    pixel::BlendColumns(rows, &plan.ix[i], &plan.jx[i], &plan.fx[i], end - pending, out + i);
    pixels(pending, end - pending);
    pending = -1;
  };
  if (!plan.walkCells) {
    pending = plan.c0;
    filter(plan.c0 + plan.count);
    return;
  }
  for (const Cell& cell : std::span<const Cell>(plan.cells, plan.cellCount)) {
    const std::uint32_t p00 = top[cell.ix], p10 = top[cell.jx], p01 = bottom[cell.ix], p11 = bottom[cell.jx];
    if (p00 == p10 && p01 == p11) {
      filter(cell.c);
      // The blend with fx = 0: ((c00 * gy + c01 * fy) * 256 + 32768) >> 16 is (c00 * gy + c01 * fy + 128) >> 8.
      std::uint32_t value = p00;
      if (p01 != p00) {
        const std::uint32_t rb = ((p00 & 0x00FF00FFu) * gy + (p01 & 0x00FF00FFu) * fy + 0x00800080u) >> 8;
        const std::uint32_t ag = ((p00 >> 8) & 0x00FF00FFu) * gy + ((p01 >> 8) & 0x00FF00FFu) * fy + 0x00800080u;
        value = (rb & 0x00FF00FFu) | (ag & 0xFF00FF00u);
      }
      flat(cell.c, cell.n, value);
      continue;
    }
    if (pending < 0) pending = cell.c;
  }
  filter(plan.c0 + plan.count);
}

SoftwareRenderBackend::ColumnView SoftwareRenderBackend::ViewOf(const Columns& c) {
  return {c.c0,           c.tx0,       c.tx1,       static_cast<int>(c.fx.size()),
          c.fx.data(),    c.ix.data(), c.jx.data(), c.cells.data(),
          c.cells.size(), c.walkCells};
}

SoftwareRenderBackend::ColumnView SoftwareRenderBackend::ViewOf(const PlannedColumns& p) const {
  return {p.c0,
          p.tx0,
          p.tx1,
          static_cast<int>(p.count),
          planFx_.data() + p.first,
          planIx_.data() + p.first,
          planJx_.data() + p.first,
          planCells_.data() + p.firstCell,
          p.cellCount,
          p.walkCells};
}

// True, with the value, when every texel the resize can blend is the same (bilinear filtering of
// one value gives that value exactly); sources too large to check cheaply are not.
bool SoftwareRenderBackend::UniformSource(const Resample& g, std::uint32_t& value) {
  constexpr int kMaxUniformCheckTexels = 4096;
  if ((g.x1 - g.x0 + 1) * (g.y1 - g.y0 + 1) > kMaxUniformCheckTexels) return false;
  value = g.texels[static_cast<std::ptrdiff_t>(g.y0) * g.pitch + g.x0];
  for (int y = g.y0; y <= g.y1; ++y) {
    const std::uint32_t* row = g.texels + static_cast<std::ptrdiff_t>(y) * g.pitch;
    for (int x = g.x0; x <= g.x1; ++x)
      if (row[x] != value) return false;
  }
  return true;
}

SoftwareRenderBackend::Resized& SoftwareRenderBackend::EntryFor(const ResizedKey& key, const Prepared& texture,
                                                                const Texture& source, bool& steady) {
  auto found = resized_.find(key);
  const bool fresh = found == resized_.end();
  if (fresh) {
    // A sprite animating its size meets new sizes in steady play: a freed entry serves again, its
    // map node and buffers with it, so such a frame allocates nothing.
    if (!spareResized_.empty()) {
      auto node = std::move(spareResized_.back());
      spareResized_.pop_back();
      node.key() = key;
      found = resized_.insert(std::move(node)).position;
    } else {
      found = resized_.emplace(key, std::make_unique<Resized>()).first;
    }
  }
  Resized& r = *found->second;
  steady = !fresh && r.lastUsed == frame_ - 1;
  r.lastUsed = frame_;
  if (r.version != texture.version || fresh) {
    r.version = texture.version;
    r.width = key.width;
    r.height = key.height;
    r.builtRows = 0;
    r.runs.clear();
    r.rowStart.assign(1, 0);
    const ResizeKey at{key.level, key.sx, key.sy, key.sw, key.sh, key.width, key.height, key.flipX, key.flipY};
    r.uniform = UniformSource(ResampleOf(key, texture), r.uniformValue);
    // An atlas page may have had this copy made ahead, on other threads, at start-up.
    ResizedSprite& made = r;
    if (source.TakeResized(at, made)) r.builtRows = r.height;
    source.NoteResized(at);
  }
  return r;
}

void SoftwareRenderBackend::BuildRows(Resized& r, const Resample& g, int rows) {
  if (r.builtRows == 0) {
    // Sized once for the whole copy, so the rows built over the next frames do not grow them step by
    // step (most rows hold a few runs: the edges and the inside).
    r.pixels.resize(static_cast<std::size_t>(r.width) * r.height);
    r.rowStart.reserve(static_cast<std::size_t>(r.height) + 1);
    r.runs.reserve(static_cast<std::size_t>(r.height) * 4);
  }
  PlanColumns(g, 0, r.width, buildColumns_);
  const ColumnView build = ViewOf(buildColumns_);
  const int from = r.builtRows, end = std::min(r.height, r.builtRows + rows);
  auto filter = [&](int y, std::uint16_t* blended) {
    std::uint32_t* out = &r.pixels[static_cast<std::size_t>(y) * r.width];
    VisitRow(
        g, build, blended, y, out, [out](int c, int n, std::uint32_t value) { std::fill(out + c, out + c + n, value); },
        [](int, int) {});
  };
  // The filtering, row by row, is the cost: many rows are filtered on the drawing threads; the runs
  // are then found in order here.
  const unsigned threads = static_cast<long>(end - from) * r.width < kParallelPixels ? 1u : threads_;
  ReadyScratch(threads, buildColumns_.rowsNeeded);
  if (threads == 1) {
    for (int y = from; y < end; ++y) filter(y, scratch_[0].rows.data());
  } else {
    bands_->Run((end - from + kBandRows - 1) / kBandRows, [&](int band, unsigned thread) {
      const int a = from + band * kBandRows, b = std::min(end, a + kBandRows);
      for (int y = a; y < b; ++y) filter(y, scratch_[thread].rows.data());
    });
  }
  for (int y = from; y < end; ++y) {
    const std::uint32_t* out = &r.pixels[static_cast<std::size_t>(y) * r.width];
    ForEachRun(out, r.width, [&r](int x, int length, bool opaque, bool uniform) {
      r.runs.push_back({static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(length), opaque, uniform});
    });
    r.rowStart.push_back(static_cast<std::uint32_t>(r.runs.size()));
  }
  r.builtRows = end;
}

void SoftwareRenderBackend::ReadyScratch(unsigned threads, std::size_t blendedRows) {
  if (scratch_.size() < threads) scratch_.resize(threads);
  for (unsigned t = 0; t < threads; ++t) {
    Scratch& scratch = scratch_[t];
    if (surface_ && scratch.sampled.size() < static_cast<std::size_t>(surface_->w))
      scratch.sampled.resize(static_cast<std::size_t>(surface_->w));
    if (scratch.rows.size() < blendedRows) scratch.rows.resize(blendedRows);
  }
}

const SoftwareRenderBackend::Resized& SoftwareRenderBackend::ResizedOf(const ResizedKey& key, const Prepared& texture,
                                                                       const Texture& source) {
  bool steady = false;
  Resized& r = EntryFor(key, texture, source, steady);
  if (r.builtRows < r.height) BuildRows(r, ResampleOf(key, texture), r.height);
  return r;
}

// Row `y` of a resize, its planned columns straight onto `dst` (the row's column 0): one-value
// spans blend as fills, neighbours of one value as one fill; the rest are sampled into the scratch
// row and blended a stretch at a time.
void SoftwareRenderBackend::DrawSampledRow(const Resample& g, const ColumnView& plan, int y, std::uint32_t* dst,
                                           const Tint& tint, Scratch& scratch) {
  std::uint32_t* sampled = scratch.sampled.data();  // column c at sampled[c - c0]
  const int c0 = plan.c0;
  int from = 0, count = 0;  // sampled columns [from, from + count) not yet blended
  int fillFrom = 0, fillCount = 0;
  std::uint32_t fillValue = 0;
  // One blend for the whole stretch: clear pixels leave the backdrop as it is and opaque ones
  // replace it, as a run-by-run copy would.
  auto blendSampled = [&] {
    if (tint.white) {
      pixel::OverSpan(dst + from, sampled + (from - c0), count);
    } else {
      pixel::OverSpanTinted(dst + from, sampled + (from - c0), count, tint);
    }
    count = 0;
  };
  auto fill = [&] {
    if ((fillValue >> 24) != 0)
      pixel::OverFill(dst + fillFrom, fillCount, tint.white ? fillValue : tint.Apply(fillValue));
    fillCount = 0;
  };
  VisitRow(
      g, plan, scratch.rows.data(), y, sampled,
      [&](int c, int n, std::uint32_t value) {
        if (count > 0) blendSampled();
        if (fillCount > 0 && value == fillValue && fillFrom + fillCount == c) {
          fillCount += n;
          return;
        }
        if (fillCount > 0) fill();
        fillFrom = c;
        fillCount = n;
        fillValue = value;
      },
      [&](int c, int n) {
        if (fillCount > 0) fill();
        if (count == 0) from = c;
        count += n;
      });
  if (count > 0) blendSampled();
  if (fillCount > 0) fill();
}

// A size seen for the first time (a sprite growing or shrinking, a popup opening) is sampled
// straight into the visible pixels; once it holds for a second frame its copy is built, a few
// rows a frame within a budget, so no single frame pays for a whole full-screen resize.
bool SoftwareRenderBackend::PlanUpright(const RenderQuad& q, const Prepared& tex) {
  const auto& c = q.corners;
  auto same = [](float a, float b) { return std::fabs(a - b) < 1e-3f; };
  if (!(same(c[0].y, c[1].y) && same(c[2].y, c[3].y) && same(c[0].x, c[3].x) && same(c[1].x, c[2].x))) return false;
  const int x0 = static_cast<int>(std::lround(std::min(c[0].x, c[1].x)));
  const int x1 = static_cast<int>(std::lround(std::max(c[0].x, c[1].x)));
  const int y0 = static_cast<int>(std::lround(std::min(c[0].y, c[3].y)));
  const int y1 = static_cast<int>(std::lround(std::max(c[0].y, c[3].y)));
  const int w = x1 - x0, h = y1 - y0;
  if (w <= 0 || h <= 0 || w > 65535) return true;
  const int xs = std::max(x0, clipX0_), xe = std::min(x1, clipX1_);
  const int ys = std::max(y0, clipY0_), ye = std::min(y1, clipY1_);
  if (xs >= xe || ys >= ye) return true;  // wholly outside the clip or the screen
  const float drawnScale = std::max(static_cast<float>(w) / std::max(q.source.width, 1e-3f),
                                    static_cast<float>(h) / std::max(q.source.height, 1e-3f));
  WantHalvesAt(*q.texture, drawnScale);
  const int level = LevelFor(tex, drawnScale);
  const float scale = 1.f / static_cast<float>(1 << level);
  const ResizedKey key{q.texture->Id(),
                       static_cast<std::uint32_t>(level),
                       Bits(q.source.x * scale),
                       Bits(q.source.y * scale),
                       Bits(q.source.width * scale),
                       Bits(q.source.height * scale),
                       w,
                       h,
                       c[1].x < c[0].x,
                       c[3].y < c[0].y};
  Op op(Tint(q.color));
  op.ys = ys;
  op.ye = ye;
  op.xs = xs;
  op.xe = xe;
  op.x0 = x0;
  op.y0 = y0;
  // At its own size from whole texels each pixel is one texel, as the filter gives it: the texels
  // are blended straight, with no copy to build.
  if (level == 0 && q.source.width == static_cast<float>(w) && q.source.height == static_cast<float>(h) && !key.flipX &&
      !key.flipY && std::floor(q.source.x) == q.source.x && std::floor(q.source.y) == q.source.y && q.source.x >= 0 &&
      q.source.y >= 0 && q.source.x + q.source.width <= static_cast<float>(tex.levels[0]->width) &&
      q.source.y + q.source.height <= static_cast<float>(tex.levels[0]->height)) {
    const Prepared::Level& lv = *tex.levels[0];
    op.kind = Op::Kind::Texels;
    op.texels = lv.pixels.data();
    op.pitch = lv.width;
    op.sx = static_cast<int>(q.source.x) + (xs - x0);
    op.sy = static_cast<int>(q.source.y) - y0;
    AddOp(op);
    return true;
  }
  bool steady = false;
  Resized& r = EntryFor(key, tex, *q.texture, steady);
  if (r.uniform) {
    op.kind = Op::Kind::Fill;
    op.value = op.tint.white ? r.uniformValue : op.tint.Apply(r.uniformValue);
    if ((op.value >> 24) != 0) AddOp(op);
    return true;
  }
  op.kind = Op::Kind::Copy;
  op.g = ResampleOf(key, tex);
  if (r.builtRows < r.height && (steady || r.builtRows > 0) && buildBudget_ >= w) {
    const int rows = std::min(r.height - r.builtRows, static_cast<int>(buildBudget_ / w));
    BuildRows(r, op.g, rows);
    buildBudget_ -= static_cast<long>(rows) * w;
  }
  op.resized = &r;
  op.builtRows = r.builtRows;
  if (ye - y0 > r.builtRows) {
    PlanColumns(op.g, xs - x0, xe - x0, planning_);
    const Columns& cols = planning_;
    op.plan = {cols.c0,
               cols.tx0,
               cols.tx1,
               cols.walkCells,
               static_cast<std::uint32_t>(planFx_.size()),
               static_cast<std::uint32_t>(cols.fx.size()),
               static_cast<std::uint32_t>(planCells_.size()),
               static_cast<std::uint32_t>(cols.cells.size())};
    planFx_.insert(planFx_.end(), cols.fx.begin(), cols.fx.end());
    planIx_.insert(planIx_.end(), cols.ix.begin(), cols.ix.end());
    planJx_.insert(planJx_.end(), cols.jx.begin(), cols.jx.end());
    planCells_.insert(planCells_.end(), cols.cells.begin(), cols.cells.end());
    scratchRows_ = std::max(scratchRows_, cols.rowsNeeded);
  }
  AddOp(op);
  return true;
}

void SoftwareRenderBackend::AddOp(const Op& op) {
  const int left = op.kind == Op::Kind::Turned ? op.left : op.xs,
            right = op.kind == Op::Kind::Turned ? op.right : op.xe;
  opPixels_ += static_cast<long>(right - left) * (op.ye - op.ys);
  opsY0_ = ops_.empty() ? op.ys : std::min(opsY0_, op.ys);
  opsY1_ = ops_.empty() ? op.ye : std::max(opsY1_, op.ye);
  ops_.push_back(op);
}

namespace {
unsigned DrawingThreads(unsigned asked) {
  const unsigned machine = std::max(1u, std::thread::hardware_concurrency());
  return std::clamp(asked > 0 ? asked : machine, 1u, SoftwareRenderBackend::kMaxThreads);
}
}  // namespace

std::unique_ptr<SoftwareRenderBackend> SoftwareRenderBackend::CreateOffscreen(int width, int height, unsigned threads) {
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) {
    Log::Errorf("Cannot create an offscreen surface: {}", SDL_GetError());
    return nullptr;
  }
  return std::unique_ptr<SoftwareRenderBackend>(new SoftwareRenderBackend(s, nullptr, DrawingThreads(threads)));
}

std::unique_ptr<SoftwareRenderBackend> SoftwareRenderBackend::CreateForWindow(SDL_Window* window, unsigned threads) {
  SDL_Surface* s = SDL_GetWindowSurface(window);
  // The blender assumes 0xAARRGGBB words; other layouts go through SDL's renderer instead.
  if (!s || s->format->BytesPerPixel != 4 || s->format->Rmask != 0x00FF0000u || s->format->Bmask != 0x000000FFu) {
    Log::Infof("The window surface cannot be drawn into directly ({})",
               s ? SDL_GetPixelFormatName(s->format->format) : SDL_GetError());
    return nullptr;
  }
  Log::Info("Window renderer: own software rasteriser");
  return std::unique_ptr<SoftwareRenderBackend>(new SoftwareRenderBackend(s, window, DrawingThreads(threads)));
}

SoftwareRenderBackend::SoftwareRenderBackend(SDL_Surface* surface, SDL_Window* window, unsigned threads)
    : surface_(surface), window_(window), threads_(threads) {
  ops_.reserve(1024);
  // Started now, not in the first frame that draws enough to want them.
  if (threads_ > 1) bands_ = std::make_unique<Bands>(threads_ - 1);
  // Room for the first new sizes of steady play, made up front rather than in the frame they appear.
  spareResized_.reserve(kSpareResized);
  decltype(resized_) made;
  for (std::size_t i = 0; i < kSpareResized; ++i) {
    auto entry = std::make_unique<Resized>();
    entry->rowStart.reserve(1);
    made.emplace(ResizedKey{i, 0, 0, 0, 0, 0, 0, 0, false, false}, std::move(entry));
  }
  while (!made.empty()) spareResized_.push_back(made.extract(made.begin()));
}

SoftwareRenderBackend::~SoftwareRenderBackend() {
  if (!window_ && surface_) SDL_FreeSurface(surface_);
}

Vector2 SoftwareRenderBackend::OutputSize() const {
  if (window_) {
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
  }
  return surface_ ? Vector2{static_cast<float>(surface_->w), static_cast<float>(surface_->h)} : Vector2{};
}

void SoftwareRenderBackend::BeginFrame() {
  ++frame_;
  buildBudget_ = kBuildPixelsPerFrame;
  // A window's surface is replaced when the window is resized.
  if (window_) surface_ = SDL_GetWindowSurface(window_);
  SetClip(std::nullopt);
}

void SoftwareRenderBackend::Clear(Color color) {
  if (!surface_) return;
  SDL_FillRect(surface_, nullptr, SDL_MapRGB(surface_->format, color.R8(), color.G8(), color.B8()));
}

void SoftwareRenderBackend::SetClip(const std::optional<Rect>& clip) {
  const int w = surface_ ? surface_->w : 0, h = surface_ ? surface_->h : 0;
  clipped_ = clip.has_value();
  clipX0_ = 0;
  clipY0_ = 0;
  clipX1_ = w;
  clipY1_ = h;
  if (!clip) return;
  clipX0_ = std::clamp(static_cast<int>(std::floor(clip->Min().x)), 0, w);
  clipY0_ = std::clamp(static_cast<int>(std::floor(clip->Min().y)), 0, h);
  clipX1_ = std::clamp(static_cast<int>(std::ceil(clip->Max().x)), clipX0_, w);
  clipY1_ = std::clamp(static_cast<int>(std::ceil(clip->Max().y)), clipY0_, h);
}

const SoftwareRenderBackend::Prepared* SoftwareRenderBackend::Prepare(const Texture& texture) {
  if (texture.Empty()) return nullptr;
  auto& slot = textures_[texture.Id()];
  if (!slot) slot = std::make_unique<Prepared>();
  Prepared& p = *slot;
  p.lastUsed = frame_;
  if (p.version != texture.Version()) {
    p.version = texture.Version();
    p.converted.clear();
    if (!texture.IsPremultiplied()) p.converted = Texture::PremultipliedLevels(texture.GetImage());
  }
  // Pointed at again on every use: the texture is alive now, not necessarily next frame.
  const std::vector<Prepared::Level>& levels = texture.IsPremultiplied() ? texture.Levels() : p.converted;
  p.levelCount = static_cast<int>(std::min<std::size_t>(levels.size(), Texture::kMaxLevel + 1));
  for (int l = 0; l < p.levelCount; ++l) p.levels[l] = &levels[static_cast<std::size_t>(l)];
  return &p;
}

void SoftwareRenderBackend::DrawQuads(std::span<const RenderQuad> quads) {
  if (!surface_) return;
  ops_.clear();
  planFx_.clear();
  planIx_.clear();
  planJx_.clear();
  planCells_.clear();
  scratchRows_ = 0;
  opPixels_ = 0;
  const Texture* last = nullptr;
  const Prepared* prepared = nullptr;
  for (const RenderQuad& q : quads) {
    if (q.texture != last) {
      last = q.texture;
      prepared = q.texture ? Prepare(*q.texture) : nullptr;
    }
    if (q.texture && !prepared) continue;
    PlanQuad(q, prepared);
  }
  if (ops_.empty()) return;
  const unsigned threads = opPixels_ < kParallelPixels ? 1u : threads_;
  ReadyScratch(threads, scratchRows_);
  if (SDL_MUSTLOCK(surface_)) SDL_LockSurface(surface_);
  if (threads == 1) {
    DrawRows(opsY0_, opsY1_, scratch_[0]);
  } else {
    const int y0 = opsY0_, y1 = opsY1_;
    bands_->Run((y1 - y0 + kBandRows - 1) / kBandRows, [this, y0, y1](int band, unsigned thread) {
      const int from = y0 + band * kBandRows;
      DrawRows(from, std::min(y1, from + kBandRows), scratch_[thread]);
    });
  }
  if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
}

namespace {
// Pixels of row `py` (relative to corner o) whose centres map to 0 <= u, v < 1; false when none.
bool CoveredSpan(float py, Vector2 o, Vector2 U, Vector2 V, float det, int left, int right, int& xs, int& xe) {
  const float uBase = (-py * V.x) / det, vBase = (U.x * py) / det;
  float lo = static_cast<float>(left) + 0.5f - o.x, hi = static_cast<float>(right) + 0.5f - o.x;
  auto limit = [&](float base, float slope) {
    if (std::fabs(slope) < 1e-9f) {
      if (base < 0.f || base >= 1.f) hi = lo - 1.f;
      return;
    }
    float a = (0.f - base) / slope, b = (1.f - base) / slope;
    if (a > b) std::swap(a, b);
    lo = std::max(lo, a);
    hi = std::min(hi, b);
  };
  limit(uBase, V.y / det);
  limit(vBase, -U.y / det);
  xs = static_cast<int>(std::ceil(lo + o.x - 0.5f));
  xe = static_cast<int>(std::ceil(hi + o.x - 0.5f));
  return xs < xe;
}
}  // namespace

// A turned quad samples a copy of its source resized to its drawn size: smaller than the source
// (fits the cache), already filtered, one texel per pixel along each edge.
bool SoftwareRenderBackend::SamplerFor(const RenderQuad& q, const Prepared& tex, Vector2 drawn, Sampler& out) {
  const int w = std::clamp(static_cast<int>(std::lround(drawn.x)), 1, 4096);
  const int h = std::clamp(static_cast<int>(std::lround(drawn.y)), 1, 4096);
  const float scale = std::max(static_cast<float>(w) / std::max(q.source.width, 1e-3f),
                               static_cast<float>(h) / std::max(q.source.height, 1e-3f));
  WantHalvesAt(*q.texture, scale);
  const int level = LevelFor(tex, scale);
  const float k = 1.f / static_cast<float>(1 << level);
  const Resized& r =
      ResizedOf({q.texture->Id(), static_cast<std::uint32_t>(level), Bits(q.source.x * k), Bits(q.source.y * k),
                 Bits(q.source.width * k), Bits(q.source.height * k), w, h, false, false},
                tex, *q.texture);
  out = {r.pixels.data(), r.width, 0, 0, w - 1, h - 1, 0.f, 0.f, static_cast<float>(w), static_cast<float>(h)};
  return true;
}

struct SoftwareRenderBackend::RowWalk {
  const std::uint32_t* texels;
  int pitch, maxX, maxY;
  std::int64_t fx, fy, dfx, dfy;  // 16.16, relative to the sampler's first texel
};

// The per-pixel loop, specialised so the common case (no tint, in range) carries no tests.
template <bool Tinted, bool Clamp>
void SoftwareRenderBackend::WalkRow(std::uint32_t* out, int count, const RowWalk& w, const Tint& tint) {
  // Locals, so stores to `out` cannot make the compiler reload the walk's fields.
  const std::uint32_t* const texels = w.texels;
  const int pitch = w.pitch, maxX = w.maxX, maxY = w.maxY;
  // The walk stays inside one sprite, so 16.16 fits 32 bits.
  const std::int32_t dfx = static_cast<std::int32_t>(w.dfx), dfy = static_cast<std::int32_t>(w.dfy);
  std::int32_t fx = static_cast<std::int32_t>(w.fx), fy = static_cast<std::int32_t>(w.fy);
  for (int i = 0; i < count; ++i, fx += dfx, fy += dfy) {
    int ix = static_cast<int>(fx >> 16), iy = static_cast<int>(fy >> 16);
    if constexpr (Clamp) {
      ix = std::clamp(ix, 0, maxX);
      iy = std::clamp(iy, 0, maxY);
    }
    std::uint32_t px = texels[iy * pitch + ix];
    if constexpr (Tinted) px = tint.Apply(px);
    const std::uint32_t a = px >> 24;
    if (a == 255) {
      out[i] = px;
    } else if (a != 0) {
      out[i] = Over(px, out[i]);
    }
  }
}

void SoftwareRenderBackend::DrawTexturedRow(std::uint32_t* out, int count, float u, float v, float du, float dv,
                                            const Sampler& s, const Tint& tint) {
  // 16.16 fixed point along the row; in range at both ends means in range throughout.
  std::int64_t fx = static_cast<std::int64_t>((s.sx + u * s.sw) * 65536.f);
  std::int64_t fy = static_cast<std::int64_t>((s.sy + v * s.sh) * 65536.f);
  const std::int64_t dfx = static_cast<std::int64_t>(du * s.sw * 65536.f);
  const std::int64_t dfy = static_cast<std::int64_t>(dv * s.sh * 65536.f);
  const std::int64_t n = count - 1;
  auto inside = [](std::int64_t f, int lo, int hi) { return (f >> 16) >= lo && (f >> 16) <= hi; };
  const bool safe = inside(fx, s.x0, s.x1) && inside(fx + dfx * n, s.x0, s.x1) && inside(fy, s.y0, s.y1) &&
                    inside(fy + dfy * n, s.y0, s.y1);
  fx -= static_cast<std::int64_t>(s.x0) << 16;
  fy -= static_cast<std::int64_t>(s.y0) << 16;
  const RowWalk walk{s.texels, s.pitch, s.x1 - s.x0, s.y1 - s.y0, fx, fy, dfx, dfy};
  if (tint.white) {
    safe ? WalkRow<false, false>(out, count, walk, tint) : WalkRow<false, true>(out, count, walk, tint);
  } else {
    safe ? WalkRow<true, false>(out, count, walk, tint) : WalkRow<true, true>(out, count, walk, tint);
  }
}

void SoftwareRenderBackend::DrawOpRows(const Op& op, int y0, int y1, Scratch& scratch) const {
  auto* surfaceRows = static_cast<std::uint8_t*>(surface_->pixels);
  auto row = [&](int y) {
    return reinterpret_cast<std::uint32_t*>(surfaceRows + static_cast<std::size_t>(y) * surface_->pitch);
  };
  const Tint& tint = op.tint;
  switch (op.kind) {
    case Op::Kind::Texels:
      for (int y = y0; y < y1; ++y) {
        const std::uint32_t* src = op.texels + static_cast<std::ptrdiff_t>(op.sy + y) * op.pitch + op.sx;
        tint.white ? pixel::OverSpan(row(y) + op.xs, src, op.xe - op.xs)
                   : pixel::OverSpanTinted(row(y) + op.xs, src, op.xe - op.xs, tint);
      }
      return;
    case Op::Kind::Fill:
      for (int y = y0; y < y1; ++y) pixel::OverFill(row(y) + op.xs, op.xe - op.xs, op.value);
      return;
    case Op::Kind::Copy: {
      const Resized& r = *op.resized;
      for (int y = y0; y < y1; ++y) {
        std::uint32_t* dst = row(y);
        if (y - op.y0 >= op.builtRows) {
          DrawSampledRow(op.g, ViewOf(op.plan), y - op.y0, dst + op.x0, tint, scratch);
          continue;
        }
        const std::uint32_t* src = &r.pixels[static_cast<std::size_t>(y - op.y0) * r.width];
        for (std::uint32_t i = r.rowStart[y - op.y0]; i < r.rowStart[y - op.y0 + 1]; ++i) {
          const Run& run = r.runs[i];
          const int a = std::max(op.x0 + run.x, clipX0_), b = std::min(op.x0 + run.x + run.length, clipX1_);
          if (a < b) BlendRun(dst + a, src + (a - op.x0), b - a, run.opaque, run.uniform, tint);
        }
      }
      return;
    }
    case Op::Kind::Turned:
      for (int y = y0; y < y1; ++y) {
        const float py = static_cast<float>(y) + 0.5f - op.o.y;
        int xs = 0, xe = 0;
        if (!CoveredSpan(py, op.o, op.U, op.V, op.det, op.left, op.right, xs, xe)) continue;
        std::uint32_t* dst = row(y);
        if (!op.textured) {
          pixel::OverFill(dst + xs, xe - xs, op.value);
          continue;
        }
        const float px = static_cast<float>(xs) + 0.5f - op.o.x;
        DrawTexturedRow(dst + xs, xe - xs, (px * op.V.y - py * op.V.x) / op.det, (op.U.x * py - op.U.y * px) / op.det,
                        op.du, op.dv, op.sampler, tint);
      }
      return;
  }
}

void SoftwareRenderBackend::DrawRows(int y0, int y1, Scratch& scratch) const {
  for (const Op& op : ops_) {
    const int a = std::max(op.ys, y0), b = std::min(op.ye, y1);
    if (a < b) DrawOpRows(op, a, b, scratch);
  }
}

void SoftwareRenderBackend::PlanQuad(const RenderQuad& q, const Prepared* tex) {
  if (q.color.a <= 0.f) return;
  if (tex && PlanUpright(q, *tex)) return;
  const Vector2 o = q.corners[0];
  const Vector2 U = q.corners[1] - o, V = q.corners[3] - o;
  const float det = Cross(U, V);
  if (std::fabs(det) < 1e-6f) return;
  float minX = o.x, maxX = o.x, minY = o.y, maxY = o.y;
  for (const Vector2& c : q.corners) {
    minX = std::min(minX, c.x);
    maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y);
    maxY = std::max(maxY, c.y);
  }
  Op op(Tint(q.color));
  op.kind = Op::Kind::Turned;
  op.left = std::max(clipX0_, static_cast<int>(std::floor(minX)));
  op.right = std::min(clipX1_, static_cast<int>(std::ceil(maxX)));
  op.ys = std::max(clipY0_, static_cast<int>(std::floor(minY)));
  op.ye = std::min(clipY1_, static_cast<int>(std::ceil(maxY)));
  if (op.left >= op.right || op.ys >= op.ye) return;  // wholly outside the clip or the screen
  op.textured = tex != nullptr;
  if (tex) SamplerFor(q, *tex, {std::sqrt(U.x * U.x + U.y * U.y), std::sqrt(V.x * V.x + V.y * V.y)}, op.sampler);
  op.o = o;
  op.U = U;
  op.V = V;
  op.det = det;
  op.du = V.y / det;
  op.dv = -U.y / det;
  op.value = op.tint.Apply(0xFFFFFFFFu);
  AddOp(op);
}

bool SoftwareRenderBackend::ReadPixels(Image& out) {
  if (!surface_) return false;
  Image img(surface_->w, surface_->h);
  if (SDL_ConvertPixels(surface_->w, surface_->h, surface_->format->format, surface_->pixels, surface_->pitch,
                        SDL_PIXELFORMAT_RGBA32, img.rgba.data(), img.width * 4) != 0) {
    Log::Errorf("Cannot read the frame's pixels: {}", SDL_GetError());
    return false;
  }
  for (std::size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
  out = std::move(img);
  return true;
}

void SoftwareRenderBackend::EndFrame() {
  if (window_) SDL_UpdateWindowSurface(window_);
  if (frame_ % 60 != 0) return;
  for (auto it = textures_.begin(); it != textures_.end();)
    it = frame_ - it->second->lastUsed > kUnusedFramesBeforeFree ? textures_.erase(it) : std::next(it);
  for (auto it = resized_.begin(); it != resized_.end();) {
    if (frame_ - it->second->lastUsed <= kUnusedFramesBeforeFree) {
      ++it;
      continue;
    }
    const auto next = std::next(it);
    if (spareResized_.size() < kSpareResized) {
      auto node = resized_.extract(it);
      Resized& spare = *node.mapped();
      const bool keep = spareResized_.size() < kSpareWithBuffers && spare.pixels.capacity() <= kSpareBufferItems &&
                        spare.runs.capacity() <= kSpareBufferItems;
      if (!keep) {
        decltype(spare.pixels)().swap(spare.pixels);
        decltype(spare.runs)().swap(spare.runs);
      }  // rowStart stays: a few KiB at most, and a reused entry needs at least its first slot
      spareResized_.push_back(std::move(node));
    } else {
      resized_.erase(it);
    }
    it = next;
  }
}

}  // namespace engine
