/*
 * Drives scrolling, masking and text entry through simulated pointer and keyboard input. A scroll
 * test drags or sets a normalised position and then reads the content's anchored position, where y
 * grows from 0 at the top to the content height minus the viewport height. The masking test reads
 * the draw list instead, to see which rows were submitted. The input field test follows an edit
 * from the focusing tap to the press elsewhere that ends it.
 */
#include "tests/engine/ui/EngineUiFixture.h"

#include "engine/render/DrawList.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <vector>

namespace uitest {
namespace {

using engine::ScrollRect;
using engine::Vector2;

// A 300 x 400 viewport in the middle of the screen; its content is 300 x 1000, pinned to the top.
class ScrollRectTest : public UiFixture {
 protected:
  ScrollRectTest() {
    canvas = MakeCanvas("canvas");
    auto* viewport = MakeImage("viewport", canvas, {0, 0}, {300, 400});
    scroll = viewport->gameObject()->AddComponent<ScrollRect>();
    content = MakeRect("content", viewport, {0, 0}, {300, 1000});
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    // The content is stretched across the viewport, so x here is added to the parent's 300;
    // leaving 300 in it would make the content 600 wide.
    content->SetSizeDelta({0, 1000});
    scroll->SetContent(content);
    // Without inertia the content stays where the drag left it, so exact positions can be
    // expected.
    scroll->SetInertia(false);
    // The centre is 50 below the content's top. The viewport's top is at 200, so with the list
    // unscrolled the item is centred on y = 150, where the tests press.
    item = MakeButton("item", content, {0, -50}, {200, 80}, &clicks);
    item->gameObject()->GetComponent<engine::RectTransform>()->SetAnchors({0.5f, 1}, {0.5f, 1});
    host.Step();
  }
  // Moves the pointer in equal parts with a frame after each, so the drag is seen as movement
  // rather than one jump. From 150 to 250 in four steps it passes 175, 200 and 225, and it reaches
  // the end before the release.
  void Drag(Vector2 from, Vector2 to, int steps = 4) {
    Press(from);
    for (int i = 1; i <= steps; ++i) {
      engine::Input::SetPointer(from + (to - from) * (static_cast<float>(i) / steps), true);
      host.Step();
    }
    Release(to);
  }

  engine::Canvas* canvas = nullptr;
  ScrollRect* scroll = nullptr;
  engine::RectTransform* content = nullptr;
  engine::Button* item = nullptr;
  int clicks = 0;
};

TEST_F(ScrollRectTest, DraggingMovesTheContentAndCancelsTheClick) {
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.f, 1e-4f);
  Drag(Screen({0, 150}), Screen({0, 250}));  // starts on the item, pulls the list up by 100
  EXPECT_NEAR(content->AnchoredPosition().y, 100.f, 1e-3f);
  EXPECT_EQ(clicks, 0);
  // The scrollable range is 1000 - 400 = 600 and 1 means the top, so 100 scrolled gives about
  // 0.833.
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.f - 100.f / 600.f, 1e-4f);
}

TEST_F(ScrollRectTest, TheContentStaysClampedToTheViewport) {
  Drag(Screen({0, 0}), Screen({0, -300}));  // pulling down past the top
  EXPECT_NEAR(content->AnchoredPosition().y, 0.f, 1e-3f);
  Drag(Screen({0, -150}), Screen({0, 150}));
  Drag(Screen({0, -150}), Screen({0, 150}));
  Drag(Screen({0, -150}), Screen({0, 150}));  // 900 asked, 600 possible
  EXPECT_NEAR(content->AnchoredPosition().y, 600.f, 1e-3f);
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.f, 1e-4f);
}

TEST_F(ScrollRectTest, NormalizedPositionSetsTheScroll) {
  scroll->SetVerticalNormalizedPosition(0.25f);
  // A quarter from the bottom is three quarters from the top: 0.75 * 600 = 450.
  EXPECT_NEAR(content->AnchoredPosition().y, 450.f, 1e-3f);
  // Values above 1 are clamped to the top. This also brings the item back under the tap that
  // follows.
  scroll->SetVerticalNormalizedPosition(2.f);
  EXPECT_NEAR(content->AnchoredPosition().y, 0.f, 1e-3f);
  Tap(Screen({0, 150}));  // no drag: the item clicks
  EXPECT_EQ(clicks, 1);
}

// Thirty rows under a masked 300 x 400 viewport: what is scrolled out of view is not drawn at all,
// what is in view still is. Each row is told by its colour.
TEST_F(UiFixture, RowsScrolledOutOfAMaskedViewportAreNotDrawn) {
  engine::Canvas* list = MakeCanvas("list");
  auto* viewport = MakeRect("viewport", list, {0, 0}, {300, 400});
  viewport->gameObject()->AddComponent<engine::RectMask2D>();
  auto* scroll = viewport->gameObject()->AddComponent<ScrollRect>();
  auto* rows = MakeRect("rows", viewport, {0, 0}, {300, 3000});
  rows->SetAnchors({0, 1}, {1, 1});
  rows->SetPivot({0.5f, 1});
  rows->SetSizeDelta({0, 3000});
  scroll->SetContent(rows);
  constexpr int kRows = 30;
  for (int k = 0; k < kRows; ++k) {  // 80 high, 100 apart, 10 below the top of their slot
    engine::UIImage* row = MakeImage("row", rows, {0, -50.f - 100.f * static_cast<float>(k)}, {280, 80});
    row->GetRectTransform()->SetAnchors({0.5f, 1}, {0.5f, 1});
    // The red channel carries the row number plus one in steps of 1/32, so row 0 has a red of 1/32
    // and can be told from an item with no red.
    row->SetColor(engine::Color{static_cast<float>(k + 1) / 32.f, 0, 0, 1});
  }
  // Runs a frame so the scroll takes effect, then draws into a fresh list, because DrawCanvas
  // appends to the one it gets. Rows come back in draw order.
  auto drawnRows = [&] {
    host.Step();
    engine::DrawList drawn;
    engine::CanvasSystem::DrawCanvas(*list, drawn);
    std::vector<int> out;
    for (const auto& item : drawn.Items()) out.push_back(static_cast<int>(std::lround(item.color.r * 32.f)) - 1);
    return out;
  };
  // The view covers 0 to 400. Row 3 ends at 390 and row 4 starts at 410, so no row touches the
  // edge and rounding cannot change the answer.
  EXPECT_EQ(drawnRows(), (std::vector<int>{0, 1, 2, 3}));
  scroll->SetVerticalNormalizedPosition(0.5f);  // 1300 of 2600 scrolled: slots 13 to 16 in view
  EXPECT_EQ(drawnRows(), (std::vector<int>{13, 14, 15, 16}));
  scroll->SetVerticalNormalizedPosition(0.f);
  EXPECT_EQ(drawnRows(), (std::vector<int>{26, 27, 28, 29}));
}

class InputFieldTest : public UiFixture {};

TEST_F(InputFieldTest, IntegerFieldFiltersAndEndsTheEditOnAPressElsewhere) {
  engine::Canvas* canvas = MakeCanvas("canvas");
  auto* field = MakeImage("field", canvas, {0, 0}, {200, 60})->gameObject()->AddComponent<engine::InputField>();
  auto* label = MakeRect("label", field, {0, 0}, {200, 60})->gameObject()->AddComponent<engine::Text>();
  field->SetTextComponent(label);
  field->SetContentType(engine::InputField::ContentType::IntegerNumber);
  std::vector<std::string> ended;
  field->onEndEdit.Add({&ended, 1}, [&](const std::string& t) { ended.push_back(t); });
  host.Step();

  Tap(Screen({0, 0}));
  EXPECT_TRUE(field->IsFocused());
  auto& events = engine::EventSystem::Get();
  // The letter is dropped, leaving -12. In the next call the minus is dropped, as it is not at the
  // start, and the 3 is kept; the backspace then removes that 3 and the 7 makes -127.
  events.TypeText("-1a2");
  events.TypeText("-3");
  events.Backspace();
  events.TypeText("7");
  EXPECT_EQ(field->GetText(), "-127");
  // The label is compared after a frame, while the field's own text is already up to date.
  host.Step();
  EXPECT_EQ(label->GetText(), "-127");
  EXPECT_TRUE(ended.empty());

  // This point is outside the 60-high field, so the press takes the focus away and reports the
  // final text once.
  Tap(Screen({0, 400}));
  EXPECT_FALSE(field->IsFocused());
  EXPECT_EQ(ended, (std::vector<std::string>{"-127"}));
  events.TypeText("5");  // nothing focused
  EXPECT_EQ(field->GetText(), "-127");
}

}  // namespace
}  // namespace uitest
