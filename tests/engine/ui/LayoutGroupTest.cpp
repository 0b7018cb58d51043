#include "tests/engine/ui/EngineUiFixture.h"

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <vector>

namespace uitest {
namespace {

using engine::RectTransform;
using engine::TextAnchor;
using engine::Vector2;

// A 300 x 400 content rectangle with padding (left 10, right 20, top 30, bottom 40), spacing 5 and
// three children of 100x50, 120x60 and 80x40.
class LayoutGroupTest : public UiFixture {
 protected:
  template <typename Group>
  Group* Build() {
    content = MakeRect("content", MakeCanvas("canvas"), {}, {300, 400});
    auto* group = content->gameObject()->AddComponent<Group>();
    group->SetPadding({10, 20, 30, 40});
    group->SetSpacing(5);
    children = {MakeRect("a", content, {0, 0}, {100, 50}), MakeRect("b", content, {0, 0}, {120, 60}),
                MakeRect("c", content, {0, 0}, {80, 40})};
    return group;
  }
  // A child's top-left corner measured from the content's top-left, x right and y down.
  Vector2 TopLeft(const RectTransform* child) const {
    const engine::Rect r = child->GetRect();
    const engine::Rect parent = content->GetRect();
    return {child->LocalPosition().x + r.x - parent.x,
            (parent.y + parent.height) - (child->LocalPosition().y + r.y + r.height)};
  }
  void Rebuild() { engine::LayoutRebuilder::ForceRebuildLayoutImmediate(content); }

  RectTransform* content = nullptr;
  std::vector<RectTransform*> children;
};

TEST_F(LayoutGroupTest, VerticalStacksFromTheTopInsideThePadding) {
  Build<engine::VerticalLayoutGroup>();
  host.Step();  // the frame's layout pass
  ExpectNear(TopLeft(children[0]), {10, 30});
  ExpectNear(TopLeft(children[1]), {10, 85});
  ExpectNear(TopLeft(children[2]), {10, 150});
}

TEST_F(LayoutGroupTest, ReverseArrangementStacksFromTheLastChild) {
  Build<engine::VerticalLayoutGroup>()->SetReverseArrangement(true);
  Rebuild();
  ExpectNear(TopLeft(children[2]), {10, 30});
  ExpectNear(TopLeft(children[1]), {10, 75});
  ExpectNear(TopLeft(children[0]), {10, 140});
}

TEST_F(LayoutGroupTest, IgnoredAndInactiveChildrenTakeNoPlace) {
  Build<engine::VerticalLayoutGroup>();
  children[1]->SetAnchoredPosition({7, 9});
  children[1]->gameObject()->AddComponent<engine::LayoutElement>()->SetIgnoreLayout(true);
  Rebuild();
  ExpectNear(TopLeft(children[0]), {10, 30});
  ExpectNear(TopLeft(children[2]), {10, 85});
  ExpectNear(children[1]->AnchoredPosition(), {7, 9});

  children[0]->gameObject()->SetActive(false);
  Rebuild();
  ExpectNear(TopLeft(children[2]), {10, 30});
}

TEST_F(LayoutGroupTest, ChildAlignmentPlacesTheBlockAndEachChildAcross) {
  Build<engine::VerticalLayoutGroup>()->SetChildAlignment(TextAnchor::MiddleCenter);
  Rebuild();
  // Inner 270 x 330, content 160 tall: 85 spare above and below.
  ExpectNear(TopLeft(children[0]), {10 + (270 - 100) / 2.f, 115});
  ExpectNear(TopLeft(children[1]), {10 + (270 - 120) / 2.f, 170});
  ExpectNear(TopLeft(children[2]), {10 + (270 - 80) / 2.f, 235});
}

TEST_F(LayoutGroupTest, HorizontalRowAlignedLowerRight) {
  Build<engine::HorizontalLayoutGroup>()->SetChildAlignment(TextAnchor::LowerRight);
  Rebuild();
  // Row width 310 overflows the 270 inner width: it starts at the left padding.
  ExpectNear(TopLeft(children[0]), {10, 400 - 40 - 50});
  ExpectNear(TopLeft(children[1]), {115, 400 - 40 - 60});
  ExpectNear(TopLeft(children[2]), {240, 400 - 40 - 40});

  children[1]->gameObject()->SetActive(false);
  Rebuild();
  // 185 wide now: 85 spare, all of it before the row.
  ExpectNear(TopLeft(children[0]), {95, 310});
  ExpectNear(TopLeft(children[2]), {200, 320});
}

TEST_F(LayoutGroupTest, ForceExpandSpreadsSpareRoomBetweenCells) {
  Build<engine::VerticalLayoutGroup>()->SetChildForceExpandHeight(true);
  Rebuild();
  // 330 inner, 160 content: each cell grows by 170 / 3, children sit at the top of their cells.
  const float extra = 170.f / 3.f;
  ExpectNear(TopLeft(children[0]), {10, 30});
  ExpectNear(TopLeft(children[1]), {10, 30 + 50 + extra + 5});
  ExpectNear(TopLeft(children[2]), {10, 30 + 50 + 60 + 2 * extra + 10});
}

TEST_F(LayoutGroupTest, ContentSizeFitterTakesTheGroupsPreferredSize) {
  auto* group = Build<engine::VerticalLayoutGroup>();
  EXPECT_FLOAT_EQ(group->PreferredHeight(), 30 + 40 + 50 + 60 + 40 + 2 * 5);
  EXPECT_FLOAT_EQ(group->PreferredWidth(), 10 + 20 + 120);
  auto* fitter = content->gameObject()->AddComponent<engine::ContentSizeFitter>();
  fitter->SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
  Rebuild();
  ExpectNear(content->Size(), {300, 230});
  ExpectNear(TopLeft(children[0]), {10, 30});
  ExpectNear(TopLeft(children[2]), {10, 150});
}

// The frame's pass walks only the branches holding a group or a fitter. A group made after the
// first frames deep under a canvas (beside branches with none), one on a world canvas, and one on a
// branch activated later are each laid out by the next frame; the inactive one is left alone.
TEST_F(LayoutGroupTest, TheFramePassFindsEveryGroupOnAnActiveBranch) {
  engine::Canvas* canvas = MakeCanvas("canvas");
  for (int i = 0; i < 3; ++i) MakeRect("plain", MakeRect("plain", canvas, {}, {50, 50}), {}, {10, 10});
  engine::Canvas* world = MakeCanvas("world");
  world->SetRenderMode(engine::Canvas::RenderMode::WorldSpace);
  RectTransform* hidden = MakeRect("hidden", canvas, {}, {300, 400});
  hidden->gameObject()->SetActive(false);
  host.Step(2);
  // A 100 x 50 child, centred pivot, placed inside padding left 10, top 30.
  auto groupWithChild = [](RectTransform* parent) {
    RectTransform* box = MakeRect("box", parent, {}, {300, 400});
    box->gameObject()->AddComponent<engine::VerticalLayoutGroup>()->SetPadding({10, 20, 30, 40});
    return MakeRect("child", box, {77, 77}, {100, 50});
  };
  const Vector2 placed{10 + 50, -(30 + 25)};
  RectTransform* deep = groupWithChild(MakeRect("deep", MakeRect("mid", canvas, {}, {300, 400}), {}, {300, 400}));
  RectTransform* onWorld = groupWithChild(world->GetRectTransform());
  RectTransform* waiting = groupWithChild(hidden);
  host.Step();
  ExpectNear(deep->AnchoredPosition(), placed);
  ExpectNear(onWorld->AnchoredPosition(), placed);
  ExpectNear(waiting->AnchoredPosition(), {77, 77});
  hidden->gameObject()->SetActive(true);
  host.Step();
  ExpectNear(waiting->AnchoredPosition(), placed);
}

}  // namespace
}  // namespace uitest
