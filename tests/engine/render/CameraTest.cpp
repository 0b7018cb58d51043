/*
 * Checks the camera's mapping between screen, viewport and world, and how the main camera is
 * chosen. The fixture sets a 720 x 1280 screen before each test, and the expected numbers are
 * derived from it. A test that changes the screen size does so after making its camera, so the
 * mapping must be worked out from the current size.
 */
#include "tests/engine/render/RenderTestSupport.h"

#include "engine/core/Input.h"
#include "engine/core/TestHost.h"
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::test;

namespace {
class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override { Input::SetScreenSize({720, 1280}); }
  TestHost host;
};

void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4);
  EXPECT_NEAR(a.y, b.y, 1e-4);
  EXPECT_NEAR(a.z, b.z, 1e-4);
}
}  // namespace

TEST_F(CameraTest, ScreenAndWorldPointsMapBothWays) {
  Camera* cam = MakeCamera("cam", 5.f, {1, 2, -10});  // 128 px per unit
  struct Case {
    Vector3 screen, world;
  };
  // The last row by hand: (488 - 360) / 128 is 1 unit right and (640 - 512) / 128 is 1 unit up,
  // giving x 2 and y 3. Screen z is the distance from the camera, so -10 + 5 gives z -5.
  const Case cases[] = {
      {{360, 640, 10}, {1, 2, 0}},            // centre
      {{0, 0, 10}, {1 - 360.f / 128, 7, 0}},  // top-left (screen y grows down)
      {{720, 1280, 0}, {1 + 360.f / 128, -3, -10}},
      {{488, 512, 5}, {2, 3, -5}},
  };
  for (const Case& c : cases) {
    ExpectNear(cam->ScreenToWorldPoint(c.screen), c.world);
    ExpectNear(cam->WorldToScreenPoint(c.world), c.screen);
  }
  EXPECT_FLOAT_EQ(cam->Aspect(), 720.f / 1280.f);
  ExpectNear(cam->WorldToViewportPoint({1, 2, 0}), {0.5f, 0.5f, 10});
  ExpectNear(cam->ViewportToWorldPoint({0, 1, 10}), {1 - 360.f / 128, 7, 0});
}

TEST_F(CameraTest, TheAspectFollowsTheScreen) {
  Camera* cam = MakeCamera("cam", 6.f);
  Input::SetScreenSize({1080, 1620});
  // Twice the orthographic size is the height in units, so 1620 / 12 = 135 px per unit and the
  // width is 1080 / 135 = 8.
  EXPECT_FLOAT_EQ(cam->PixelsPerUnit(), 1620.f / 12.f);
  Rect r = cam->WorldRect();
  EXPECT_FLOAT_EQ(r.height, 12.f);
  EXPECT_FLOAT_EQ(r.width, 8.f);
  ExpectNear(cam->ScreenToWorldPoint({1080, 0, 0}), {4, 6, -10});
}

TEST_F(CameraTest, MainPrefersTheTaggedCameraElseTheLowestDepth) {
  EXPECT_EQ(Camera::Main(), nullptr);
  Camera* ui = MakeCamera("ui");
  ui->SetDepth(1);
  Camera* low = MakeCamera("low");
  low->SetDepth(-1);
  EXPECT_EQ(Camera::Main(), low);
  Camera* tagged = MakeCamera("Main Camera");
  tagged->gameObject()->SetTag("MainCamera");
  tagged->SetDepth(3);
  EXPECT_EQ(Camera::Main(), tagged);
  tagged->SetEnabled(false);
  EXPECT_EQ(Camera::Main(), low);
  // The disabled camera drops out, and the rest come by rising depth although ui was made first.
  EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{low, ui}));
}
