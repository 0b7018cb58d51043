/*
 * Checks scalar helpers against hand-worked numbers: differences and blends of angles in degrees,
 * wrapping, interpolation, stepping and comparison. Values that come out exact in floating point
 * are compared with EXPECT_EQ, and the angle results get a tolerance.
 */
#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

using engine::Mathf;

namespace {

struct AngleCase {
  float current, target, delta;
};

TEST(MathfTest, DeltaAngleTakesTheShortWayRound) {
  // Whole turns drop out, so 0 to 540 leaves 180, and that half-turn tie is expected as +180, not
  // -180.
  const AngleCase cases[] = {{0, 90, 90},   {90, 0, -90},   {350, 10, 20},   {10, 350, -20},
                             {0, 540, 180}, {-720, 45, 45}, {170, -170, 20}, {0, 0, 0}};
  for (const AngleCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.current << " -> " << c.target);
    EXPECT_NEAR(Mathf::DeltaAngle(c.current, c.target), c.delta, 1e-4f);
  }
}

TEST(MathfTest, LerpAngleCrossesZeroInsteadOfGoingRound) {
  // From 350 the short way is +20, so half of it gives 360: the result is not wrapped back to 0.
  EXPECT_NEAR(Mathf::LerpAngle(350, 10, 0.5f), 360.f, 1e-4f);
  EXPECT_NEAR(Mathf::LerpAngle(10, 350, 0.25f), 5.f, 1e-4f);
  EXPECT_NEAR(Mathf::LerpAngle(0, 90, 2.f), 90.f, 1e-4f);
}

TEST(MathfTest, RepeatWrapsNegativeValuesUpwards) {
  EXPECT_NEAR(Mathf::Repeat(7.5f, 3), 1.5f, 1e-5f);
  EXPECT_NEAR(Mathf::Repeat(-0.5f, 3), 2.5f, 1e-5f);
  EXPECT_NEAR(Mathf::Repeat(-6, 3), 0.f, 1e-5f);
  // A zero length must give 0, not the NaN that dividing by it would bring.
  EXPECT_EQ(Mathf::Repeat(5, 0), 0.f);
}

TEST(MathfTest, InterpolationClampsItsParameter) {
  EXPECT_EQ(Mathf::Lerp(2, 4, 0.5f), 3.f);
  EXPECT_EQ(Mathf::Lerp(2, 4, -1), 2.f);
  EXPECT_EQ(Mathf::Lerp(2, 4, 3), 4.f);
  EXPECT_EQ(Mathf::LerpUnclamped(2, 4, 3), 8.f);
  EXPECT_EQ(Mathf::InverseLerp(2, 4, 3.5f), 0.75f);
  // A descending range works too: (3.5 - 4) / (2 - 4) = 0.25.
  EXPECT_EQ(Mathf::InverseLerp(4, 2, 3.5f), 0.25f);
  EXPECT_EQ(Mathf::InverseLerp(2, 4, 9), 1.f);
  EXPECT_EQ(Mathf::InverseLerp(3, 3, 3), 0.f);
  EXPECT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5.f);
  // 3 * 0.25^2 - 2 * 0.25^3 = 0.15625, scaled by 10.
  EXPECT_NEAR(Mathf::SmoothStep(0, 10, 0.25f), 1.5625f, 1e-5f);
  EXPECT_EQ(Mathf::SmoothStep(0, 10, 7), 10.f);
}

TEST(MathfTest, MoveTowardsNeverOvershoots) {
  EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3.f);
  EXPECT_EQ(Mathf::MoveTowards(10, 0, 3), 7.f);
  EXPECT_EQ(Mathf::MoveTowards(9, 10, 3), 10.f);
  EXPECT_EQ(Mathf::MoveTowards(11, 10, 3), 10.f);
}

TEST(MathfTest, ClampSignAndApproximately) {
  EXPECT_EQ(Mathf::Clamp(5.f, 0.f, 3.f), 3.f);
  EXPECT_EQ(Mathf::Clamp(-5, 0, 3), 0);
  EXPECT_EQ(Mathf::Clamp01(0.25f), 0.25f);
  EXPECT_EQ(Mathf::Sign(0), 1.f);
  EXPECT_EQ(Mathf::Sign(-0.1f), -1.f);
  EXPECT_TRUE(Mathf::Approximately(0.1f + 0.2f, 0.3f));
  // The tolerance grows with magnitude: half a unit passes at one million, while 1e-6 is still
  // distinct from 0.
  EXPECT_TRUE(Mathf::Approximately(1000000.f, 1000000.5f));
  EXPECT_FALSE(Mathf::Approximately(1.f, 1.001f));
  EXPECT_FALSE(Mathf::Approximately(0.f, 1e-6f));
  EXPECT_NEAR(180.f * Mathf::Deg2Rad, Mathf::PI, 1e-6f);
  EXPECT_NEAR(Mathf::PI * Mathf::Rad2Deg, 180.f, 1e-4f);
}

}  // namespace
