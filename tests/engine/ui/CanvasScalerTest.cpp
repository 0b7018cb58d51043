/*
 * Checks how CanvasScaler turns a screen size into a scale factor, and how that factor reaches a
 * live canvas. The first two tests call ComputeScaleFactor on a bare scaler with no canvas or
 * frame. The last one steps the host so that the scaler resizes the canvas root, then maps a
 * child's corner back to screen pixels.
 */
#include "tests/engine/ui/EngineUiFixture.h"

#include "engine/ui/CanvasScaler.h"

#include <cmath>

namespace uitest {
namespace {

using engine::CanvasScaler;
using engine::Vector2;

struct ScaleCase {
  Vector2 screen;
  float match;
  float expected;
};

// The factor is the geometric blend of the width and height ratios. For 1080x1080 the ratios are 1
// and 0.5625, so match 0.5 gives sqrt(0.5625) = 0.75, where a plain average would give 0.78. On
// this scale double width and half height cancel out to 1.
TEST(CanvasScalerTest, MatchBlendsWidthAndHeightOnALogScale) {
  CanvasScaler scaler;
  scaler.SetReferenceResolution({1080, 1920});
  const ScaleCase cases[] = {
      {{1080, 1920}, 0.f, 1.f},
      {{1080, 1920}, 1.f, 1.f},
      {{540, 960}, 0.5f, 0.5f},
      {{720, 1280}, 0.f, 2.f / 3.f},
      {{720, 1280}, 1.f, 2.f / 3.f},
      {{1080, 1080}, 0.f, 1.f},
      {{1080, 1080}, 1.f, 0.5625f},
      {{1080, 1080}, 0.5f, 0.75f},
      {{1080, 2400}, 0.f, 1.f},
      {{1080, 2400}, 1.f, 1.25f},
      {{1080, 2400}, 0.5f, std::sqrt(1.25f)},
      {{2160, 960}, 0.5f, std::sqrt(2.f * 0.5f)},
  };
  for (const auto& c : cases) {
    scaler.SetMatchWidthOrHeight(c.match);
    EXPECT_NEAR(scaler.ComputeScaleFactor(c.screen), c.expected, 1e-4f)
        << c.screen.x << "x" << c.screen.y << " match " << c.match;
  }
}

TEST(CanvasScalerTest, ExpandShrinkConstantAndOutOfRangeMatch) {
  CanvasScaler scaler;
  scaler.SetReferenceResolution({1080, 1920});
  scaler.SetScreenMatchMode(CanvasScaler::ScreenMatchMode::Expand);
  // The ratios are 1 and 1.25: Expand takes the smaller, Shrink the larger.
  EXPECT_NEAR(scaler.ComputeScaleFactor({1080, 2400}), 1.f, 1e-5f);
  scaler.SetScreenMatchMode(CanvasScaler::ScreenMatchMode::Shrink);
  EXPECT_NEAR(scaler.ComputeScaleFactor({1080, 2400}), 1.25f, 1e-5f);

  scaler.SetScreenMatchMode(CanvasScaler::ScreenMatchMode::MatchWidthOrHeight);
  scaler.SetMatchWidthOrHeight(3.f);
  EXPECT_EQ(scaler.MatchWidthOrHeight(), 1.f);
  // A screen with a zero side gives the neutral factor 1, not the height ratio 100 / 1920 that
  // match 1 would pick.
  EXPECT_EQ(scaler.ComputeScaleFactor({0, 100}), 1.f);

  scaler.SetUiScaleMode(CanvasScaler::ScaleMode::ConstantPixelSize);
  scaler.SetScaleFactor(2.f);
  EXPECT_EQ(scaler.ComputeScaleFactor({1080, 2400}), 2.f);
}

class CanvasRootTest : public UiFixture {};

TEST_F(CanvasRootTest, ScreenSpaceRootFillsTheScreenInCanvasUnits) {
  engine::Canvas* canvas = MakeCanvas("canvas");
  auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
  scaler->SetReferenceResolution({1080, 1920});
  scaler->SetMatchWidthOrHeight(1.f);
  // The root takes its size and scale during the step: height decides, 1280 / 1920 = 2/3, and 720
  // / (2/3) = 1080 units across.
  host.Step();
  engine::RectTransform* root = canvas->GetRectTransform();
  ExpectNear(root->Size(), {1080, 1920}, 1e-2f);
  EXPECT_NEAR(root->LossyScale().x, 2.f / 3.f, 1e-5f);
  EXPECT_NEAR(canvas->PixelsPerCanvasUnit(), 2.f / 3.f, 1e-5f);

  // A child pinned to the top-right corner lands at the screen's top-right pixel.
  auto* corner = MakeRect("corner", canvas, {0, 0}, {10, 10});
  corner->SetAnchors({1, 1}, {1, 1});
  corner->SetPivot({1, 1});
  ExpectNear(canvas->WorldToScreen(corner->TransformPoint({0, 0, 0})), {720, 0}, 1e-2f);

  // The aspect ratio is unchanged, so the root keeps its size in units and only the scale moves,
  // from 2/3 to 1.
  engine::Input::SetScreenSize({1080, 1920});
  host.Step();
  ExpectNear(root->Size(), {1080, 1920}, 1e-2f);
  EXPECT_NEAR(root->LossyScale().x, 1.f, 1e-5f);
  ExpectNear(canvas->WorldToScreen(corner->TransformPoint({0, 0, 0})), {1080, 0}, 1e-2f);
}

}  // namespace
}  // namespace uitest
