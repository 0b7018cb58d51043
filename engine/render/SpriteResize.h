#pragma once
#include "engine/core/WorkerPool.h"
#include "engine/render/Image.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {

// Which copy: a source rect of one texture level (float bits, so keys compare exactly) drawn at
// `width` x `height`, maybe mirrored.
struct ResizeKey {
  std::uint32_t level = 0, sx = 0, sy = 0, sw = 0, sh = 0;
  std::int32_t width = 0, height = 0;
  bool flipX = false, flipY = false;
  bool operator==(const ResizeKey&) const = default;
};

// A source rect resized (bilinear, premultiplied) to its drawn size, with each row's visible pixels
// as runs: what the software backend blits upright quads from and samples turned ones in.
struct ResizedSprite {
  struct Run {
    std::uint16_t x, length;
    bool opaque;
    bool uniform;  // every pixel the same
  };
  int width = 0, height = 0;
  std::vector<std::uint32_t, UninitialisedAllocator<std::uint32_t>> pixels;
  std::vector<Run> runs;
  std::vector<std::uint32_t> rowStart;  // index into runs, one more than rows

  // The whole copy at once, on this thread.
  static ResizedSprite Make(const PremultipliedImage& level, const ResizeKey& key);
  // Make in two steps, so rows can be filled on several threads: Allocate, FillRows over all rows
  // (in any order, from any thread), then FindRuns.
  void Allocate(const ResizeKey& key);
  void FillRows(const PremultipliedImage& level, const ResizeKey& key, int y0, int y1);
  void FindRuns();
};

// Calls run(x, length, opaque, uniform) for the stretches of `count` pixels that are not
// transparent, in order. Stretches of at least kMinUniformRun equal pixels come as runs of their own
// marked uniform (they draw as fills: one tinted value instead of a tint per pixel); stretches of at
// least kMinOpaqueRun opaque pixels come marked opaque (they can be copied as they are); shorter
// ones stay in the runs between, which are blended, so an anti-aliased edge costs one blend, not a
// run per change of opacity.
inline constexpr int kMinUniformRun = 8;
inline constexpr int kMinOpaqueRun = 8;
template <class F>
void ForEachRun(const std::uint32_t* px, int count, F&& run) {
  // [a, b) given out with the uniform stretches in it split off.
  auto split = [px, &run](int a, int b, bool opaque) {
    int mixed = a;  // start of the stretch not yet given out
    for (int i = a; i < b;) {
      int j = i + 1;
      while (j < b && px[j] == px[i]) ++j;
      if (j - i >= kMinUniformRun) {
        if (mixed < i) run(mixed, i - mixed, opaque, false);
        run(i, j - i, (px[i] >> 24) == 255, true);
        mixed = j;
      }
      i = j;
    }
    if (mixed < b) run(mixed, b - mixed, opaque, false);
  };
  for (int x = 0; x < count;) {
    if ((px[x] >> 24) == 0) {
      ++x;
      continue;
    }
    int end = x + 1;
    while (end < count && end - x < 65535 && (px[end] >> 24) != 0) ++end;
    int blended = x;  // start of the stretch to blend not yet given out
    for (int i = x; i < end;) {
      if ((px[i] >> 24) != 255) {
        ++i;
        continue;
      }
      int k = i + 1;
      while (k < end && (px[k] >> 24) == 255) ++k;
      if (k - i >= kMinOpaqueRun) {
        if (blended < i) split(blended, i, false);
        split(i, k, true);
        blended = k;
      }
      i = k;
    }
    if (blended < end) split(blended, end, false);
    x = end;
  }
}

// Copies a page will need, made on the start-up pool while the rest of start-up goes on, so the
// first frame takes them ready instead of resizing. Each copy is allocated once (call_once, by the
// first thread to reach it) and each of its rows written by one thread; Take helps with the rows
// left, then waits for the tasks, which orders every write before its reads. The destructor stops
// the tasks and waits for the running ones before the levels (owned by whoever owns this) can go.
class ResizeAhead {
 public:
  ResizeAhead(const std::vector<PremultipliedImage>& levels, std::vector<ResizeKey> keys,
              WorkerPool& pool = WorkerPool::Startup());
  ~ResizeAhead();
  ResizeAhead(const ResizeAhead&) = delete;
  ResizeAhead& operator=(const ResizeAhead&) = delete;

  // Moves the copy for `key` into `out` (waiting for the workers); false when it was not asked for,
  // or when making the copies failed (the caller then resizes on the spot).
  bool Take(const ResizeKey& key, ResizedSprite& out);

 private:
  struct Band {
    std::uint32_t copy;
    int y0, y1;
  };
  void Work();
  bool Finish();

  const std::vector<PremultipliedImage>& levels_;
  std::vector<ResizeKey> keys_;
  std::vector<ResizedSprite> copies_;
  std::vector<bool> taken_;
  std::vector<Band> bands_;
  std::unique_ptr<std::once_flag[]> allocated_;    // per copy: the first thread on it allocates it
  std::unique_ptr<std::atomic<int>[]> bandsLeft_;  // per copy; the thread finishing the last finds its runs
  std::atomic<std::size_t> next_{0};
  std::atomic<bool> stop_{false};
  enum class Outcome { kPending, kMade, kFailed } outcome_ = Outcome::kPending;
  std::vector<WorkerPool::Task> tasks_;  // last: they reach everything above
};

}  // namespace engine
