/*
 * Compares the engine's easing curves with a table of known values. Both tests walk the same
 * table, so a new row gets the endpoint, inner and clamping checks at once, with its name in the
 * trace of a failure. Endpoints are compared exactly, while the inner samples allow 1e-5 for
 * rounding.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

using engine::Ease;
using engine::EvaluateEase;

namespace {

struct EaseCase {
  Ease ease;
  const char* name;
  // Expected results at progress 0.25, 0.5 and 0.75; for InQuad they are the squares 0.0625, 0.25
  // and 0.5625.
  float quarter, half, threeQuarters;
};

// Reference values of the standard curves (back overshoot 1.70158).
const EaseCase kCases[] = {
    {Ease::Linear, "Linear", 0.25f, 0.5f, 0.75f},
    {Ease::InSine, "InSine", 0.0761205f, 0.2928932f, 0.6173166f},
    {Ease::OutSine, "OutSine", 0.3826834f, 0.7071068f, 0.9238795f},
    {Ease::InOutSine, "InOutSine", 0.1464466f, 0.5f, 0.8535534f},
    {Ease::InQuad, "InQuad", 0.0625f, 0.25f, 0.5625f},
    {Ease::OutQuad, "OutQuad", 0.4375f, 0.75f, 0.9375f},
    {Ease::InOutQuad, "InOutQuad", 0.125f, 0.5f, 0.875f},
    {Ease::InCubic, "InCubic", 0.015625f, 0.125f, 0.421875f},
    {Ease::OutCubic, "OutCubic", 0.578125f, 0.875f, 0.984375f},
    {Ease::InOutCubic, "InOutCubic", 0.0625f, 0.5f, 0.9375f},
    {Ease::InBack, "InBack", -0.0641366f, -0.0876975f, 0.1825903f},
    {Ease::OutBack, "OutBack", 0.8174097f, 1.0876975f, 1.0641366f},
    {Ease::InOutBack, "InOutBack", -0.0996818f, 0.5f, 1.0996818f},
};

TEST(EaseTest, EveryCurveStartsAtZeroEndsAtOneAndMatchesItsReferenceValues) {
  for (const EaseCase& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(EvaluateEase(c.ease, 0.f), 0.f);
    EXPECT_EQ(EvaluateEase(c.ease, 1.f), 1.f);
    EXPECT_NEAR(EvaluateEase(c.ease, 0.25f), c.quarter, 1e-5f);
    EXPECT_NEAR(EvaluateEase(c.ease, 0.5f), c.half, 1e-5f);
    EXPECT_NEAR(EvaluateEase(c.ease, 0.75f), c.threeQuarters, 1e-5f);
  }
}

TEST(EaseTest, ProgressOutsideTheUnitRangeIsClamped) {
  for (const EaseCase& c : kCases) {
    SCOPED_TRACE(c.name);
    // The input is clamped, not the result: InBack still dips to about -0.088 at 0.5. Without the
    // clamp InQuad would return 9 for progress 3.
    EXPECT_EQ(EvaluateEase(c.ease, -0.5f), 0.f);
    EXPECT_EQ(EvaluateEase(c.ease, 3.f), 1.f);
  }
}

}  // namespace
