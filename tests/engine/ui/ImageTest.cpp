/*
 * Checks the quads that ImageMesh builds for filled and sliced images, and the sizing of images to
 * their sprites. The mesh tests need no host: they fill in Params, call Build and compare the
 * pieces' local rectangles, which are y up, with their uv rectangles, which are y down. Filled
 * cases share one 100 x 50 rectangle centred on the origin. Only the native size test uses the UI
 * fixture, as it needs a live image on a canvas.
 */
#include "tests/engine/ui/EngineUiFixture.h"

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/ImageMesh.h"

#include <cmath>

namespace uitest {
namespace {

using engine::ImageMesh;
using engine::Rect;

// A plain sum, so overlapping pieces would count twice and show up as too large a share.
float Area(const std::vector<ImageMesh::Piece>& pieces) {
  float a = 0;
  for (const auto& p : pieces) a += p.local.width * p.local.height;
  return a;
}

ImageMesh::Params Filled(ImageMesh::FillMethod method, int origin, float amount) {
  ImageMesh::Params p;
  p.rect = {-50, -25, 100, 50};
  p.type = ImageMesh::Type::Filled;
  p.spritePixels = {100, 50};
  p.fillMethod = method;
  p.fillOrigin = origin;
  p.fillAmount = amount;
  return p;
}

void ExpectRect(Rect actual, Rect expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.width, expected.width, 1e-4f);
  EXPECT_NEAR(actual.height, expected.height, 1e-4f);
}

TEST(ImageMeshTest, LinearFillsCutFromTheirOrigin) {
  struct Case {
    ImageMesh::FillMethod method;
    int origin;
    Rect local, uv;
  };
  // At 0.4 the cut is 40 wide or 20 high. Origin 1 starts from the far edge: x = 50 - 40 = 10, or
  // y = 25 - 20 = 5. A bottom fill shows the lowest part of the texture, so its v starts at 1 -
  // 0.4 = 0.6.
  const Case cases[] = {
      {ImageMesh::FillMethod::Horizontal, 0, {-50, -25, 40, 50}, {0, 0, 0.4f, 1}},
      {ImageMesh::FillMethod::Horizontal, 1, {-50 + 60, -25, 40, 50}, {0.6f, 0, 0.4f, 1}},
      {ImageMesh::FillMethod::Vertical, 0, {-50, -25, 100, 20}, {0, 0.6f, 1, 0.4f}},  // uv is y down
      {ImageMesh::FillMethod::Vertical, 1, {-50, 5, 100, 20}, {0, 0, 1, 0.4f}},
  };
  for (const auto& c : cases) {
    const auto pieces = ImageMesh::Build(Filled(c.method, c.origin, 0.4f));
    ASSERT_EQ(pieces.size(), 1u);
    ExpectRect(pieces[0].local, c.local);
    ExpectRect(pieces[0].uv, c.uv);
  }
}

TEST(ImageMeshTest, FillAmountOutsideTheRangeIsClamped) {
  EXPECT_TRUE(ImageMesh::Build(Filled(ImageMesh::FillMethod::Horizontal, 0, -0.3f)).empty());
  // 5000 is the full 100 x 50, so 1.7 acts as 1; an amount below zero yields no pieces at all.
  EXPECT_FLOAT_EQ(Area(ImageMesh::Build(Filled(ImageMesh::FillMethod::Horizontal, 0, 1.7f))), 5000.f);

  // The image clamps in its setter as well, so the getter returns the clamped value.
  engine::UIImage image;
  image.SetFillAmount(1.5f);
  EXPECT_EQ(image.FillAmount(), 1.f);
  image.SetFillAmount(-2.f);
  EXPECT_EQ(image.FillAmount(), 0.f);
}

TEST(ImageMeshTest, RadialFillCoversItsShareOfTheRectangle) {
  for (float amount : {0.f, 0.125f, 0.25f, 0.5f, 0.8f, 1.f}) {
    for (int origin = 0; origin < 4; ++origin) {
      for (bool clockwise : {true, false}) {
        auto p = Filled(ImageMesh::FillMethod::Radial360, origin, amount);
        p.fillClockwise = clockwise;
        // Dividing by the full area of 100 * 50 gives the covered share, which must match the
        // amount for each origin and direction.
        const float share = Area(ImageMesh::Build(p)) / 5000.f;
        // The sector is drawn on a grid; at 32 cells a side its edge cells are off by a few percent at most.
        EXPECT_NEAR(share, amount, 0.05f) << amount << " origin " << origin << " cw " << clockwise;
      }
    }
  }
}

TEST(ImageMeshTest, RadialFillStartsAtItsOriginAndTurnsTheRightWay) {
  // A quarter from the bottom, clockwise (down, then left): the bottom-left quadrant only.
  auto p = Filled(ImageMesh::FillMethod::Radial360, 0, 0.25f);
  // The rectangle is centred on the origin, so a piece lies in the bottom-left quadrant when its
  // right and top edges are not above 0.
  for (const auto& piece : ImageMesh::Build(p)) {
    EXPECT_LE(piece.local.x + piece.local.width, 0.f + 1e-3f);
    EXPECT_LE(piece.local.y + piece.local.height, 0.f + 1e-3f);
  }
  p.fillClockwise = false;  // down, then right: the bottom-right quadrant
  for (const auto& piece : ImageMesh::Build(p)) {
    EXPECT_GE(piece.local.x, 0.f - 1e-3f);
    EXPECT_LE(piece.local.y + piece.local.height, 0.f + 1e-3f);
  }
}

TEST(ImageMeshTest, SlicedKeepsCornersAndShrinksThemInSmallRectangles) {
  ImageMesh::Params p;
  p.type = ImageMesh::Type::Sliced;
  p.spritePixels = {40, 40};
  p.borderLeft = p.borderRight = p.borderTop = p.borderBottom = 10;
  p.unitsPerPixel = 1.f;
  p.rect = {0, 0, 200, 100};
  auto pieces = ImageMesh::Build(p);
  // Pieces come row by row from the bottom left: 0 is the first corner, 4 the centre, 8 the
  // opposite corner.
  ASSERT_EQ(pieces.size(), 9u);
  ExpectRect(pieces[0].local, {0, 0, 10, 10});  // bottom-left corner at its pixel size
  // A border of 10 in 40 pixels is 0.25 of the texture; with v running down, the bottom strip
  // starts at 0.75.
  ExpectRect(pieces[0].uv, {0, 0.75f, 0.25f, 0.25f});
  ExpectRect(pieces[4].local, {10, 10, 180, 80});  // the stretched centre
  ExpectRect(pieces[8].local, {190, 90, 10, 10});  // top-right corner

  p.rect = {0, 0, 10, 100};
  pieces = ImageMesh::Build(p);
  // Borders of 10 + 10 do not fit a width of 10, so both are halved to 5. The height has room, so
  // it keeps 10: each axis shrinks by itself.
  ExpectRect(pieces[0].local, {0, 0, 5, 10});
  p.fillCenter = false;
  EXPECT_EQ(ImageMesh::Build(p).size(), 6u);  // the centre column has no width left, nor a centre
}

TEST(ImageMeshTest, PreserveAspectShrinksTowardsThePivot) {
  // A 2:1 sprite in a 100 x 100 box becomes 100 x 50, and the spare 50 is split by the pivot: 0.5
  // * 50 = 25 below it. Pivot 0 leaves nothing below, and in the last case pivot 1 puts all 50 to
  // the left.
  ExpectRect(ImageMesh::PreserveAspect({0, 0, 100, 100}, {200, 100}, {0.5f, 0.5f}), {0, 25, 100, 50});
  ExpectRect(ImageMesh::PreserveAspect({0, 0, 100, 100}, {200, 100}, {0.5f, 0.f}), {0, 0, 100, 50});
  ExpectRect(ImageMesh::PreserveAspect({0, 0, 100, 100}, {50, 100}, {1.f, 0.5f}), {50, 0, 50, 100});
}

class ImageSizeTest : public UiFixture {};

TEST_F(ImageSizeTest, NativeSizeFollowsTheSpritesPixelsPerUnit) {
  auto texture = engine::Texture::Create(engine::Image(64, 32));
  engine::UIImage* image = MakeImage("icon", MakeCanvas("canvas"), {}, {10, 10});
  image->SetSprite(engine::Sprite::Create("icon", texture, {0, 0, 64, 32}, 100.f));
  // Stretched anchors would tie the size to the canvas, so SetNativeSize must bring them together;
  // the AnchorMax check below confirms it.
  image->GetRectTransform()->SetAnchors({0, 0}, {1, 1});
  image->SetNativeSize();
  ExpectNear(image->GetRectTransform()->Size(), {64, 32});
  EXPECT_EQ(image->GetRectTransform()->AnchorMax(), image->GetRectTransform()->AnchorMin());
  // At 100 pixels per unit a pixel is one canvas unit, so 64 x 32 stays as it is; at 200 the same
  // texture area takes half of that.
  image->SetSprite(engine::Sprite::Create("icon@2x", texture, {0, 0, 64, 32}, 200.f));
  image->SetNativeSize();
  ExpectNear(image->GetRectTransform()->Size(), {32, 16});
}

}  // namespace
}  // namespace uitest
