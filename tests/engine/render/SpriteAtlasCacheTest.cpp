/*
 * Checks that a sprite atlas loaded through its cache file equals one built from the descriptions,
 * and that a cache that does not fit is replaced. The fixture writes the descriptions into its own
 * folder, and Load acts as one whole start of the game, so two calls in a row give a start that
 * writes the cache and one that reads it. The log tells which happened: "not used" comes with the
 * reason for a rebuild. Logs are therefore cleared before the load under test.
 */
#include "engine/core/TestHost.h"
#include "engine/render/SpriteAtlas.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>

using namespace engine;
namespace fs = std::filesystem;

namespace {
// Two description files (one sprite defined twice, so the build warns) and a cache beside them.
class SpriteAtlasCacheTest : public testing::Test {
 protected:
  // The tests of one process share this path, so whatever an earlier run left is removed before
  // the descriptions are written.
  SpriteAtlasCacheTest() {
    fs::remove_all(dir);
    fs::create_directories(dir / "sprites");
    Describe("#FF0000");
    std::ofstream(dir / "sprites" / "b.json") << R"({"sprites": [
        {"name": "dup", "size": [6, 6], "layers": [{"shape": "rect", "fill": "#00FF00"}]},
        {"name": "turned", "size": [30, 10], "rotate": 30, "pivot": [0.5, 0], "border": [1, 2, 3, 4],
         "layers": [{"shape": "roundbox", "radius": 4, "fill": "#2040FF80"}]}]})";
  }
  ~SpriteAtlasCacheTest() override { fs::remove_all(dir); }

  // Opening the stream truncates a.json, so a second call replaces the description and changes
  // nothing but the colour of "dot". "dup" is defined here and again in b.json, which causes the
  // warning.
  void Describe(const char* colour) {
    std::ofstream(dir / "sprites" / "a.json") << R"({"sprites": [
        {"name": "dot", "size": [40, 30], "layers": [{"shape": "circle", "radius": 12.4, "fill": ")"
                                              << colour << R"("}]},
        {"name": "dup", "size": [6, 6], "layers": [{"shape": "rect", "fill": "#FFFFFF"}]}]})";
  }
  // Loads into a fresh atlas (its destruction waits for the cache to be written) and hands it over.
  bool Load(const std::function<void(const SpriteAtlas&)>& check = {},
            std::string_view codeVersion = SpriteAtlasCache::CodeVersion()) {
    SpriteAtlas atlas;
    const bool ok = atlas.LoadDirectory((dir / "sprites").string(), cache.string(), codeVersion);
    // The check has to run inside this function, because the atlas it is given is destroyed on
    // return.
    if (check) check(atlas);
    return ok;
  }
  // A failed ASSERT leaves this helper only, not the test that called it. The name and page counts
  // are compared first because the loops below index both atlases by the values of the first.
  static void ExpectSame(const SpriteAtlas& a, const SpriteAtlas& b) {
    ASSERT_EQ(a.Names(), b.Names());
    ASSERT_EQ(a.Pages().size(), b.Pages().size());
    for (const std::string& name : a.Names()) {
      const Sprite x = a.Find(name), y = b.Find(name);
      EXPECT_EQ(x.TextureRect(), y.TextureRect()) << name;
      EXPECT_EQ(x.PixelsPerUnit(), y.PixelsPerUnit()) << name;
      EXPECT_EQ(x.Pivot(), y.Pivot()) << name;
      EXPECT_EQ(x.Border(), y.Border()) << name;
    }
    for (std::size_t p = 0; p < a.Pages().size(); ++p) {
      const auto& la = a.Pages()[p]->Levels();
      const auto& lb = b.Pages()[p]->Levels();
      ASSERT_EQ(la.size(), lb.size());
      for (std::size_t l = 0; l < la.size(); ++l) {
        EXPECT_EQ(la[l].width, lb[l].width);
        EXPECT_TRUE(la[l].pixels == lb[l].pixels) << "page " << p << " level " << l;
      }
    }
  }

  // The process id keeps test processes running side by side out of each other's folder. This
  // member must stay above the cache path, which is built from it during initialisation.
  const fs::path dir = fs::temp_directory_path() / ("dc_atlas_cache_" + std::to_string(::getpid()));
  const fs::path cache = dir / "data" / "cache" / "sprites.atlas";
  TestHost host;
};

TEST_F(SpriteAtlasCacheTest, ASecondLoadReadsTheCacheAndGetsTheSameAtlasAndWarnings) {
  SpriteAtlas built;
  ASSERT_TRUE(built.LoadDirectory((dir / "sprites").string()));  // no cache: the reference
  EXPECT_TRUE(Load());
  ASSERT_TRUE(fs::exists(cache));
  EXPECT_EQ(host.CountLog("not used (no cache)"), 1);
  // Both loads above built the atlas and so warned about "dup"; without this the count of 1 below
  // would include their lines.
  host.ClearLogs();
  EXPECT_TRUE(Load([&](const SpriteAtlas& cached) { ExpectSame(built, cached); }));
  EXPECT_FALSE(host.HasLog("not used"));
  EXPECT_EQ(host.CountLog("Sprite 'dup' is defined twice"), 1);  // said again, as a build would
  for (const auto& entry : fs::directory_iterator(cache.parent_path()))
    EXPECT_EQ(entry.path(), cache) << "no temporary file is left behind";
}

// Whatever is wrong with the file, it is not trusted: the atlas is built again, equal to a fresh
// build, and the file replaced so the next start reads it.
TEST_F(SpriteAtlasCacheTest, ADamagedForeignOrOutdatedCacheIsRebuiltAndReplaced) {
  // Each case edits the bytes of a good cache in place; the reason is matched as the text right
  // after "not used (", with no closing bracket, so the start of a longer reason is enough.
  struct Case {
    const char* name;
    std::function<void(std::string& bytes)> spoil;
    const char* why;
  };
  const Case cases[] = {
      {"a flipped pixel bit", [](std::string& b) { b[b.size() / 2] ^= 0x10; }, "checksum mismatch"},
      {"a flipped sprite-table bit", [](std::string& b) { b[b.size() - 20] ^= 0x01; }, ""},
      {"truncated", [](std::string& b) { b.resize(b.size() - 100); }, "truncated"},
      {"padded", [](std::string& b) { b += "tail"; }, "truncated or padded"},
      {"empty", [](std::string& b) { b.clear(); }, "not a sprite cache"},
      {"another file", [](std::string& b) { b = "PNG\r\n" + std::string(5000, 'x'); }, "not a sprite cache"},
      {"another build's key", [](std::string& b) { b[8] ^= 0x40; }, "built from other descriptions"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case starts from a newly written cache, so damage from the case before cannot carry
    // over. Removing a file that is not there yet is no error.
    fs::remove(cache);
    ASSERT_TRUE(Load());
    std::string bytes;
    {
      std::ifstream in(cache, std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    c.spoil(bytes);
    // The temporary stream closes at the end of this statement, so the spoiled bytes are on disk
    // before the next load opens the file.
    std::ofstream(cache, std::ios::binary | std::ios::trunc) << bytes;
    host.ClearLogs();
    SpriteAtlas reference;
    ASSERT_TRUE(reference.LoadDirectory((dir / "sprites").string()));
    EXPECT_TRUE(Load([&](const SpriteAtlas& rebuilt) { ExpectSame(reference, rebuilt); }));
    EXPECT_TRUE(host.HasLog(std::string("not used (") + c.why)) << host.Logs().back().text;
    host.ClearLogs();
    EXPECT_TRUE(Load());
    EXPECT_FALSE(host.HasLog("not used")) << "the rebuilt file is read next time";
  }
}

TEST_F(SpriteAtlasCacheTest, ChangedDescriptionsAreBuiltAfreshNotReadFromTheCache) {
  ASSERT_TRUE(Load());
  Describe("#0000FF");
  host.ClearLogs();
  EXPECT_TRUE(Load([](const SpriteAtlas& atlas) {
    const Sprite dot = atlas.Find("dot");
    const Rect r = dot.TextureRect();
    std::uint8_t p[4];
    // (20, 15) is the middle of the 40 x 30 sprite, offset by its place on the page. A stale cache
    // would give red here: 255 in p[0] and 0 in p[2].
    dot.GetTexture()->StraightPixel(static_cast<int>(r.x) + 20, static_cast<int>(r.y) + 15, p);
    EXPECT_EQ(p[2], 255);  // the new colour
    EXPECT_EQ(p[0], 0);
  }));
  EXPECT_TRUE(host.HasLog("not used (built from other descriptions or by other rasterising code)"));
}

// An update that changes how sprites are rasterised meets the cache the old game wrote: it is
// built again, not drawn from.
TEST_F(SpriteAtlasCacheTest, ACacheWrittenByOtherRasterisingCodeIsRebuilt) {
  EXPECT_EQ(SpriteAtlasCache::CodeVersion().size(), 64u) << "the build names the code by its sources' hash";
  // The descriptions stay the same throughout this test, so the code version is the only thing
  // that can make the next load turn the cache down.
  ASSERT_TRUE(Load({}, "the rasteriser of an older build"));
  host.ClearLogs();
  SpriteAtlas reference;
  ASSERT_TRUE(reference.LoadDirectory((dir / "sprites").string()));
  EXPECT_TRUE(Load([&](const SpriteAtlas& rebuilt) { ExpectSame(reference, rebuilt); }));
  EXPECT_TRUE(host.HasLog("not used (built from other descriptions or by other rasterising code)"));
  host.ClearLogs();
  EXPECT_TRUE(Load());
  EXPECT_FALSE(host.HasLog("not used")) << "the file of this build is read next time";
}

// Starts killed while writing the cache left their temporary files; the next start clears those of
// writers that are gone, with or without a cache to read, and leaves everything else.
// A link left where this start writes its cache is refused with a line, never written through.
TEST_F(SpriteAtlasCacheTest, ALinkAtTheTemporaryNameIsNotWrittenThrough) {
  const fs::path outside = dir / "outside.txt";
  std::ofstream(outside) << "not the game's";
  fs::create_directories(cache.parent_path());
  // The writer's temporary name ends in its process id, and the load runs in this process, so the
  // link can be put in place beforehand.
  const fs::path temp = cache.parent_path() / ("sprites.atlas.tmp" + std::to_string(::getpid()));
  fs::create_symlink(outside, temp);
  // The load still succeeds: the atlas comes from the descriptions, and failing to write a cache
  // costs only the cache.
  ASSERT_TRUE(Load());
  std::ifstream in(outside);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not the game's");
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(temp)));
  // symlink_status does not follow links, so this also rules out the link itself having been
  // renamed to the cache's name.
  EXPECT_FALSE(fs::exists(fs::symlink_status(cache)));
  EXPECT_TRUE(host.HasLog("sprite cache " + temp.string() + " not written: a symbolic link"));
}

TEST_F(SpriteAtlasCacheTest, AStartRemovesTheTemporaryFilesOfKilledWriters) {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ASSERT_GT(child, 0);
  // Until it is reaped, an exited child still holds its process id and would look like a living
  // writer. After this wait the id belongs to no child of ours.
  ASSERT_EQ(::waitpid(child, nullptr, 0), child);
  const std::string gone = std::to_string(child), running = std::to_string(::getppid());
  const std::set<std::string> stale = {"sprites.atlas.tmp" + gone, "sprites.atlas.sizes.tmp" + gone};
  // Each name misses the stale pattern in one way. If the child's id were 4321,
  // "sprites.atlas.tmp4321" must go, while "sprites.atlas.tmp4321x" and "sprites.atlas.tmp-4321"
  // must stay. The parent's id stands for a writer that is still running.
  const std::set<std::string> kept = {"sprites.atlas.tmp" + running,
                                      "sprites.atlas.tmp" + gone + "x",
                                      "sprites.atlas.tmp",
                                      "sprites.atlas.tmp-" + gone,
                                      "other.tmp" + gone,
                                      "sprites.atlas.old"};
  // The first round has no cache, so the load builds one; the second writes a cache beforehand, so
  // the load reads it. The clearing has to happen on both paths.
  for (const bool cached : {false, true}) {
    SCOPED_TRACE(cached ? "with a cache" : "first start");
    fs::remove_all(cache.parent_path());
    if (cached) {
      ASSERT_TRUE(Load());
    }
    fs::create_directories(cache.parent_path());
    for (const auto& names : {stale, kept}) {
      for (const std::string& name : names) std::ofstream(cache.parent_path() / name) << "half a file";
    }
    ASSERT_TRUE(Load());
    std::set<std::string> left;
    for (const auto& entry : fs::directory_iterator(cache.parent_path())) left.insert(entry.path().filename().string());
    for (const std::string& name : stale) EXPECT_FALSE(left.contains(name)) << name;
    for (const std::string& name : kept) EXPECT_TRUE(left.contains(name)) << name;
    EXPECT_TRUE(left.contains("sprites.atlas"));
  }
}
}  // namespace
