#include "engine/core/TestHost.h"
#include "engine/core/WorkerPool.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/SoftwareRenderBackend.h"
#include "engine/render/SpriteAtlasCache.h"
#include "engine/render/SpriteResize.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace engine;

namespace {
std::uint32_t Bits(float f) {
  std::uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

ResizeKey Key(std::uint32_t level, float x, float y, float w, float h, int width, int height, bool flipX = false,
              bool flipY = false) {
  return {level, Bits(x), Bits(y), Bits(w), Bits(h), width, height, flipX, flipY};
}

// A page with soft gradients, holes and opaque blocks, so runs of every kind appear.
std::shared_ptr<Texture> Page() {
  Image image(300, 200);
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      std::uint8_t* p = image.Pixel(x, y);
      p[0] = static_cast<std::uint8_t>(x * 7);
      p[1] = static_cast<std::uint8_t>(y * 5);
      p[2] = static_cast<std::uint8_t>((x ^ y) * 3);
      p[3] = (x / 20 + y / 20) % 3 == 0 ? 0 : (x / 20 + y / 20) % 3 == 1 ? 255 : static_cast<std::uint8_t>(x + y);
    }
  return Texture::CreatePremultiplied(Texture::PremultipliedLevels(image));
}

void ExpectSameCopy(const ResizedSprite& a, const ResizedSprite& b) {
  ASSERT_EQ(a.width, b.width);
  ASSERT_EQ(a.height, b.height);
  EXPECT_TRUE(a.pixels == b.pixels);
  EXPECT_EQ(a.rowStart, b.rowStart);
  ASSERT_EQ(a.runs.size(), b.runs.size());
  for (std::size_t i = 0; i < a.runs.size(); ++i) {
    EXPECT_EQ(a.runs[i].x, b.runs[i].x);
    EXPECT_EQ(a.runs[i].length, b.runs[i].length);
    EXPECT_EQ(a.runs[i].opaque, b.runs[i].opaque);
    EXPECT_EQ(a.runs[i].uniform, b.runs[i].uniform);
  }
}

// Shrunk, grown past one band of rows, mirrored, from a half level, from a fractional rect.
const ResizeKey kKeys[] = {Key(0, 10, 20, 120, 80, 61, 33),           Key(0, 2, 2, 64, 128, 1446, 900),
                           Key(0, 40, 0, 100, 100, 100, 100, true),   Key(0, 0, 50, 300, 60, 300, 60, false, true),
                           Key(1, 5, 5, 100, 60, 70, 40, true, true), Key(0, 12.5f, 7.25f, 33.5f, 20.75f, 90, 41)};

TEST(SpriteResizeTest, CopiesMadeAheadOnThreadsEqualTheOnesMadeOnTheSpot) {
  const auto page = Page();
  page->ResizeAheadOf({std::begin(kKeys), std::end(kKeys)});
  for (const ResizeKey& key : kKeys) {
    SCOPED_TRACE(testing::Message() << key.width << "x" << key.height << " level " << key.level);
    ResizedSprite ahead;
    ASSERT_TRUE(page->TakeResized(key, ahead));
    ExpectSameCopy(ahead, ResizedSprite::Make(page->Levels()[key.level], key));
    EXPECT_FALSE(page->TakeResized(key, ahead)) << "taken once";
  }
  ResizedSprite none;
  EXPECT_FALSE(page->TakeResized(Key(0, 0, 0, 10, 10, 11, 11), none));
}

// The backend's first frame from copies made ahead is the frame it draws resizing by itself, and
// the sizes it notes are the ones to make ahead next time.
TEST(SpriteResizeTest, AFrameDrawnFromCopiesMadeAheadEqualsOneResizedOnTheSpot) {
  TestHost host;
  std::vector<RenderQuad> quads;
  auto quad = [&quads](const Texture* t, Rect source, float x0, float y0, float x1, float y1) {
    quads.push_back({t, source, {Vector2{x0, y0}, Vector2{x1, y0}, Vector2{x1, y1}, Vector2{x0, y1}}, Color::White()});
  };
  auto frame = [&](const std::shared_ptr<Texture>& page, std::vector<ResizeKey>& noted) {
    quads.clear();
    quad(page.get(), {10, 20, 120, 80}, 5, 5, 66, 38);       // shrunk
    quad(page.get(), {2, 2, 64, 128}, -300, -20, 500, 400);  // grown past the screen
    quad(page.get(), {40, 0, 100, 100}, 150, 100, 50, 200);  // mirrored
    quad(page.get(), {0, 0, 300, 200}, 10, 150, 80, 190);    // from a half level
    quads.push_back({page.get(),
                     {30, 30, 50, 50},
                     {Vector2{100, 10}, Vector2{140, 30}, Vector2{120, 70}, Vector2{80, 50}},
                     Color(1, 0.5f, 1, 0.8f)});  // turned and tinted
    auto backend = SoftwareRenderBackend::CreateOffscreen(200, 240);
    page->SetNoting(true);
    backend->BeginFrame();
    backend->Clear(Color(0.1f, 0.2f, 0.3f));
    backend->DrawQuads(quads);
    Image out;
    EXPECT_TRUE(backend->ReadPixels(out));
    backend->EndFrame();
    noted = page->NotedResized();
    page->SetNoting(false);
    return out;
  };
  std::vector<ResizeKey> noted, notedAhead;
  const Image onTheSpot = frame(Page(), noted);
  EXPECT_EQ(noted.size(), quads.size());
  const auto page = Page();
  page->ResizeAheadOf(noted);
  const Image ahead = frame(page, notedAhead);
  EXPECT_TRUE(ahead.rgba == onTheSpot.rgba);
  EXPECT_EQ(notedAhead, noted);
  ResizedSprite left;
  for (const ResizeKey& key : noted) EXPECT_FALSE(page->TakeResized(key, left)) << "the backend took every copy";
}

// Quitting while the copies are still being made: the texture (and the levels the threads read)
// goes only after its threads stopped. A sanitizer build catches a thread outliving it.
TEST(SpriteResizeTest, ATextureDestroyedWhileItsCopiesAreBeingMadeStopsItsThreadsFirst) {
  for (int i = 0; i < 5; ++i) {
    auto page = Page();
    page->ResizeAheadOf({Key(0, 0, 0, 300, 200, 3000, 2000), Key(0, 0, 0, 300, 200, 2999, 1999, true, true)});
    page.reset();
  }
  auto replaced = Page();
  replaced->ResizeAheadOf({Key(0, 0, 0, 300, 200, 3000, 2000)});
  replaced->SetImage(Image(4, 4));  // new pixels: the copies of the old ones are not offered
  ResizedSprite out;
  EXPECT_FALSE(replaced->TakeResized(Key(0, 0, 0, 300, 200, 3000, 2000), out));
}

// The pool is shared with the rest of start-up, so its threads may all be busy elsewhere: the
// first frame then makes the copies itself rather than wait, and a texture that goes first leaves
// nothing queued that would still read its levels.
TEST(SpriteResizeTest, CopiesAreMadeEvenWhileThePoolIsBusyAndNotAfterTheirTextureIsGone) {
  WorkerPool pool(1);
  std::promise<void> open;
  std::shared_future<void> opened = open.get_future().share();
  std::atomic<bool> busy{false};
  pool.Async([&busy, opened] {
    busy = true;
    opened.wait();
  });
  while (!busy) std::this_thread::yield();
  const auto page = Page();
  const std::vector<ResizeKey> keys(std::begin(kKeys), std::end(kKeys));
  {
    ResizeAhead ahead(page->Levels(), keys, pool);
    for (const ResizeKey& key : kKeys) {
      ResizedSprite copy;
      ASSERT_TRUE(ahead.Take(key, copy));
      ExpectSameCopy(copy, ResizedSprite::Make(page->Levels()[key.level], key));
    }
  }
  auto levels = std::make_unique<std::vector<PremultipliedImage>>(page->Levels());
  auto gone = std::make_unique<ResizeAhead>(*levels, keys, pool);
  gone.reset();
  levels.reset();
  open.set_value();
  pool.Async([] {}).get();  // past the dropped tasks; a sanitizer build sees any read of the freed levels
}

TEST(SpriteResizeTest, TheSizesFileIsReadBackOnlyWhenWholeAndForThisAtlas) {
  const std::string path = ::testing::TempDir() + "/dc_sizes_" + std::to_string(::getpid());
  const SpriteAtlasCache::Sizes sizes = {{std::begin(kKeys), std::end(kKeys)}, {Key(0, 1, 2, 3, 4, 5, 6)}};
  struct Case {
    const char* name;
    std::function<void(std::string& bytes)> spoil;
    std::uint64_t key;
    std::size_t pages;
    bool read;
  };
  const Case cases[] = {
      {"whole", [](std::string&) {}, 7, 2, true},
      {"another atlas", [](std::string&) {}, 8, 2, false},
      {"another page count", [](std::string&) {}, 7, 3, false},
      {"a flipped bit", [](std::string& b) { b[b.size() - 30] ^= 0x04; }, 7, 2, false},
      {"truncated", [](std::string& b) { b.pop_back(); }, 7, 2, false},
      {"garbage", [](std::string& b) { b.assign(b.size(), '\x7f'); }, 7, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(SpriteAtlasCache::WriteSizes(path, 7, sizes));
    std::string bytes;
    {
      std::ifstream in(path, std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    c.spoil(bytes);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    const auto read = SpriteAtlasCache::ReadSizes(path, c.key, c.pages);
    ASSERT_EQ(read.has_value(), c.read);
    if (read) {
      EXPECT_EQ(*read, sizes);
    }
  }
  std::filesystem::remove(path);
}
}  // namespace

// The runs of a row cover each visible pixel once, in order. A uniform run is one value over at
// least kMinUniformRun pixels; an opaque one holds only opaque pixels (what is left of a stretch of
// at least kMinOpaqueRun); the runs between are blended, so an anti-aliased edge stays one run. The
// counts say nothing long enough is left unsplit and nothing short is split off.
TEST(SpriteResizeTest, RunsSplitOutStretchesOfOneValueAndOfOpaquePixels) {
  constexpr std::uint32_t kClear = 0, kRed = 0xFFFF0000u, kBlue = 0xFF0000FFu, kHalf = 0x80400000u;
  constexpr std::uint32_t kEdge = 0x20100000u;
  auto row = [](std::initializer_list<std::pair<std::uint32_t, int>> pieces) {
    std::vector<std::uint32_t> px;
    for (auto [value, n] : pieces) px.insert(px.end(), static_cast<std::size_t>(n), value);
    return px;
  };
  auto alternating = [=](int n) {
    std::vector<std::uint32_t> px;
    for (int i = 0; i < n; ++i) px.push_back(i % 2 ? kRed : kBlue);
    return px;
  };
  struct Case {
    const char* name;
    std::vector<std::uint32_t> px;
    int uniformRuns, opaqueRuns, blendedRuns;
  };
  const Case cases[] = {
      {"one opaque value", row({{kRed, 40}}), 1, 0, 0},
      {"opaque, too short to split by value", row({{kRed, 7}, {kBlue, 7}, {kRed, 7}}), 0, 1, 0},
      {"one value between opaque pixels", row({{kBlue, 3}, {kRed, 8}, {kBlue, 1}, {kRed, 1}}), 1, 2, 0},
      {"opaque then translucent", row({{kRed, 10}, {kHalf, 10}, {kClear, 4}, {kHalf, 9}}), 3, 0, 0},
      {"alternating opaque values", alternating(50), 0, 1, 0},
      {"an anti-aliased edge", row({{kEdge, 1}, {kRed, 3}, {kHalf, 2}, {kBlue, 3}, {kEdge, 1}}), 0, 0, 1},
      {"an edge, then a long opaque stretch", row({{kEdge, 1}, {kHalf, 2}, {kRed, 1}, {kBlue, 1}}), 0, 0, 1},
      {"translucent around opaque",
       [&] {
         std::vector<std::uint32_t> px = row({{kEdge, 2}});
         for (std::uint32_t p : alternating(9)) px.push_back(p);
         px.push_back(kHalf);
         return px;
       }(),
       0, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int next = 0, uniform = 0, opaqueRuns = 0, blended = 0;
    ForEachRun(c.px.data(), static_cast<int>(c.px.size()), [&](int x, int length, bool opaque, bool isUniform) {
      for (; next < x; ++next) EXPECT_EQ(c.px[static_cast<std::size_t>(next)] >> 24, 0u) << "skipped at " << next;
      for (int i = x; i < x + length; ++i) {
        const std::uint32_t p = c.px[static_cast<std::size_t>(i)];
        EXPECT_NE(p >> 24, 0u) << i;
        if (opaque) {
          EXPECT_EQ(p >> 24, 255u) << i;
        }
        if (isUniform) {
          EXPECT_EQ(p, c.px[static_cast<std::size_t>(x)]) << i;
        }
      }
      if (isUniform) {
        EXPECT_GE(length, kMinUniformRun);
        ++uniform;
      } else if (opaque) {
        ++opaqueRuns;
      } else {
        ++blended;
      }
      next = x + length;
    });
    EXPECT_EQ(next, static_cast<int>(c.px.size()));
    EXPECT_EQ(uniform, c.uniformRuns);
    EXPECT_EQ(opaqueRuns, c.opaqueRuns);
    EXPECT_EQ(blended, c.blendedRuns);
  }
}
