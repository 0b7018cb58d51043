/*
 * Checks the tween shortcuts for user interface values by starting them and advancing the clock by
 * hand. One test runs four tweens side by side on one object and looks at them halfway and after
 * the end. The other destroys the target before its tween can finish.
 */
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UITweens.h"
#include "tests/engine/ui/EngineUiFixture.h"

namespace {

class UITweensTest : public uitest::UiFixture {
 protected:
  engine::TestHost host;
};

TEST_F(UITweensTest, EachShortcutReachesItsValueAndTouchesNothingElse) {
  engine::Canvas* canvas = MakeCanvas("Canvas");
  engine::UIImage* image = MakeImage("Image", canvas, {0, 0}, {100, 40});
  image->SetColor({0.2f, 0.4f, 0.6f, 1.f});
  image->SetType(engine::UIImage::Type::Filled);
  image->SetFillAmount(0.f);
  auto* group = image->gameObject()->AddComponent<engine::CanvasGroup>();

  // The cast picks the overload that fades a graphic's colour; the call below it fades the group's
  // alpha.
  engine::UITweens::Fade(static_cast<engine::Graphic*>(image), 0.25f, 0.5f);
  engine::UITweens::Fade(group, 0.f, 0.5f);
  engine::UITweens::FillAmount(image, 1.f, 0.5f);
  engine::UITweens::SizeDelta(image->GetRectTransform(), {10, 300}, 0.5f);
  // Half of the duration. Only a value strictly between start and end is expected, so the easing
  // curve does not matter.
  host.Advance(0.25f);
  EXPECT_GT(image->FillAmount(), 0.f);
  EXPECT_LT(image->FillAmount(), 1.f);
  // 0.55 seconds in total, just past the 0.5 the tweens last, so they have reached their targets.
  host.Advance(0.3f);
  EXPECT_NEAR(image->GetColor().a, 0.25f, 1e-4f);
  EXPECT_NEAR(image->GetColor().g, 0.4f, 1e-4f) << "only the alpha of the colour moves";
  EXPECT_NEAR(group->Alpha(), 0.f, 1e-4f);
  EXPECT_NEAR(image->FillAmount(), 1.f, 1e-4f);
  uitest::ExpectNear(image->GetRectTransform()->SizeDelta(), {10, 300});
}

TEST_F(UITweensTest, ADestroyedTargetEndsItsTweenWithoutItsCompletion) {
  engine::Canvas* canvas = MakeCanvas("Canvas");
  engine::UIImage* image = MakeImage("Image", canvas, {0, 0}, {100, 40});
  bool completed = false;
  engine::UITweens::FillAmount(image, 0.f, 0.5f).OnComplete([&] { completed = true; });
  engine::Object::Destroy(image->gameObject());
  // Twice the duration, so the completion would have come by now if the tween had outlived its
  // image.
  host.Advance(1.f);
  EXPECT_FALSE(completed);
  // A null target is accepted and gives a tween that is not active. The cast is needed to choose
  // between the Fade overloads.
  EXPECT_FALSE(engine::UITweens::Fade(static_cast<engine::CanvasGroup*>(nullptr), 1.f, 1.f).IsActive());
}

}  // namespace
