/*
 * Runs whole frames through the renderer and checks what was drawn, in which order and where.
 * Tests build cameras and sprites, call host.Step(), then read either Renderer::LastFrame(), which
 * lists sprites by object id, or the quads caught by a RecordingBackend. Screen batches reach the
 * renderer through Submit(), directly or from a registered source, and count separately from
 * sprites. Changes to objects show up only after another Step(), so each expectation follows one.
 */
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/TestLayers.h"

#include "engine/core/Input.h"
#include "engine/core/Layers.h"
#include "engine/core/TestHost.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::test;

namespace {
// Lists ids in draw order; a null camera means no filter. A sprite seen by two cameras would
// appear twice in the unfiltered list.
std::vector<ObjectId> DrawnBy(const Renderer& r, const Camera* camera) {
  std::vector<ObjectId> out;
  for (const auto& d : r.LastFrame())
    if (!camera || d.camera == camera->Id()) out.push_back(d.renderer);
  return out;
}

class RendererTest : public ::testing::Test {
 protected:
  // Declared before the host so that the layer names outlast it; members are destroyed in reverse
  // order.
  testsupport::TestLayers layers;
  void SetUp() override { Input::SetScreenSize({720, 1280}); }
  TestHost host;
};
}  // namespace

TEST_F(RendererTest, SortsBySortingLayerThenOrderThenCreation) {
  MakeCamera("cam");
  // An order of -100 would come first if order were compared before layer; the layer wins, so this
  // sprite still ends up last.
  auto* overlay = MakeSprite("overlay", {}, -100, "OverlayUI");
  auto* high = MakeSprite("high", {}, 5);
  auto* firstLow = MakeSprite("firstLow", {}, -1);
  // Ties with firstLow on layer and order, leaving only the order of creation to separate them.
  auto* secondLow = MakeSprite("secondLow", {}, -1);
  auto* zero = MakeSprite("zero", {}, 0);
  host.Step();
  EXPECT_EQ(DrawnBy(Renderer::Get(), nullptr),
            (std::vector<ObjectId>{firstLow->Id(), secondLow->Id(), zero->Id(), high->Id(), overlay->Id()}));
  high->SetSortingOrder(-5);
  host.Step();
  EXPECT_EQ(DrawnBy(Renderer::Get(), nullptr).front(), high->Id());
}

TEST_F(RendererTest, EachCameraDrawsOnlyTheLayersInItsMask) {
  Camera* world = MakeCamera("world");
  // The two masks complement each other, so no sprite can be drawn by both cameras.
  world->SetCullingMask(Layers::kAll & ~Layers::GetMask({"UI"}));
  Camera* ui = MakeCamera("ui");
  ui->SetDepth(1);
  ui->SetClearFlags(Camera::ClearFlags::Depth);
  ui->SetCullingMask(Layers::GetMask({"UI"}));
  auto* box = MakeSprite("box");
  box->gameObject()->SetLayer(Layers::NameToLayer("AmmoBox"));
  auto* highlighted = MakeSprite("highlighted");
  highlighted->gameObject()->SetLayer(Layers::NameToLayer("UI"));
  host.Step();
  EXPECT_EQ(DrawnBy(Renderer::Get(), world), std::vector<ObjectId>{box->Id()});
  EXPECT_EQ(DrawnBy(Renderer::Get(), ui), std::vector<ObjectId>{highlighted->Id()});
  // The UI camera draws after the world camera whatever the creation order.
  EXPECT_EQ(Renderer::Get().LastFrame().back().camera, ui->Id());
}

// Puts one visible sprite among others that each have a different reason to be skipped, then lifts
// two of those reasons to show that skipping is decided anew each frame.
TEST_F(RendererTest, HiddenRenderersAreNotDrawn) {
  MakeCamera("cam");
  auto* shown = MakeSprite("shown");
  auto* disabled = MakeSprite("disabled");
  disabled->SetEnabled(false);
  auto* inactive = MakeSprite("inactive");
  inactive->gameObject()->SetActive(false);
  auto* clear = MakeSprite("clear");
  clear->SetColor(Color::Clear());
  auto* none = MakeSprite("none");
  none->SetSprite({});
  // The view is 10 units high and 10 * 720 / 1280 = 5.625 wide, so x 50 lies far outside it.
  MakeSprite("far", {50, 0, 0});  // off screen
  auto* destroyed = MakeSprite("destroyed");
  Object::Destroy(destroyed->gameObject());
  host.Step();
  host.Step();
  EXPECT_EQ(DrawnBy(Renderer::Get(), nullptr), std::vector<ObjectId>{shown->Id()});
  inactive->gameObject()->SetActive(true);
  disabled->SetEnabled(true);
  host.Step();
  // The three are shown, inactive and disabled; the clear, spriteless and far ones stay out.
  EXPECT_EQ(DrawnBy(Renderer::Get(), nullptr).size(), 3u);
}

TEST_F(RendererTest, SpritesLandWhereTheCameraMapsThem) {
  RecordingBackend::Frame frame;
  Renderer::Get().SetBackend(std::make_unique<RecordingBackend>(&frame));
  MakeCamera("cam", 5.f, {1, 2, -10});  // 1280 px / 10 units = 128 px per unit
  auto* s = MakeSprite("s", {1, 2, 0});
  // The sprite is one unit square, so doubling x makes it 256 px wide and 128 px high: 128 and 64
  // px either side of the screen centre, where the camera's own position lands.
  s->transform()->SetLocalScale({2, 1, 1});
  host.Step();
  ASSERT_EQ(frame.quads.size(), 1u);
  const auto& c = frame.quads[0].corners;
  EXPECT_FLOAT_EQ(c[0].x, 360 - 128);  // top-left
  EXPECT_FLOAT_EQ(c[0].y, 640 - 64);
  EXPECT_FLOAT_EQ(c[2].x, 360 + 128);  // bottom-right
  EXPECT_FLOAT_EQ(c[2].y, 640 + 64);
  Rect b = Renderer::Get().LastFrame()[0].screenBounds;
  EXPECT_FLOAT_EQ(b.width, 256);
  EXPECT_FLOAT_EQ(b.height, 128);
}

// A corner's index stays with the texture's corner, while its position says where that corner
// lands. Flips and turns therefore show up as the same four positions under other indices, and
// each case is compared with the plain sprite's quad.
TEST_F(RendererTest, FlipsAndRotationMoveTheTextureCorners) {
  RecordingBackend::Frame frame;
  Renderer::Get().SetBackend(std::make_unique<RecordingBackend>(&frame));
  MakeCamera("cam");
  MakeSprite("plain", {}, 0);
  auto* flipped = MakeSprite("flipped", {}, 1);
  flipped->SetFlipX(true);
  auto* turned = MakeSprite("turned", {}, 2);
  turned->transform()->SetEulerAngles({0, 0, 90});  // counter-clockwise on screen
  auto* mirrored = MakeSprite("mirrored", {}, 3);
  mirrored->transform()->SetEulerAngles({0, 180, 0});
  host.Step();
  ASSERT_EQ(frame.quads.size(), 4u);
  const auto& p = frame.quads[0].corners;
  const auto& f = frame.quads[1].corners;
  const auto& t = frame.quads[2].corners;
  const auto& m = frame.quads[3].corners;
  auto near = [](Vector2 a, Vector2 b) { return std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f; };
  EXPECT_TRUE(near(f[0], p[1]) && near(f[1], p[0]));  // texture's left edge now on the right
  EXPECT_TRUE(near(m[0], p[1]) && near(m[1], p[0]));  // y 180 mirrors like flipX
  // A quarter turn counter-clockwise also carries the top-right corner to the top-left, so two
  // corners settle the direction; a clockwise turn would fail both.
  EXPECT_TRUE(near(t[0], p[3]) && near(t[1], p[0]));  // top-left went to bottom-left
}

TEST_F(RendererTest, SlicedSpritesKeepTheirCornersAtPixelSize) {
  RecordingBackend::Frame frame;
  Renderer::Get().SetBackend(std::make_unique<RecordingBackend>(&frame));
  // 1280 / (2 * 6.4) = 100. At this scale a border given in texture pixels should measure the same
  // on screen.
  MakeCamera("cam", 6.4f);  // 100 screen pixels per unit, like the sprite
  auto* s = MakeSprite("panel");
  s->SetSprite(UnitSprite("panel", {10, 20, 30, 40}));
  s->SetDrawMode(SpriteRenderer::DrawMode::Sliced);
  // 4 x 2 units make a 400 x 200 px panel, large enough for the borders to keep their full size.
  s->SetSize({4, 2});
  host.Step();
  ASSERT_EQ(frame.quads.size(), 9u);
  const RenderQuad& topLeft = frame.quads[0];
  EXPECT_NEAR(topLeft.corners[1].x - topLeft.corners[0].x, 10, 1e-3);  // left border, 10 px
  EXPECT_NEAR(topLeft.corners[3].y - topLeft.corners[0].y, 40, 1e-3);  // top border, 40 px
  EXPECT_EQ(topLeft.source, Rect(0, 0, 10, 40));
  const RenderQuad& middle = frame.quads[4];
  // The centre takes what the left and right borders leave: 400 - 10 - 30 = 360.
  EXPECT_NEAR(middle.corners[1].x - middle.corners[0].x, 400 - 40, 1e-3);
  EXPECT_NEAR(Renderer::Get().LastFrame()[0].screenBounds.width, 400, 1e-3);
}

// Mixes sprites and screen batches in one frame. The source widths 1, 2 and 3 serve as labels to
// tell the batches apart in the recorded quads.
TEST_F(RendererTest, ScreenBatchesSortWithTheirCameraAndTheOverlayComesLast) {
  RecordingBackend::Frame frame;
  Renderer::Get().SetBackend(std::make_unique<RecordingBackend>(&frame));
  Camera* world = MakeCamera("world");
  Camera* ui = MakeCamera("ui");
  ui->SetDepth(1);
  ui->SetCullingMask(Layers::GetMask({"UI"}));
  world->SetCullingMask(Layers::kAll & ~Layers::GetMask({"UI"}));
  auto* highlight = MakeSprite("highlight", {}, 0, "OverlayUI");
  highlight->gameObject()->SetLayer(Layers::NameToLayer("UI"));
  auto tex = Texture::Create(Image(4, 4));
  auto texOf = [](const RenderQuad& q) { return q.texture; };
  host.Step();
  Renderer& r = Renderer::Get();
  // The batches go in overlay first and world last, the reverse of the expected drawing order, so
  // passing requires a real sort. An empty key names no camera and means the overlay.
  r.Submit({}).AddTexture(tex, {0, 0, 1, 1}, {0, 0, 10, 10});             // overlay
  // Order 10 beats the highlighted sprite's order 0, yet the sprite draws on top because its
  // sorting layer is compared first.
  r.Submit({ui, 0, 10}).AddTexture(tex, {0, 0, 2, 2}, {0, 0, 10, 10});    // the HUD canvas
  r.Submit({world, 0, 0}).AddTexture(tex, {0, 0, 3, 3}, {0, 0, 10, 10});  // a world-space canvas
  host.Step();
  ASSERT_EQ(frame.quads.size(), 4u);
  EXPECT_EQ(frame.quads[0].source.width, 3);                          // world camera
  EXPECT_EQ(frame.quads[1].source.width, 2);                          // HUD (Default layer) under...
  EXPECT_EQ(texOf(frame.quads[2]), UnitSprite().GetTexture().get());  // ...the highlighted box on OverlayUI
  EXPECT_EQ(frame.quads[3].source.width, 1);                          // overlay above everything
  // Sprites are not counted here: four quads were drawn, three of them from batches.
  EXPECT_EQ(r.ScreenQuadsLastFrame(), 3);
  host.Step();
  EXPECT_EQ(frame.quads.size(), 1u);  // batches last one frame
}

TEST_F(RendererTest, ScreenSourcesRunEveryFrameWhileTheirHandleLives) {
  MakeCamera("cam");
  int calls = 0;
  // The source submits afresh in each frame because batches do not carry over. That is why three
  // steps make three calls but leave a count of 1, not 3.
  auto handle = Renderer::Get().AddScreenSource([&](Renderer& r) {
    ++calls;
    r.Submit({}).AddRect({0, 0, 5, 5}, Color::White());
  });
  host.Step(3);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(Renderer::Get().ScreenQuadsLastFrame(), 1);
  // The handle is the registration: letting go of it stops the calls, so it must be kept for as
  // long as the source should run.
  handle.reset();
  host.Step();
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(Renderer::Get().ScreenQuadsLastFrame(), 0);
}

// A batch with no camera is drawn as overlay, so a key whose camera has been destroyed must not be
// mistaken for one. Otherwise the rectangle would appear above everything instead of vanishing.
TEST_F(RendererTest, ABatchForADestroyedCameraIsDropped) {
  Ref<Camera> cam = MakeCamera("cam");
  Object::DestroyImmediate(cam->gameObject());
  Renderer::Get().Submit({cam, 0, 0}).AddRect({0, 0, 5, 5}, Color::White());
  host.Step();
  EXPECT_EQ(Renderer::Get().ScreenQuadsLastFrame(), 0);
}

TEST_F(RendererTest, CamerasClearInDepthOrderOnlyWhenAsked) {
  RecordingBackend::Frame frame;
  Renderer::Get().SetBackend(std::make_unique<RecordingBackend>(&frame));
  // Created first but cleared last, which shows that depth and not creation sets the order.
  Camera* top = MakeCamera("top");
  top->SetDepth(2);
  top->SetBackgroundColor(Color(0, 0, 1));
  Camera* bottom = MakeCamera("bottom");
  bottom->SetBackgroundColor(Color(1, 0, 0));
  Camera* none = MakeCamera("none");
  none->SetDepth(1);
  // With Depth flags the middle camera adds no colour clear; clearing there would wipe what the
  // camera below it had drawn.
  none->SetClearFlags(Camera::ClearFlags::Depth);
  host.Step();
  EXPECT_EQ(frame.clears, (std::vector<Color>{Color(1, 0, 0), Color(0, 0, 1)}));
}

// No backend with pixels is set here, so the request has nothing to save and must end in a logged
// error.
TEST_F(RendererTest, AScreenshotWithoutPixelsFailsWithAnError) {
  Renderer::Get().RequestScreenshot(::testing::TempDir() + "/never.png");
  host.Step();
  EXPECT_FALSE(Renderer::Get().LastScreenshotWritten());
  EXPECT_TRUE(host.HasLog("No screenshot"));
}

// Headless mode skips drawing unless something will look at the frame. The steps below go through
// a skipped frame, one drawn for a screenshot, another skipped one, and one drawn for a recording
// backend.
TEST_F(RendererTest, AHeadlessRendererDrawsOnlyTheFramesSomethingSees) {
  MakeCamera("cam");
  auto* s = MakeSprite("s");
  Renderer& r = Renderer::Get();
  r.SetHeadless(true);
  int calls = 0;
  auto handle = r.AddScreenSource([&](Renderer&) { ++calls; });
  r.Submit({}).AddRect({0, 0, 5, 5}, Color::White());
  host.Step();
  EXPECT_EQ(calls, 1);  // sources still run: canvas layout is read by presses
  EXPECT_TRUE(r.LastFrame().empty());
  EXPECT_EQ(r.ScreenQuadsLastFrame(), 0);

  // A pending screenshot is looked at, even through the null backend.
  r.RequestScreenshot(testing::TempDir() + "/headless_unseen.png");
  host.Step();
  EXPECT_EQ(DrawnBy(r, nullptr), std::vector<ObjectId>{s->Id()});
  EXPECT_EQ(r.ScreenQuadsLastFrame(), 0);  // the batch submitted before the skipped frame went with it
  host.Step();
  EXPECT_TRUE(r.LastFrame().empty());

  // So is every frame of a backend with pixels.
  RecordingBackend::Frame frame;
  // Headless is still on, and this backend's ReadPixels returns false; being a backend other than
  // the null one is enough to get frames drawn.
  r.SetBackend(std::make_unique<RecordingBackend>(&frame));
  host.Step();
  EXPECT_EQ(DrawnBy(r, nullptr), std::vector<ObjectId>{s->Id()});
  EXPECT_EQ(frame.quads.size(), 1u);
}

// Most sprites are destroyed soon after they are made, while no frame is drawn. The final list
// must equal the kept ids exactly, which catches both a live sprite lost in the clean-up and a
// dead one left behind.
TEST_F(RendererTest, SpritesChurnedThroughHeadlessFramesLeaveOnlyTheLiveOnesTracked) {
  MakeCamera("cam");
  Renderer& r = Renderer::Get();
  r.SetHeadless(true);
  // Enough short-lived sprites to cross the point where the tracked list lets go of the dead.
  std::vector<ObjectId> kept;
  for (int i = 0; i < 1200; ++i) {
    // The loop index doubles as sorting order, so draw order matches the order in which ids are
    // kept.
    auto* s = MakeSprite("s", {}, i);
    // Keeps 7, 107 and so on up to 1107: 12 sprites out of 1200.
    if (i % 100 == 7) {
      kept.push_back(s->Id());
    } else {
      Object::Destroy(s->gameObject());
    }
    // Stepping now and then mixes the clean-up with new arrivals instead of leaving it all to the
    // end.
    if (i % 50 == 0) host.Step();
  }
  host.Step();
  // Drawing has to be switched back on, since a skipped frame would leave the list empty.
  r.SetHeadless(false);
  host.Step();
  EXPECT_EQ(DrawnBy(r, nullptr), kept);
}
