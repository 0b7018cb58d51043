/*
 * Checks the quads a draw list holds after rectangles, sprites and nine-slice panels are added to
 * it. Each test fills a fresh list and reads Items() back in the order of adding. The clip in
 * force when a quad is added decides both whether it is kept and which rectangle is stored with
 * it, so the order of PushClip, Add and PopClip calls matters. Screen y grows downwards
 * throughout, and corners run top-left, top-right, bottom-right, bottom-left.
 */
#include "tests/engine/render/RenderTestSupport.h"

#include "engine/render/DrawList.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::test;

TEST(DrawListTest, NineSliceKeepsCornersAndShrinksThemWhenTooSmall) {
  const Sprite panel = UnitSprite("panel", {10, 20, 30, 40});  // left, bottom, right, top
  struct Case {
    Rect dest;
    float scale;
    float left, top, right, bottom;  // expected corner sizes on screen
  };
  // In the last row the borders need 10 + 30 = 40 px across and 20 + 40 = 60 px down, but only 20
  // and 30 are there. Both ratios are one half, so each corner is halved.
  const Case cases[] = {
      {{0, 0, 200, 100}, 1.f, 10, 40, 30, 20},
      {{0, 0, 200, 100}, 0.5f, 5, 20, 15, 10},
      {{0, 0, 20, 30}, 1.f, 5, 20, 15, 10},  // smaller than the borders: scaled down to fit
  };
  for (const Case& c : cases) {
    DrawList list;
    list.AddSliced(panel, c.dest, Color::White(), c.scale);
    // Once shrunk, the corners fill the small panel exactly (5 + 15 = 20 and 20 + 10 = 30). The
    // edges and the middle have no area left, and four quads remain instead of nine.
    ASSERT_EQ(list.Items().size(), c.dest.width > 40 ? 9u : 4u);
    const auto& first = list.Items().front().corners;
    const auto& last = list.Items().back().corners;
    EXPECT_FLOAT_EQ(first[1].x - first[0].x, c.left);
    EXPECT_FLOAT_EQ(first[3].y - first[0].y, c.top);
    EXPECT_FLOAT_EQ(last[1].x - last[0].x, c.right);
    EXPECT_FLOAT_EQ(last[3].y - last[0].y, c.bottom);
    EXPECT_EQ(last[2], Vector2(c.dest.width, c.dest.height));
  }
}

TEST(DrawListTest, ClipsNestAsIntersections) {
  DrawList list;
  list.AddRect({60, 60, 1, 1}, Color::White());
  list.PushClip({0, 0, 100, 100});
  list.PushClip({50, 50, 100, 100});
  list.AddRect({60, 60, 1, 1}, Color::White());
  list.PopClip();
  list.AddRect({60, 60, 1, 1}, Color::White());
  list.PopClip();
  list.AddRect({60, 60, 1, 1}, Color::White());
  list.AddRect({60, 60, 1, 1}, Color::Clear());  // invisible: not kept
  const auto& items = list.Items();
  ASSERT_EQ(items.size(), 4u);
  EXPECT_FALSE(items[0].clip);
  // 0..100 cut with 50..150 leaves 50..100 on both axes, hence a 50 x 50 clip; popping brings the
  // outer one back whole.
  EXPECT_EQ(items[1].clip, Rect(50, 50, 50, 50));
  EXPECT_EQ(items[2].clip, Rect(0, 0, 100, 100));
  EXPECT_FALSE(items[3].clip);
}

// A quad wholly outside the clip is left out; one reaching into it, or within the pixel a
// rasteriser may still round onto, is kept.
TEST(DrawListTest, QuadsWhollyOutsideTheClipAreLeftOut) {
  const Rect clip{100, 200, 300, 400};  // x 100..400, y 200..600
  struct Case {
    const char* name;
    Rect dest;
    bool kept;
  };
  // The margin in numbers: a quad ending at 99.5 or starting at 400.5 is half a pixel away and
  // stays. One ending at y 199 or starting at y 601 is a full pixel away and goes.
  const Case cases[] = {
      {"inside", {150, 250, 50, 50}, true},
      {"across the left edge", {80, 250, 40, 50}, true},
      {"across the bottom edge", {150, 580, 50, 60}, true},
      {"covering the clip", {0, 0, 1000, 1000}, true},
      {"ending within a pixel of the left edge", {50, 250, 49.5f, 50}, true},
      {"starting within a pixel of the right edge", {400.5f, 250, 50, 50}, true},
      {"left of it", {10, 250, 80, 50}, false},
      {"right of it", {402, 250, 50, 50}, false},
      {"above it", {150, 100, 50, 99}, false},
      {"below it", {150, 601, 50, 50}, false},
      {"beside it diagonally", {420, 620, 50, 50}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DrawList list;
    list.PushClip(clip);
    list.AddRect(c.dest, Color::White());
    list.PopClip();
    EXPECT_EQ(list.Items().size(), c.kept ? 1u : 0u);
  }
  DrawList unclipped;
  unclipped.AddRect({-500, -500, 10, 10}, Color::White());
  EXPECT_EQ(unclipped.Items().size(), 1u) << "without a clip nothing is left out here";
}

TEST(DrawListTest, SpritePartsAndFlipsMapTheTexture) {
  const Sprite s = Sprite::Create("s", Texture::Create(Image(64, 64)), Rect(10, 20, 40, 20));
  DrawList list;
  list.AddSpritePart(s, {0, 0, 0.5f, 1}, {0, 0, 50, 10});
  list.AddSprite(s, {0, 0, 40, 20}, Color::White(), true, false);
  // The part is given in fractions of the sprite's own rectangle, not of the texture: half of 40
  // px is 20, starting at the sprite's corner (10, 20).
  EXPECT_EQ(list.Items()[0].source, Rect(10, 20, 20, 20));
  EXPECT_EQ(list.Items()[1].corners[0], Vector2(40, 0));  // the texture's top-left sits on the right
  EXPECT_EQ(list.Items()[1].corners[1], Vector2(0, 0));
}
