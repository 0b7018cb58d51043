/*
 * Checks a rectangle given by position and size: its corners, and the point and overlap tests
 * built on its extent. Negative sizes and shared edges are the cases that matter most.
 */
#include "engine/math/Rect.h"

#include <gtest/gtest.h>

using engine::Rect;
using engine::Vector2;

namespace {

TEST(RectTest, CornersAndCenter) {
  Rect r(1, 2, 4, 6);
  EXPECT_EQ(r.Min(), Vector2(1, 2));
  EXPECT_EQ(r.Max(), Vector2(5, 8));
  EXPECT_EQ(r.Center(), Vector2(3, 5));
  EXPECT_EQ(Rect::MinMaxRect(1, 2, 5, 8), r);
}

TEST(RectTest, NegativeSizeSpansTowardsLowerCoordinates) {
  // The extent runs from 5 - 4 = 1 to 5 in x and from 8 - 6 = 2 to 8 in y, the same area as in the
  // test above.
  Rect r(5, 8, -4, -6);
  EXPECT_EQ(r.Min(), Vector2(1, 2));
  EXPECT_EQ(r.Max(), Vector2(5, 8));
  EXPECT_EQ(r.Center(), Vector2(3, 5));
  EXPECT_TRUE(r.Contains({2, 3}));
  EXPECT_TRUE(r.Overlaps(Rect(0, 0, 2, 3)));
}

struct PointCase {
  Vector2 point;
  bool inside;
};

TEST(RectTest, ContainsIncludesMinEdgesOnly) {
  Rect r(0, 0, 2, 1);
  // Points at x = 2 or y = 1 are outside, so two rectangles side by side never both contain a
  // point on their common edge.
  const PointCase cases[] = {{{1, 0.5f}, true}, {{0, 0}, true},          {{0, 0.99f}, true},  {{2, 0.5f}, false},
                             {{1, 1}, false},   {{-0.01f, 0.5f}, false}, {{1, -0.01f}, false}};
  for (const PointCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
    EXPECT_EQ(r.Contains(c.point), c.inside);
  }
}

struct OverlapCase {
  Rect other;
  bool overlaps;
};

TEST(RectTest, OverlapsNeedsSharedInterior) {
  Rect r(0, 0, 2, 2);
  const OverlapCase cases[] = {{{1, 1, 2, 2}, true},  {{0.5f, 0.5f, 1, 1}, true}, {{-1, -1, 4, 4}, true},
                               {{2, 0, 1, 2}, false}, {{0, 2, 2, 1}, false},      {{3, 3, 1, 1}, false}};
  for (const OverlapCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.other.x << "," << c.other.y << " " << c.other.width << "x" << c.other.height);
    EXPECT_EQ(r.Overlaps(c.other), c.overlaps);
    // Swapping the two rectangles must not change the answer.
    EXPECT_EQ(c.other.Overlaps(r), c.overlaps);
  }
}

}  // namespace
