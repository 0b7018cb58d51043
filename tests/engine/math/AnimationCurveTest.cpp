/*
 * Samples curves built from keys of time, value, incoming and outgoing slope, and compares them
 * with values worked out by hand. Further tests cover how keys are kept in order and what happens
 * to bad keys, NaN times and empty curves. Those that expect warnings start a LogCapture before
 * the curve exists, so that warnings from construction are counted too.
 */
#include "engine/math/AnimationCurve.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using engine::AnimationCurve;
using engine::Keyframe;

namespace {

struct SampleCase {
  float t, value;
};

void ExpectSamples(const AnimationCurve& curve, std::initializer_list<SampleCase> cases) {
  for (const SampleCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "t " << c.t);
    EXPECT_NEAR(curve.Evaluate(c.t), c.value, 1e-5f);
  }
}

TEST(AnimationCurveTest, PassesThroughKeysAndClampsOutside) {
  AnimationCurve curve({{0.2f, 1, 0, 3}, {0.5f, 4, -1, 2}, {0.9f, -2, 5, 0}});
  ExpectSamples(curve, {{0.2f, 1}, {0.5f, 4}, {0.9f, -2}, {-10, 1}, {0.1f, 1}, {1, -2}, {50, -2}});
}

// Worked values: the smooth step 3t² - 2t³ at 0.25 is 0.1875 - 0.03125 = 0.15625. In the hump,
// slopes 2 and -2 over a span of 2 weigh as 4 and -4, which gives 0.5 + 0.5 = 1 in the middle.
TEST(AnimationCurveTest, HermiteBetweenKeysFollowsTangents) {
  // Flat tangents give the smooth-step shape.
  ExpectSamples(AnimationCurve({{0, 0, 0, 0}, {1, 1, 0, 0}}), {{0.5f, 0.5f}, {0.25f, 0.15625f}});
  // Rising out of the first key and falling into the last makes a hump of height 1 over a span of 2.
  ExpectSamples(AnimationCurve({{0, 0, 0, 2}, {2, 0, -2, 0}}), {{1, 1}, {0.5f, 0.75f}});
  // Slopes count per unit of time, not per unit of the segment.
  ExpectSamples(AnimationCurve({{10, 0, 0, 1}, {14, 4, 1, 0}}), {{11, 1}, {12, 2}, {13.5f, 3.5f}});
}

TEST(AnimationCurveTest, LinearAndConstantFactories) {
  ExpectSamples(AnimationCurve::Linear(2, 10, 4, 20), {{2, 10}, {2.5f, 12.5f}, {3, 15}, {0, 10}, {9, 20}});
  // Both ends share time 1, so there is no span to divide by: earlier times give the first value
  // and later ones the second.
  ExpectSamples(AnimationCurve::Linear(1, 3, 1, 7), {{0, 3}, {2, 7}});
  ExpectSamples(AnimationCurve::Constant(0, 1, 0.6f), {{-1, 0.6f}, {0.3f, 0.6f}, {2, 0.6f}});
}

// An infinite slope put through the Hermite sum would not give a finite value, so the segment is a
// step: 1 up to the next key, then 5 exactly on it.
TEST(AnimationCurveTest, InfiniteTangentHoldsTheLeftValue) {
  float inf = std::numeric_limits<float>::infinity();
  AnimationCurve curve({{0, 1, 0, inf}, {1, 5, 0, 0}});
  ExpectSamples(curve, {{0.5f, 1}, {0.99f, 1}, {1, 5}});
}

TEST(AnimationCurveTest, KeysStaySortedByTime) {
  AnimationCurve curve({{1, 10, 0, 0}, {0, 0, 0, 0}});
  ASSERT_EQ(curve.Length(), 2);
  EXPECT_EQ(curve.Keys()[0].time, 0.f);
  EXPECT_EQ(curve.Evaluate(-1), 0.f);

  // AddKey returns the index where the key lands: 0.5 goes between 0 and 1, 2 goes to the end, and
  // -1 goes in front and shifts the rest.
  EXPECT_EQ(curve.AddKey(0.5f, 7), 1);
  EXPECT_EQ(curve.AddKey(Keyframe{2, 3, 0, 0}), 3);
  EXPECT_EQ(curve.AddKey(-1, 4), 0);
  ASSERT_EQ(curve.Length(), 5);
  for (int i = 1; i < curve.Length(); ++i) EXPECT_LT(curve.Keys()[i - 1].time, curve.Keys()[i].time);
  ExpectSamples(curve, {{0.5f, 7}, {2, 3}, {-5, 4}});
}

TEST(AnimationCurveTest, AddKeyRejectsDuplicatesAndNonFiniteKeys) {
  testsupport::LogCapture log;
  AnimationCurve curve = AnimationCurve::Linear(0, 0, 1, 1);
  EXPECT_EQ(curve.AddKey(1, 9), -1);
  EXPECT_EQ(curve.AddKey(std::nanf(""), 1), -1);
  EXPECT_EQ(curve.AddKey(0.5f, std::numeric_limits<float>::infinity()), -1);
  EXPECT_EQ(curve.Length(), 2);
  // Still 1, not 9: a key at a taken time is refused and doesn't overwrite the old one.
  EXPECT_EQ(curve.Evaluate(1), 1.f);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
}

TEST(AnimationCurveTest, WithoutKeysEvaluatesToZeroAndWarnsOnce) {
  testsupport::LogCapture log;
  AnimationCurve curve;
  EXPECT_EQ(curve.Evaluate(0.5f), 0.f);
  EXPECT_EQ(curve.Evaluate(std::nanf("")), 0.f);
  EXPECT_EQ(curve.Evaluate(3), 0.f);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

// NaN compares false with every key time, so a search by time cannot place it and it needs an
// answer of its own.
TEST(AnimationCurveTest, NaNTimeGivesFirstValueAndWarnsOnce) {
  testsupport::LogCapture log;
  AnimationCurve curve({{0, 2, 0, 0}, {1, 8, 0, 0}});
  EXPECT_EQ(curve.Evaluate(std::nanf("")), 2.f);
  EXPECT_EQ(curve.Evaluate(std::nanf("")), 2.f);
  EXPECT_EQ(curve.Evaluate(1), 8.f);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

// Only the bad key is dropped; the two good ones around it still form a segment that gives a real
// number at 0.5.
TEST(AnimationCurveTest, ConstructionDropsNonFiniteKeys) {
  testsupport::LogCapture log;
  AnimationCurve curve({{0, 1, 0, 0}, {std::nanf(""), 5, 0, 0}, {1, 3, 0, 0}});
  EXPECT_EQ(curve.Length(), 2);
  EXPECT_FALSE(std::isnan(curve.Evaluate(0.5f)));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

}  // namespace
