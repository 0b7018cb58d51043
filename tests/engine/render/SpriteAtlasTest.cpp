/*
 * Loads sprite descriptions from the shipped assets and from small inline JSON texts, then checks
 * which names exist, how they are drawn and how they are packed. Tests of the assets as a whole
 * and of missing names go through the static Sprites calls; the others build a SpriteAtlas of
 * their own, so their short names stay apart. Pixel checks read the finished page back through
 * PixelOf instead of trusting the description. A TestHost is created first in each test, and its
 * log is how some of them see warnings and skipped entries.
 */
#include "engine/core/TestHost.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Sprites.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

using namespace engine;
namespace fs = std::filesystem;

namespace {
const std::string kSprites = std::string(DC_ASSETS_DIR) + "/sprites";

// Strings authored as sprites: values of fields named like "sprite" ("_spriteL", "IconSprite"), and
// anywhere, paths in one of the atlas's folders ("bullet/red" under "Bullet", "_nodes").
void CollectSpriteNames(const Json& v, const std::string& key, const std::set<std::string>& folders,
                        std::set<std::string>& out) {
  // Works on a lower-case copy, so one search for "sprite" finds both "_spriteL" and "IconSprite",
  // while the key handed down to array elements stays as written.
  std::string lower = key;
  // std::tolower is undefined for negative values, which a plain char holding a UTF-8 byte can
  // have, hence the cast to unsigned char.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (v.is_string()) {
    const std::string& text = v.get_ref<const std::string&>();
    const auto slash = text.find('/');
    // For "bullet/red" the slash is at 6 and "bullet" is looked up. Text without a slash stops at
    // the npos test. The folder comparison is case-sensitive, unlike the one for the key.
    const bool inFolder = slash != std::string::npos && folders.count(text.substr(0, slash));
    // An empty string under a sprite field means no name was given, so it is left out. The set
    // also folds repeated names into one check.
    if (!text.empty() && (inFolder || lower.find("sprite") != std::string::npos)) out.insert(text);
  }
  // Elements of an array are judged by the array's own key, so "sprites": ["a", "b"] yields both
  // names. Members of an object are judged by their own keys instead.
  if (v.is_array())
    for (const auto& e : v) CollectSpriteNames(e, key, folders, out);
  if (v.is_object())
    for (const auto& [k, e] : v.items()) CollectSpriteNames(e, k, folders, out);
}

Json Parse(const char* text) { return Json::parse(text); }

// A pixel of the sprite, straight alpha, from its page (held premultiplied).
Color PixelOf(const Sprite& s, int x, int y) {
  // x and y count from the sprite's corner: with the rect at (64, 32), pixel (3, 5) is read at
  // (67, 37) of the page. Nothing here checks the range, so a coordinate outside the rect reads
  // whatever lies there on the page.
  const Rect r = s.TextureRect();
  std::uint8_t p[4];
  s.GetTexture()->StraightPixel(static_cast<int>(r.x) + x, static_cast<int>(r.y) + y, p);
  return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}
}  // namespace

TEST(SpriteAtlasTest, EverySpriteNamedInTheAssetsExists) {
  TestHost host;
  ASSERT_TRUE(Sprites::LoadDirectory(kSprites));
  // The folders come from the names already loaded, so the directory has to be loaded before this
  // point. "box/red/small/ice" would contribute "box"; a name without a slash contributes nothing.
  std::set<std::string> folders, named;
  for (const auto& name : Sprites::Atlas().Names())
    if (auto slash = name.find('/'); slash != std::string::npos) folders.insert(name.substr(0, slash));
  for (const auto& entry : fs::recursive_directory_iterator(DC_ASSETS_DIR)) {
    // The sprite descriptions are skipped because they define names instead of using them, and may
    // hold templates such as "chip/{tint}/{size}" that match no finished sprite.
    if (entry.path().extension() != ".json" || entry.path().string().starts_with(kSprites)) continue;
    std::ifstream in(entry.path());
    // The last argument turns exceptions off: malformed JSON gives a discarded value, and the
    // assertion below can then print the path of the file at fault.
    Json doc = Json::parse(in, nullptr, false);
    ASSERT_FALSE(doc.is_discarded()) << entry.path();
    CollectSpriteNames(doc, "", folders, named);
  }
  for (const auto& name : named) {
    // Object references ("@arrow") and asset links are not sprite names.
    if (!name.starts_with("@") && !name.starts_with("prefab:") && !name.starts_with("data:")) {
      EXPECT_TRUE(Sprites::Has(name)) << name;
    }
  }
  // Without this the test would also pass if the walk had found no names at all, since the loop
  // above would have nothing to check.
  EXPECT_GT(named.size(), 0u);
}

TEST(SpriteAtlasTest, TheGamesSpriteCatalogueIsComplete) {
  TestHost host;
  ASSERT_TRUE(Sprites::LoadDirectory(kSprites));
  const char* colors[] = {"yellow", "green", "red", "blue", "pink", "cyan", "brown", "purple"};
  const char* sizes[] = {"small", "medium", "large"};
  std::vector<std::string> expected;
  // A colour adds 3 sizes times 4 names (three boxes and a cannon) plus a dragon node, a bullet
  // and a dot, 15 in all, so the 8 colours give 120 names.
  for (const char* c : colors) {
    for (const char* s : sizes) {
      for (const char* a : {"diagonal", "horizontal", "vertical"})
        expected.push_back(fmt::format("box/{}/{}/{}", c, s, a));
      expected.push_back(fmt::format("cannon/{}/{}", c, s));
    }
    expected.push_back(fmt::format("dragon/node/{}", c));
    expected.push_back(fmt::format("bullet/{}", c));
    expected.push_back(fmt::format("fx/dot/{}", c));
  }
  for (const char* tier : {"none", "wood", "silver", "gold", "sapphire", "diamond", "ruby", "mystic", "legendary"})
    expected.push_back(fmt::format("chest/{}", tier));
  for (const char* b : {"green", "blue", "red", "yellow", "grey"}) expected.push_back(fmt::format("button/{}", b));
  for (const char* n : {"arrow/straight",
                        "arrow/diagonal",
                        "dragon/head",
                        "dragon/tail",
                        "princess",
                        "slot/free",
                        "slot/locked",
                        "icon/lock",
                        "conveyor/belt",
                        "tunnel",
                        "ice",
                        "icon/coin",
                        "icon/heart",
                        "icon/orb",
                        "icon/heart_infinite",
                        "icon/booster/slip",
                        "icon/booster/sort",
                        "icon/booster/sniper",
                        "icon/booster/freeze",
                        "panel/popup",
                        "frame/item",
                        "bar/bg",
                        "bar/fill/green",
                        "buff/fire_faster",
                        "buff/push_back",
                        "buff/slow",
                        "board/background"})
    expected.push_back(n);
  for (const auto& name : expected) EXPECT_TRUE(Sprites::Has(name)) << name;
  EXPECT_TRUE(Sprites::Get("button/green").HasBorder());
  // Get answers an unknown name with a placeholder and a "Missing sprite" warning, so a silent log
  // shows that the button above came from the atlas.
  EXPECT_FALSE(host.HasLog("Missing sprite"));
}

TEST(SpriteAtlasTest, TheShippedDescriptionsLoadWithoutErrorsOrWarnings) {
  TestHost host;
  SpriteAtlas atlas;
  EXPECT_TRUE(atlas.LoadDirectory(kSprites));
  // A lower bound, so adding sprites does not break the test. The catalogue test above lists 161
  // names: 120 by colour, 9 chests, 5 buttons and 27 single ones.
  EXPECT_GT(atlas.Count(), 150u);
  // A warning here is a name defined twice or a colour left unresolved: one of them never shows.
  for (const auto& line : host.Logs()) EXPECT_LT(line.level, LogLevel::Warning) << line.text;
}

TEST(SpriteAtlasTest, ShapesAreAntiAliasedAndFilled) {
  TestHost host;
  SpriteAtlas atlas;
  // The fractional radius keeps the edge off the pixel grid. Around the centre at 20, row 20 meets
  // the edge near x = 4.6 and x = 35.4, so pixels 4 and 35 are roughly 0.4 covered.
  ASSERT_TRUE(atlas.LoadJson(Parse(R"({"sprites": [{"name": "dot", "size": [40, 40],
      "layers": [{"shape": "circle", "radius": 15.4, "fill": "#FF0000"}]}]})"),
                             "test"));
  Sprite s = atlas.Find("dot");
  ASSERT_TRUE(s);
  auto at = [&](int x, int y) { return PixelOf(s, x, y); };
  EXPECT_FLOAT_EQ(at(20, 20).a, 1.f);
  EXPECT_FLOAT_EQ(at(20, 20).r, 1.f);
  EXPECT_FLOAT_EQ(at(20, 20).g, 0.f);
  EXPECT_FLOAT_EQ(at(1, 1).a, 0.f);
  // The edge crosses pixels: some are partly covered, none of it is a hard 0/1 step only.
  int partial = 0;
  for (int x = 0; x < 40; ++x)
    if (float a = at(x, 20).a; a > 0.05f && a < 0.95f) ++partial;
  // Two, because the row crosses the edge once on the left and once on the right.
  EXPECT_GE(partial, 2);
  // The page is premultiplied, so filtering does not darken the rim; a faint rim pixel still reads
  // back as the fill colour.
  ASSERT_TRUE(s.GetTexture()->IsPremultiplied());
  // Looks at the left half alone, where one rim pixel is enough. The colour bounds are loose
  // because dividing by a small alpha magnifies rounding: at alpha 26 of 255, one step in the
  // stored red moves the result by about 0.04.
  int faint = 0;
  for (int x = 0; x < 20; ++x)
    if (const Color c = at(x, 20); c.a > 0.1f && c.a < 0.5f) {
      ++faint;
      EXPECT_GT(c.r, 0.9f) << x;
      EXPECT_LT(c.g, 0.1f) << x;
    }
  EXPECT_GE(faint, 1);
}

TEST(SpriteAtlasTest, AnErasingLayerCutsItsShapeOutOfTheLayersBelow) {
  TestHost host;
  SpriteAtlas atlas;
  // The black rectangle reaches 2 pixels past each side of the sprite, so its own edges fall
  // outside and partial alpha can come from the hole alone. The order of layers matters: the
  // circle erases what was painted before it.
  ASSERT_TRUE(atlas.LoadJson(Parse(R"({"sprites": [{"name": "window", "size": [40, 40],
      "layers": [{"shape": "rect", "size": [44, 44], "fill": "#000000"},
                 {"shape": "circle", "radius": 12.4, "fill": "#FFFFFF", "erase": true}]}]})"),
                             "test"));
  Sprite s = atlas.Find("window");
  ASSERT_TRUE(s);
  auto at = [&](int x, int y) { return PixelOf(s, x, y); };
  EXPECT_FLOAT_EQ(at(20, 20).a, 0.f);
  EXPECT_FLOAT_EQ(at(2, 2).a, 1.f);
  EXPECT_FLOAT_EQ(at(2, 2).r, 0.f) << "the erasing layer paints nothing itself";
  int partial = 0;
  // The hole's left rim is near 20 - 12.4 = 7.6, so pixel 7 loses about 0.4 of its cover and keeps
  // an alpha near 0.6.
  for (int x = 0; x < 20; ++x)
    if (float a = at(x, 20).a; a > 0.05f && a < 0.95f) ++partial;
  EXPECT_GE(partial, 1) << "the hole's rim is anti-aliased";
}

TEST(SpriteAtlasTest, TemplatesExpandEveryCombinationWithTypedValues) {
  TestHost host;
  SpriteAtlas atlas;
  // "for" names two sets of two entries, giving 2 x 2 = 4 sprites. "{tint}" stands for the entry's
  // key and "{tint.c}" for a field in it. "{size.w}" is written as a string but has to arrive as
  // the number 30 or 10, or the size would be invalid.
  ASSERT_TRUE(atlas.LoadJson(Parse(R"({
      "sets": {"tint": {"red": {"c": "#FF0000"}, "blue": {"c": "#0000FF"}},
               "size": {"small": {"w": 10}, "big": {"w": 30}}},
      "sprites": [{"name": "chip/{tint}/{size}", "for": ["tint", "size"], "size": ["{size.w}", 12],
                   "pivot": [0.5, 0], "border": [2, 3, 4, 5],
                   "layers": [{"shape": "rect", "fill": "{tint.c}"}]}]})"),
                             "test"));
  EXPECT_EQ(atlas.Count(), 4u);
  Sprite big = atlas.Find("chip/blue/big");
  ASSERT_TRUE(big);
  EXPECT_EQ(big.PixelSize(), Vector2(30, 12));
  EXPECT_EQ(big.Pivot(), Vector2(0.5f, 0));
  EXPECT_EQ(big.Border(), (SpriteBorder{2, 3, 4, 5}));
  const Color c = PixelOf(big, 15, 6);
  EXPECT_FLOAT_EQ(c.b, 1.f);
  EXPECT_FLOAT_EQ(c.r, 0.f);
  EXPECT_EQ(atlas.Find("chip/red/small").PixelSize(), Vector2(10, 12));
}

TEST(SpriteAtlasTest, BadDescriptionsAreSkippedAndTheRestLoads) {
  TestHost host;
  SpriteAtlas atlas;
  // One bad entry makes the result false even though the good one loads. The faults are a missing
  // size, an unknown shape, a colour that is not hex, and a "for" naming a set that does not
  // exist.
  EXPECT_FALSE(atlas.LoadJson(Parse(R"({"sprites": [
      {"name": "good", "size": [8, 8], "layers": [{"shape": "rect", "fill": "#FFFFFF"}]},
      {"name": "noSize", "layers": [{"shape": "rect", "fill": "#FFFFFF"}]},
      {"name": "badShape", "size": [8, 8], "layers": [{"shape": "blob", "fill": "#FFFFFF"}]},
      {"name": "badColour", "size": [8, 8], "layers": [{"shape": "rect", "fill": "red"}]},
      {"name": "x/{nope}", "for": ["nope"], "size": [8, 8], "layers": [{"shape": "rect", "fill": "#FFFFFF"}]}]})"),
                              "bad.json"));
  EXPECT_TRUE(atlas.Has("good"));
  EXPECT_EQ(atlas.Count(), 1u);
  // One log line for each of the four rejected entries, found by the source name passed to
  // LoadJson.
  EXPECT_EQ(host.CountLog("bad.json"), 4);
}

TEST(SpriteAtlasTest, PackedSpritesKeepTheirPixelsAndDoNotOverlap) {
  TestHost host;
  SpriteAtlas atlas;
  std::vector<std::string> names;
  for (int i = 0; i < 40; ++i) {
    // * and % bind equally from the left, so this is (i * 7) % 50: widths run from 30 to 79 and
    // heights from 20 to 79. For i = 9 the image is 43 x 77.
    Image img(30 + i * 7 % 50, 20 + i * 13 % 60);
    // Steps over RGBA pixels four bytes at a time. Red is i * 6, at most 234, so it fits a byte
    // and identifies the image; full alpha means premultiplying leaves it unchanged.
    for (std::size_t p = 0; p < img.rgba.size(); p += 4) {
      img.rgba[p] = static_cast<std::uint8_t>(i * 6);
      img.rgba[p + 3] = 255;
    }
    names.push_back("s" + std::to_string(i));
    atlas.Add(names.back(), std::move(img));
  }
  // Ten pixels wider than a page, so it cannot fit an ordinary one; the check at the end expects
  // its full size to be kept.
  atlas.Add("huge", Image(SpriteAtlas::kPageSize + 10, 4));
  atlas.Pack();
  std::vector<std::pair<const Texture*, Rect>> placed;
  for (int i = 0; i < 40; ++i) {
    Sprite s = atlas.Find(names[i]);
    ASSERT_TRUE(s);
    Rect r = s.TextureRect();
    // Reading two opposite corners catches both a wrong position and a wrong size. lround undoes
    // the small error of dividing by 255 and multiplying back.
    EXPECT_EQ(std::lround(PixelOf(s, 0, 0).r * 255.f), i * 6);
    EXPECT_EQ(std::lround(PixelOf(s, static_cast<int>(r.width) - 1, static_cast<int>(r.height) - 1).r * 255.f), i * 6);
    // Compares with the sprites placed earlier, so each pair is met once. Rects on different pages
    // may coincide, which is why the texture is compared first.
    for (const auto& [tex, other] : placed) {
      if (tex == s.GetTexture().get()) {
        EXPECT_FALSE(r.Overlaps(other)) << names[i];
      }
    }
    placed.push_back({s.GetTexture().get(), r});
  }
  EXPECT_EQ(atlas.Find("huge").PixelSize(), Vector2(SpriteAtlas::kPageSize + 10, 4));
}

TEST(SpriteAtlasTest, AMissingSpriteIsAPlaceholderWithOneWarning) {
  TestHost host;
  // The same name is asked for twice on purpose: both calls must give the placeholder, but the
  // warning may be logged just once.
  Sprite a = Sprites::Get("no/such/sprite");
  Sprite b = Sprites::Get("no/such/sprite");
  EXPECT_TRUE(a);
  EXPECT_EQ(a, Sprites::Placeholder());
  EXPECT_EQ(b, a);
  EXPECT_EQ(host.CountLog("Missing sprite 'no/such/sprite'"), 1);
  // Find reports a missing name with an empty sprite, where Get substitutes the placeholder.
  EXPECT_FALSE(Sprites::Find("no/such/sprite"));
}
