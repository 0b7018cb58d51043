/*
 * Checks the canvas picture that stands in for a skeleton. With the visual factory installed, a
 * SkeletonGraphic gets a child object holding an image, and each test finds that child by name.
 * Changes to the skin or the animation are made on the graphic, and a frame has to run before they
 * show in the child's sprite, size or position.
 */
#include "tests/engine/ui/EngineUiFixture.h"

#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/render/Sprites.h"
#include "engine/ui/UISkeletonVisual.h"

namespace uitest {
namespace {

using engine::UISkeletonVisual;

class UISkeletonVisualTest : public UiFixture {
 protected:
  UISkeletonVisualTest() {
    engine::Sprites::LoadDirectory(std::string(DC_ASSETS_DIR) + "/sprites");
    // Installs the visual factory used by SkeletonGraphic, so it has to precede the first graphic
    // of a test.
    UISkeletonVisual::Install();
  }
  // The factory is static and would outlast the fixture, so it is cleared for the tests that
  // follow.
  ~UISkeletonVisualTest() override { engine::SkeletonGraphic::SetVisualFactory(nullptr); }

  // Two skins that name different sprites, one animation that stands still and one that moves by
  // half a skeleton unit.
  static std::shared_ptr<const engine::SkeletonData> Data() {
    return engine::SkeletonData::FromJson(engine::Json::parse(R"({
      "skins": { "a": "ui/circle", "b": "ui/white" },
      "animations": { "still": { "motion": "none" },
                      "bob": { "duration": 1, "motion": "bob", "amplitude": 0.5 } } })"),
                                          "test");
  }

  // Gives null when the graphic has no visual child.
  static engine::GameObject* VisualOf(engine::Component* owner) {
    engine::Transform* child = owner->transform()->Find(UISkeletonVisual::kChildName);
    return child ? child->gameObject() : nullptr;
  }
};

TEST_F(UISkeletonVisualTest, DrawsTheSkinAsACanvasImageAtTheSpritesSize) {
  engine::Canvas* canvas = MakeCanvas("canvas");
  engine::RectTransform* holder = MakeRect("chest", canvas, {0, 0}, {100, 100});
  auto* graphic = holder->gameObject()->AddComponent<engine::SkeletonGraphic>();
  graphic->SetSkeletonData(Data());
  graphic->GetSkeleton().SetSkin("a");
  graphic->GetAnimationState().SetAnimation(0, "still", true);
  host.Step();

  engine::GameObject* visual = VisualOf(graphic);
  ASSERT_NE(visual, nullptr);
  auto* image = visual->GetComponent<engine::UIImage>();
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->GetSprite().Name(), "ui/circle");
  EXPECT_FALSE(image->RaycastTarget()) << "the skeleton must not swallow presses meant for buttons";
  auto* rect = static_cast<engine::RectTransform*>(visual->transform());
  // Copied by value, because the same rectangle is resized when the skin changes.
  const engine::Vector2 size = rect->SizeDelta();
  EXPECT_GT(size.x, 0.f);

  graphic->GetSkeleton().SetSkin("b");
  host.Step();
  // The image found before the change is read again: a skin change updates the existing child and
  // does not replace it.
  EXPECT_EQ(image->GetSprite().Name(), "ui/white");
  EXPECT_NE(rect->SizeDelta().x, size.x) << "a new sprite is shown at its own size";
}

TEST_F(UISkeletonVisualTest, PoseOffsetsAreSkeletonUnitsInCanvasUnits) {
  engine::Canvas* canvas = MakeCanvas("canvas");
  auto* graphic = MakeRect("bobber", canvas, {0, 0}, {100, 100})->gameObject()->AddComponent<engine::SkeletonGraphic>();
  graphic->SetSkeletonData(Data());
  graphic->GetAnimationState().SetAnimation(0, "bob", true);
  float highest = 0.f;
  for (int i = 0; i < 60; ++i) {
    host.Step();
    auto* rect = static_cast<engine::RectTransform*>(VisualOf(graphic)->transform());
    // The peak may fall between two frames, so the highest sample is kept and compared with a
    // tolerance of 2 units.
    highest = std::max(highest, rect->AnchoredPosition().y);
  }
  EXPECT_NEAR(highest, 0.5f * UISkeletonVisual::CANVAS_UNITS_PER_UNIT, 2.f);
}

}  // namespace
}  // namespace uitest
