/*
 * Feeds the frame meter frames of known length through TestHost and checks both the label and the
 * figures from GetFps. The meter keeps its last 60 frame times in a ring, rewrites the label each
 * time the ring wraps, and counts back from the newest frame until one second is reached.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/content/Instantiate.h"
#include "engine/content/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/TestHost.h"
#include "engine/ui/Text.h"
#include "game/app/GameComponents.h"
#include "game/ui/UIElement/FpsMono.h"

namespace {

// "@label" resolves to the child carrying that id, which ties the meter to its text.
constexpr const char* kMeter = R"({
  "name": "Fps",
  "components": [ { "type": "FpsMono", "fields": { "_txtFps": "@label" } } ],
  "children": [ { "name": "Label", "id": "label", "components": [ { "type": "Text" } ] } ]
})";

class FpsMonoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The component types must be registered before the template that names them is built.
    RegisterAllComponents();
    auto prefab = engine::Prefab::Parse(kMeter, "test/Fps");
    ASSERT_NE(prefab, nullptr);
    engine::GameObject* root = engine::Instantiate(*prefab);
    ASSERT_NE(root, nullptr);
    meter = root->GetComponent<FpsMono>();
    label = root->GetComponentInChildren<engine::Text>();
    ASSERT_NE(meter, nullptr);
    ASSERT_NE(label, nullptr);
  }

  engine::TestHost host;
  FpsMono* meter = nullptr;
  engine::Text* label = nullptr;
};

TEST_F(FpsMonoTest, ShowsTheFrameCountEachTimeTheRingWraps) {
  host.Step(59);
  EXPECT_EQ(label->GetText(), "");
  host.Step(1);
  EXPECT_EQ(label->GetText(), "FPS: 60");

  // Cleared so that the next text can only come from the second wrap, 60 frames later.
  label->SetText("");
  host.Step(59, 0.125f);
  EXPECT_EQ(label->GetText(), "");
  host.Step(1, 0.125f);
  EXPECT_EQ(label->GetText(), "FPS: 8");
}

struct RateCase {
  float delta;
  const char* shown;
};

TEST_F(FpsMonoTest, CountsTheNewestFramesUpToTheOneReachingOneSecond) {
  const RateCase cases[] = {
      {1.f / 60.f, "FPS: 60"}, {0.125f, "FPS: 8"},  // eight frames make exactly one second
      {0.03f, "FPS: 34"},                           // the 34th frame crosses the second and still counts
      {0.3f, "FPS: 4"},        {2.f, "FPS: 1"},
  };
  for (const auto& c : cases) {
    // A full ring of equal frames pushes out the previous case. At 0.3 seconds three frames make
    // 0.9, so the fourth counts; at 2 seconds the first is enough.
    host.Step(60, c.delta);
    EXPECT_EQ(label->GetText(), c.shown) << c.delta;
  }
}

TEST_F(FpsMonoTest, GetFpsReportsTheSlowestFrameAndTheAverage) {
  host.Step(59, 0.01f);
  host.Step(1, 0.4f);
  const FpsMono::Fps fps = meter->GetFps(1.f);
  EXPECT_EQ(fps.frameCount, 60);  // 0.4 + 59 x 0.01 stays below one second
  EXPECT_FLOAT_EQ(fps.maxDeltaTime, 0.4f);
  EXPECT_NEAR(fps.averageDeltaTime, (0.4f + 59 * 0.01f) / 60.f, 1e-6f);

  host.Step(30, 0.06f);  // the spike is now 30 frames old
  const FpsMono::Fps later = meter->GetFps(1.f);
  EXPECT_EQ(later.frameCount, 17);  // 16 x 0.06 is still short of the second, so the 17th counts
  // The spike lies outside the 17 counted frames and is still reported: the maximum covers the
  // whole ring, not just the last second.
  EXPECT_FLOAT_EQ(later.maxDeltaTime, 0.4f);
}

}  // namespace
