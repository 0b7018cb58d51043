/*
 * Checks how anchors, pivot, anchored position and size delta turn into a rectangle's size and
 * local position, and how they are worked back from a local position. The tests build a small
 * hierarchy of rectangles, change one layout value or a parent, and read the result at once,
 * without running a frame between. Most expectations follow from one sum: the parent's corner plus
 * the anchor's share of its size, plus the anchored position.
 */
#include "tests/engine/ui/EngineUiFixture.h"

#include "engine/core/Transform.h"

namespace uitest {
namespace {

using engine::RectTransform;
using engine::Vector2;

class RectTransformTest : public UiFixture {
 protected:
  // With the defaults the parent's own space runs from (-200, -100) to (200, 100), and the
  // expected positions below are measured in it.
  RectTransform* Parent(Vector2 size = {400, 200}, Vector2 pivot = {0.5f, 0.5f}) {
    auto* rt = MakeRect("parent", nullptr, {}, size);
    rt->SetPivot(pivot);
    return rt;
  }
  static Vector2 Local(const RectTransform* rt) { return {rt->LocalPosition().x, rt->LocalPosition().y}; }
};

// One row of layout inputs, then the size and local position they must give.
struct AnchorCase {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  Vector2 size, local;
};

TEST_F(RectTransformTest, AnchorsAndPivotPlaceTheRectangleInItsParent) {
  // Size is the anchor span times the parent size plus sizeDelta, so the bottom strip is 1 * 400 -
  // 20 = 380 wide and 0 * 200 + 30 = 30 high. Its pivot lies on the anchors' lower-left point,
  // (-200, -100), and the offset (10, 5) moves it to (-190, -95).
  const AnchorCase cases[] = {
      {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50}, {100, 50}, {10, 20}},
      {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 50}, {100, 50}, {-200, -100}},
      {"top-right corner, inset", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {100, 50}, {100, 50}, {195, 95}},
      {"stretch both, shrunk", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, {380, 190}, {0, 0}},
      {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 40}, {400, 40}, {0, 100}},
      {"bottom strip, pivot corner", {0, 0}, {1, 0}, {0, 0}, {10, 5}, {-20, 30}, {380, 30}, {-190, -95}},
  };
  RectTransform* parent = Parent();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* rt = MakeRect(c.name, parent, {}, {});
    rt->SetAnchors(c.anchorMin, c.anchorMax);
    rt->SetPivot(c.pivot);
    rt->SetSizeDelta(c.sizeDelta);
    rt->SetAnchoredPosition(c.anchoredPosition);
    ExpectNear(rt->Size(), c.size);
    ExpectNear(Local(rt), c.local);
    // The rect is measured from the pivot, so a 100 x 50 rectangle with a central pivot starts at
    // (-50, -25).
    ExpectNear(rt->GetRect().Position(), {-c.pivot.x * c.size.x, -c.pivot.y * c.size.y});
  }
}

TEST_F(RectTransformTest, ParentPivotMovesTheAnchorsReference) {
  // The child hangs on the parent's centre. Seen from a pivot in the lower-left corner that point
  // is (200, 100); from the upper-right corner it is (-200, -100).
  RectTransform* parent = Parent({400, 200}, {0, 0});
  auto* child = MakeRect("child", parent, {0, 0}, {10, 10});
  ExpectNear(Local(child), {200, 100});
  parent->SetPivot({1, 1});
  ExpectNear(Local(child), {-200, -100});
}

TEST_F(RectTransformTest, ZeroOffsetsMakeAStretchedRectangleCoverItsParent) {
  RectTransform* parent = Parent();
  auto* popup = MakeRect("popup", parent, {35, -12}, {50, 70});
  popup->SetAnchors({0, 0}, {1, 1});
  // Each offset is the distance of a corner from its own anchor, so zeroing both drops the earlier
  // position and size.
  popup->SetOffsetMin({});
  popup->SetOffsetMax({});
  ExpectNear(popup->Size(), {400, 200});
  ExpectNear(Local(popup), {0, 0});
  ExpectNear(popup->OffsetMin(), {0, 0});
  ExpectNear(popup->OffsetMax(), {0, 0});

  // Moving the lower-left corner must leave the upper-right one in place, so the size shrinks to
  // 400 - 10 by 200 - 5.
  popup->SetOffsetMin({10, 5});
  ExpectNear(popup->OffsetMin(), {10, 5});
  ExpectNear(popup->OffsetMax(), {0, 0});
  ExpectNear(popup->Size(), {390, 195});
}

TEST_F(RectTransformTest, ResizingTheParentLaysOutChildrenAndGrandchildren) {
  RectTransform* parent = Parent();
  auto* corner = MakeRect("corner", parent, {0, 0}, {20, 20});
  corner->SetAnchors({1, 1}, {1, 1});
  auto* panel = MakeRect("panel", parent, {0, 0}, {0, 0});
  panel->SetAnchors({0, 0}, {1, 1});
  auto* inner = MakeRect("inner", panel, {0, 0}, {10, 10});
  inner->SetAnchors({0, 0}, {0, 0});

  // The grandchild's corner moves only because the stretched panel grows first: half of 600 x 300
  // puts it at (-300, -150).
  parent->SetSizeDelta({600, 300});
  ExpectNear(Local(corner), {300, 150});
  ExpectNear(panel->Size(), {600, 300});
  ExpectNear(Local(inner), {-300, -150});
}

TEST_F(RectTransformTest, LocalMovesAndReparentingKeepTheAnchoredPositionInStep) {
  RectTransform* a = Parent();
  RectTransform* b = MakeRect("b", nullptr, {}, {100, 100});
  b->SetLocalPosition({500, 0, 0});
  auto* child = MakeRect("child", a, {0, 0}, {10, 10});
  child->SetAnchors({0, 0}, {0, 0});

  // The lower-left anchor is at (-200, -100), so this position lies (50, 50) from it.
  child->SetLocalPosition({-150, -50, 0});  // a tween or SetPosition writing the transform
  ExpectNear(child->AnchoredPosition(), {50, 50});

  child->SetParent(b, false);  // keeps the layout values
  // The corner of b is at (-50, -50), so the same (50, 50) now lands on its centre.
  ExpectNear(child->AnchoredPosition(), {50, 50});
  ExpectNear(Local(child), {0, 0});

  const engine::Vector3 world = child->Position();
  child->SetParent(a, true);  // keeps the world position
  EXPECT_NEAR(child->Position().x, world.x, 1e-3f);
  EXPECT_NEAR(child->Position().y, world.y, 1e-3f);
  // World (500, 0) measured from the corner of a: 500 + 200 and 0 + 100.
  ExpectNear(child->AnchoredPosition(), {700, 100});
}

TEST_F(RectTransformTest, WorldCornersFollowTheParentsScale) {
  RectTransform* parent = Parent();
  parent->SetLocalScale({2, 2, 1});
  parent->SetLocalPosition({10, 0, 0});
  auto* child = MakeRect("child", parent, {5, 0}, {10, 20});
  // Corners start at the lower left and go clockwise. The parent's scale applies to the child's
  // offset and size alike, then its position is added: x runs from 10 to 30, y from -20 to 20.
  const auto corners = child->WorldCorners();
  EXPECT_NEAR(corners[0].x, 10 + 2 * (5 - 5), 1e-4f);
  EXPECT_NEAR(corners[0].y, 2 * -10, 1e-4f);
  EXPECT_NEAR(corners[2].x, 10 + 2 * (5 + 5), 1e-4f);
  EXPECT_NEAR(corners[2].y, 2 * 10, 1e-4f);
  EXPECT_NEAR(corners[1].x, corners[0].x, 1e-4f);
  EXPECT_NEAR(corners[3].y, corners[0].y, 1e-4f);
}

}  // namespace
}  // namespace uitest
