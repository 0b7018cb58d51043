#include "engine/render/SpriteResize.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {
namespace {
constexpr std::size_t kBandPixels = 1 << 15;
constexpr std::size_t kMaxThreads = 8;

float FromBits(std::uint32_t u) {
  float f;
  std::memcpy(&f, &u, sizeof f);
  return f;
}

// Where one output column or row samples: the two texels either side and the weight of the second.
// Computed once per column and per row (the same float steps as sampling pixel by pixel).
struct Tap {
  int i, j;
  std::uint32_t f;  // 0..255, weight of j
};

Tap TapAt(float u, int lo, int hi) {
  u = std::clamp(u, static_cast<float>(lo), static_cast<float>(hi));
  const int i = std::min(static_cast<int>(u), hi);
  return {i, std::min(i + 1, hi), static_cast<std::uint32_t>((u - static_cast<float>(i)) * 256.f)};
}

// Bilinear blend of four premultiplied texels.
std::uint32_t Blend(std::uint32_t p00, std::uint32_t p10, std::uint32_t p01, std::uint32_t p11, std::uint32_t fx,
                    std::uint32_t fy) {
  std::uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    auto c = [shift](std::uint32_t p) { return (p >> shift) & 0xFFu; };
    const std::uint32_t top = c(p00) * (256 - fx) + c(p10) * fx;
    const std::uint32_t bottom = c(p01) * (256 - fx) + c(p11) * fx;
    out |= std::min<std::uint32_t>(255, ((top * (256 - fy) + bottom * fy) + 32768) >> 16) << shift;
  }
  return out;
}
}  // namespace

void ResizedSprite::Allocate(const ResizeKey& key) {
  width = key.width;
  height = key.height;
  pixels.resize(static_cast<std::size_t>(width) * height);
}

void ResizedSprite::FillRows(const PremultipliedImage& lv, const ResizeKey& key, int rowFrom, int rowTo) {
  const float sx = FromBits(key.sx), sy = FromBits(key.sy), sw = FromBits(key.sw), sh = FromBits(key.sh);
  const int x0 = std::clamp(static_cast<int>(std::floor(sx)), 0, lv.width - 1);
  const int y0 = std::clamp(static_cast<int>(std::floor(sy)), 0, lv.height - 1);
  const int x1 = std::clamp(static_cast<int>(std::ceil(sx + sw)) - 1, x0, lv.width - 1);
  const int y1 = std::clamp(static_cast<int>(std::ceil(sy + sh)) - 1, y0, lv.height - 1);
  const float kx = sw / static_cast<float>(width), ky = sh / static_cast<float>(height);
  // Kept per thread, so remaking a copy in steady play allocates nothing new.
  thread_local std::vector<Tap> columns;
  columns.resize(static_cast<std::size_t>(width));
  for (int x = 0; x < width; ++x) {
    const int col = key.flipX ? width - 1 - x : x;
    columns[static_cast<std::size_t>(x)] = TapAt(sx + (static_cast<float>(col) + 0.5f) * kx - 0.5f, x0, x1);
  }
  for (int y = rowFrom; y < rowTo; ++y) {
    const int row = key.flipY ? height - 1 - y : y;
    const Tap r = TapAt(sy + (static_cast<float>(row) + 0.5f) * ky - 0.5f, y0, y1);
    const std::uint32_t* top = lv.pixels.data() + static_cast<std::size_t>(r.i) * lv.width;
    const std::uint32_t* bottom = lv.pixels.data() + static_cast<std::size_t>(r.j) * lv.width;
    std::uint32_t* out = &pixels[static_cast<std::size_t>(y) * width];
    for (int x = 0; x < width; ++x) {
      const Tap& c = columns[static_cast<std::size_t>(x)];
      out[x] = Blend(top[c.i], top[c.j], bottom[c.i], bottom[c.j], c.f, r.f);
    }
  }
}

void ResizedSprite::FindRuns() {
  runs.clear();
  rowStart.assign(1, 0);
  for (int y = 0; y < height; ++y) {
    ForEachRun(&pixels[static_cast<std::size_t>(y) * width], width,
               [this](int x, int length, bool opaque, bool uniform) {
                 runs.push_back({static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(length), opaque, uniform});
               });
    rowStart.push_back(static_cast<std::uint32_t>(runs.size()));
  }
}

ResizedSprite ResizedSprite::Make(const PremultipliedImage& level, const ResizeKey& key) {
  ResizedSprite r;
  r.Allocate(key);
  r.FillRows(level, key, 0, r.height);
  r.FindRuns();
  return r;
}

ResizeAhead::ResizeAhead(const std::vector<PremultipliedImage>& levels, std::vector<ResizeKey> keys, WorkerPool& pool)
    : levels_(levels), keys_(std::move(keys)) {
  std::erase_if(keys_, [&levels](const ResizeKey& k) {
    return k.level >= levels.size() || k.width <= 0 || k.height <= 0 || k.width > 65535 || k.height > 65535;
  });
  copies_.resize(keys_.size());
  taken_.assign(keys_.size(), false);
  bandsLeft_ = std::make_unique<std::atomic<int>[]>(keys_.size());
  allocated_ = std::make_unique<std::once_flag[]>(keys_.size());
  for (std::size_t i = 0; i < keys_.size(); ++i) {
    const int rows = std::max(1, static_cast<int>(kBandPixels / static_cast<std::size_t>(std::max(1, keys_[i].width))));
    int bands = 0;
    for (int y = 0; y < keys_[i].height; y += rows, ++bands)
      bands_.push_back({static_cast<std::uint32_t>(i), y, std::min(keys_[i].height, y + rows)});
    bandsLeft_[i].store(bands, std::memory_order_relaxed);
  }
  // Bands are no longer than kBandPixels, so a few threads keep the wall time short; one core is left
  // to the main thread, which goes on with start-up meanwhile.
  const std::size_t workers = std::max<std::size_t>(1, pool.Threads() - 1);
  const std::size_t n = std::min({workers, kMaxThreads, bands_.size()});
  tasks_.reserve(n);
  for (std::size_t t = 0; t < n; ++t) tasks_.push_back(pool.Submit([this] { Work(); }));
}

ResizeAhead::~ResizeAhead() {
  stop_ = true;
  tasks_.clear();
}

void ResizeAhead::Work() {
  for (std::size_t i = next_++; i < bands_.size() && !stop_; i = next_++) {
    const Band& b = bands_[i];
    ResizedSprite& copy = copies_[b.copy];
    // Allocated (and its pages touched) here rather than by the thread that asked for it.
    std::call_once(allocated_[b.copy], [&] { copy.Allocate(keys_[b.copy]); });
    copy.FillRows(levels_[keys_[b.copy].level], keys_[b.copy], b.y0, b.y1);
    // acq_rel: the thread that finishes a copy's last band sees every other band's rows.
    if (bandsLeft_[b.copy].fetch_sub(1, std::memory_order_acq_rel) == 1) copy.FindRuns();
  }
}

bool ResizeAhead::Finish() {
  if (outcome_ != Outcome::kPending) return outcome_ == Outcome::kMade;
  outcome_ = Outcome::kMade;
  try {
    Work();  // the rows nobody has started yet are made here rather than waited for
  } catch (...) {
    outcome_ = Outcome::kFailed;
  }
  for (auto& task : tasks_) {
    try {
      task.Wait();
    } catch (...) {
      outcome_ = Outcome::kFailed;
    }
  }
  tasks_.clear();
  return outcome_ == Outcome::kMade;
}

bool ResizeAhead::Take(const ResizeKey& key, ResizedSprite& out) {
  const auto it = std::find(keys_.begin(), keys_.end(), key);
  if (it == keys_.end()) return false;
  const std::size_t i = static_cast<std::size_t>(it - keys_.begin());
  if (taken_[i] || !Finish()) return false;
  taken_[i] = true;
  out = std::move(copies_[i]);
  return true;
}

}  // namespace engine
