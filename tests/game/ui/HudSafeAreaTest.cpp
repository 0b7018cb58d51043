/*
 * Checks that HudSafeArea::Load() turns a JSON file into named rectangles on a canvas of 720 by
 * 1280, in file order. The result is all or nothing: a file that is absent, malformed or wrong in
 * one entry gives an empty list, so callers see no partial layout.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "game/ui/HudSafeArea.h"
#include "tests/support/TempFolder.h"

namespace {

TEST(HudSafeAreaTest, ShippedFileReadsAsRectanglesOnTheCanvas) {
  const auto rects = HudSafeArea::Load(std::string(DC_ASSETS_DIR) + "/data/HudSafeArea.json");
  // An empty list is also how a failed load looks, and the loop below would then pass without
  // checking anything.
  ASSERT_FALSE(rects.empty());
  for (const HudRect& r : rects) {
    EXPECT_FALSE(r.name.empty());
    EXPECT_GT(r.width, 0.f) << r.name;
    EXPECT_GT(r.height, 0.f) << r.name;
    EXPECT_GE(r.x, 0.f) << r.name;
    EXPECT_GE(r.y, 0.f) << r.name;
    EXPECT_LE(r.x + r.width, 720.f) << r.name;
    EXPECT_LE(r.y + r.height, 1280.f) << r.name;
  }
}

// Each text breaks one rule, so a row that fails names the rule. The last row holds a valid
// rectangle beside a bad one, and the valid one must be dropped as well.
TEST(HudSafeAreaTest, DamagedFilesGiveNoRectangles) {
  testsupport::TempFolder folder{"dc_hud_safe_area"};
  const struct {
    const char* why;
    const char* text;
  } cases[] = {
      {"not JSON", "{\"rects\": ["},
      {"not an object", "[1, 2]"},
      {"another canvas", "{\"canvas\": {\"width\": 1080, \"height\": 1920}, \"rects\": []}"},
      {"no canvas", "{\"rects\": []}"},
      {"no rect list", "{\"canvas\": {\"width\": 720, \"height\": 1280}}"},
      {"a rect without a name",
       "{\"canvas\": {\"width\": 720, \"height\": 1280}, \"rects\": [{\"x\": 0, \"y\": 0, \"width\": 1, \"height\": "
       "1}]}"},
      {"a coordinate as text",
       "{\"canvas\": {\"width\": 720, \"height\": 1280}, \"rects\": [{\"name\": \"A\", \"x\": \"0\", \"y\": 0, "
       "\"width\": 1, \"height\": 1}]}"},
      {"a coordinate missing",
       "{\"canvas\": {\"width\": 720, \"height\": 1280}, \"rects\": [{\"name\": \"A\", \"x\": 0, \"y\": 0, \"width\": "
       "1}]}"},
      {"a huge coordinate",
       "{\"canvas\": {\"width\": 720, \"height\": 1280}, \"rects\": [{\"name\": \"A\", \"x\": 1e30, \"y\": 0, "
       "\"width\": 1, \"height\": 1}]}"},
      {"a negative size",
       "{\"canvas\": {\"width\": 720, \"height\": 1280}, \"rects\": [{\"name\": \"A\", \"x\": 0, \"y\": 0, \"width\": "
       "-5, \"height\": 1}]}"},
      {"one good rect and one bad",
       "{\"canvas\": {\"width\": 720, \"height\": 1280}, \"rects\": [{\"name\": \"A\", \"x\": 0, \"y\": 0, \"width\": "
       "1, \"height\": 1}, {\"name\": \"B\"}]}"},
  };
  for (const auto& c : cases) {
    const auto path = folder.Path() / "area.json";
    // The unnamed stream closes at the end of this statement, so the whole text is on disk before
    // Load() opens the file; trunc removes the previous row's text.
    std::ofstream(path, std::ios::trunc) << c.text;
    EXPECT_TRUE(HudSafeArea::Load(path.string()).empty()) << c.why;
  }
  EXPECT_TRUE(HudSafeArea::Load((folder.Path() / "absent.json").string()).empty());
  EXPECT_TRUE(HudSafeArea::Load(folder.Path().string()).empty()) << "a folder";
}

TEST(HudSafeAreaTest, RectanglesKeepTheirOrderAndValues) {
  testsupport::TempFolder folder{"dc_hud_safe_area"};
  const auto path = folder.Path() / "area.json";
  std::ofstream(path) << R"({"canvas": {"width": 720, "height": 1280}, "rects": [
    {"name": "TopBar", "x": 0, "y": 0, "width": 720, "height": 160},
    {"name": "Row", "x": 80.5, "y": 1136, "width": 560, "height": 140}]})";
  const auto rects = HudSafeArea::Load(path.string());
  ASSERT_EQ(rects.size(), 2u);
  EXPECT_EQ(rects[0].name, "TopBar");
  EXPECT_EQ(rects[0].width, 720.f);
  EXPECT_EQ(rects[1].name, "Row");
  // 80.5 has an exact float value, so plain equality works and shows that fractions are kept.
  EXPECT_EQ(rects[1].x, 80.5f);
  EXPECT_EQ(rects[1].y, 1136.f);
  EXPECT_EQ(rects[1].height, 140.f);
}

}  // namespace
