/*
 * Draws one small scene without a window, has the renderer save it as a PNG, then loads that file
 * and checks the colour of chosen pixels. The scene mixes sprites placed in world units with
 * rectangles given in screen pixels. The same body runs once for each backend, picked by the test
 * parameter.
 */
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/TempFolder.h"

#include "engine/core/Input.h"
#include "engine/core/TestHost.h"
#include "engine/render/PngFile.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/SoftwareRenderBackend.h"
#include "engine/render/Sprites.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace engine;
using namespace engine::test;

namespace {
enum class Kind { Own, SdlRenderer };
class SoftwareScreenshotTest : public ::testing::TestWithParam<Kind> {};
}  // namespace

// Both offscreen paths: our rasteriser and SDL's software renderer.
TEST_P(SoftwareScreenshotTest, AHeadlessFrameOfSpritesIsWrittenAsAPng) {
  TestHost host;
  ASSERT_TRUE(Sprites::LoadDirectory(std::string(DC_ASSETS_DIR) + "/sprites"));
  Input::SetScreenSize({240, 320});
  std::unique_ptr<RenderBackend> backend;
  if (GetParam() == Kind::Own) {
    backend = SoftwareRenderBackend::CreateOffscreen(240, 320);
  } else {
    backend = SdlRenderBackend::CreateOffscreen(240, 320);
  }
  ASSERT_TRUE(backend);
  // Ownership moves to the renderer here, so the pointer is checked before this line and is null
  // after it.
  Renderer::Get().SetBackend(std::move(backend));
  // A world point (x, y) lands at pixel (120 + 100x, 160 - 100y): (-0.5, 0.5) is (70, 110) and
  // (0.6, -0.6) is (180, 220), the points sampled below.
  Camera* cam = MakeCamera("cam", 1.6f);  // 100 px per unit
  cam->SetBackgroundColor(Color::FromHex("#203040"));
  MakeSprite("box", {-0.5f, 0.5f})->SetSprite(Sprites::Get("box/red/large/horizontal"));
  auto* node = MakeSprite("node", {0.6f, -0.6f});
  node->SetSprite(Sprites::Get("dragon/node/green"));
  node->transform()->SetEulerAngles({0, 0, 30});
  Renderer::Get().Submit({}).AddRect({0, 300, 240, 20}, Color(1, 1, 0));
  DrawList& clipped = Renderer::Get().Submit({});
  // The clip ends at x = 120, halfway along the bar, so the samples at x = 60 and x = 180 fall on
  // either side.
  clipped.PushClip({0, 0, 120, 320});
  clipped.AddRect({0, 280, 240, 10}, Color(0, 0, 1, 0.5f));
  const testsupport::TempFolder folder("render_screenshot");
  const std::string path = (folder / "shot.png").string();
  Renderer::Get().RequestScreenshot(path);
  host.Step();
  ASSERT_TRUE(Renderer::Get().LastScreenshotWritten());
  auto image = PngFile::Load(path);
  ASSERT_TRUE(image);
  ASSERT_EQ(image->width, 240);
  ASSERT_EQ(image->height, 320);
  Color background = image->At(5, 5);
  EXPECT_NEAR(background.b, 0x40 / 255.f, 0.01);
  Color box = image->At(70, 110);  // the red box around world (-0.5, 0.5)
  EXPECT_GT(box.r, 0.5f);
  EXPECT_LT(box.g, 0.5f);
  Color green = image->At(180, 220);  // the green node around world (0.6, -0.6)
  EXPECT_GT(green.g, box.g);
  EXPECT_GT(green.g, green.r);
  Color bar = image->At(120, 310);
  EXPECT_GT(bar.r, 0.9f);
  EXPECT_GT(bar.g, 0.9f);
  EXPECT_LT(bar.b, 0.1f);
  Color halfBlue = image->At(60, 285);  // blended over the background
  // Half of full blue plus half of 64/255 is about 0.5 + 0.125 = 0.625, between the bare
  // background and an opaque bar.
  EXPECT_GT(halfBlue.b, 0.6f);
  EXPECT_LT(halfBlue.b, 0.9f);
  EXPECT_NEAR(image->At(180, 285).b, background.b, 0.01);  // outside the clip
}

INSTANTIATE_TEST_SUITE_P(Backends, SoftwareScreenshotTest, ::testing::Values(Kind::Own, Kind::SdlRenderer));
