/*
 * Builds splines from knots and checks their length, positions and tangents over a parameter t
 * from 0 to 1 that measures distance travelled, not knot index. One uneven, winding set of knots
 * serves the general properties, while lines, arcs and corners have answers that can be worked out
 * by hand. The remaining tests cover degenerate and non-finite input, where a finite fallback and
 * a limited number of warnings are expected, and the search that starts from a caller's hint.
 */
#include "engine/math/Mathf.h"
#include "engine/math/Spline.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using engine::Mathf;
using engine::Spline;
using engine::Vector3;

namespace {

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

bool IsFinite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Spreads the knots evenly from angle 0 to the full angle, both included, hence the division by
// count - 1. The count must be at least 2, or the first angle becomes 0 / 0. With 180 degrees and
// 13 knots they lie 15 degrees apart.
std::vector<Vector3> ArcKnots(float radius, float degrees, int count) {
  std::vector<Vector3> knots;
  for (int i = 0; i < count; ++i) {
    float a = degrees * Mathf::Deg2Rad * static_cast<float>(i) / static_cast<float>(count - 1);
    knots.push_back({radius * std::cos(a), radius * std::sin(a), 0});
  }
  return knots;
}

// Uneven knot spacing and sharp turns, like an authored level path.
const std::vector<Vector3> kWindingKnots = {{-3, 5, 0},    {2, 5, 0},  {2.5f, 3, 0},  {-2, 1.5f, 0},
                                            {-2.2f, 0, 0}, {3, -1, 0}, {3.2f, -4, 0}, {0, -5, 0}};

TEST(SplineTest, StraightPathHasItsDistanceAsLength) {
  Spline two({{0, 0, 0}, {3, 4, 0}});
  EXPECT_NEAR(two.CalculateLength(), 5.f, 1e-4f);
  ExpectNear(two.EvaluatePosition(0.5f), {1.5f, 2, 0});

  Spline many({{0, 0, 0}, {2.5f, 0, 0}, {5, 0, 0}, {7.5f, 0, 0}, {10, 0, 0}});
  EXPECT_NEAR(many.CalculateLength(), 10.f, 1e-3f);
  for (float t : {0.f, 0.1f, 0.37f, 0.5f, 0.93f, 1.f}) ExpectNear(many.EvaluatePosition(t), {10 * t, 0, 0}, 1e-3f);
}

TEST(SplineTest, ArcThroughKnotsOnACircleStaysOnTheCircle) {
  const float radius = 4;
  const int knots = 13;
  Spline arc(ArcKnots(radius, 180, knots));
  // Half a circle of radius 4 is about 12.566 long, and 0.1 percent of that allows an error of
  // about 0.0126.
  EXPECT_NEAR(arc.CalculateLength(), Mathf::PI * radius, Mathf::PI * radius * 0.001f);
  for (int i = 0; i <= 120; ++i) {
    float t = static_cast<float>(i) / 120;
    // The open ends continue straight, so the first and last segments flatten slightly.
    bool endSegment = t < 1.f / (knots - 1) || t > 1.f - 1.f / (knots - 1);
    // The 12 segments are equally long, so the first and last cover t below 1/12 and above 11/12.
    // They may stray by 0.04 from the radius, the inner ones by only 0.002.
    EXPECT_NEAR(arc.EvaluatePosition(t).Magnitude(), radius, radius * (endSegment ? 0.01f : 0.0005f)) << "t " << t;
  }
}

TEST(SplineTest, PathPassesThroughEveryKnotAndEndsOnTheEndKnots) {
  Spline path(kWindingKnots);
  ExpectNear(path.EvaluatePosition(0), kWindingKnots.front());
  ExpectNear(path.EvaluatePosition(1), kWindingKnots.back());
  for (Vector3 knot : kWindingKnots) {
    float closest = 1e9f;
    // Since t follows distance, a knot's own t is not known here, so the path is sampled densely
    // and the nearest sample counts. The straight gaps between the knots add up to about 25 units,
    // which puts samples a little over 0.001 apart, within the tolerance below.
    for (int i = 0; i <= 20000; ++i) {
      closest = std::min(closest, Vector3::Distance(path.EvaluatePosition(static_cast<float>(i) / 20000), knot));
    }
    EXPECT_LT(closest, 2e-3f) << "knot " << knot.x << "," << knot.y;
  }
}

TEST(SplineTest, EqualStepsOfTCoverEqualDistances) {
  Spline path(kWindingKnots);
  const int steps = 200;
  float expected = path.CalculateLength() / steps;
  float travelled = 0;
  Vector3 previous = path.EvaluatePosition(0);
  for (int i = 1; i <= steps; ++i) {
    Vector3 p = path.EvaluatePosition(static_cast<float>(i) / steps);
    float step = Vector3::Distance(previous, p);
    EXPECT_NEAR(step, expected, expected * 0.01f) << "step " << i;
    travelled += step;
    previous = p;
  }
  // Each step is a chord, slightly shorter than the curve it spans, so the sum may fall a little
  // short of the length.
  EXPECT_NEAR(travelled, path.CalculateLength(), path.CalculateLength() * 0.002f);
}

TEST(SplineTest, TIsClampedToThePath) {
  Spline path(kWindingKnots);
  ExpectNear(path.EvaluatePosition(-0.5f), kWindingKnots.front());
  ExpectNear(path.EvaluatePosition(1.5f), kWindingKnots.back());
  ExpectNear(path.EvaluateTangent(-3), path.EvaluateTangent(0));
  ExpectNear(path.EvaluateTangent(7), path.EvaluateTangent(1));
}

TEST(SplineTest, TangentIsTheUnitDirectionOfTravel) {
  ExpectNear(Spline({{5, 1, 0}, {-5, 1, 0}}).EvaluateTangent(0.3f), {-1, 0, 0});
  Spline path(kWindingKnots);
  for (float t : {0.f, 0.05f, 0.3f, 0.62f, 0.9f, 1.f}) {
    SCOPED_TRACE(testing::Message() << "t " << t);
    // The window is clamped at the ends, where the chord becomes one-sided instead of collapsing
    // to zero through clamped t.
    float a = std::max(0.f, t - 1e-3f), b = std::min(1.f, t + 1e-3f);
    Vector3 chord = (path.EvaluatePosition(b) - path.EvaluatePosition(a)).Normalized();
    Vector3 tangent = path.EvaluateTangent(t);
    EXPECT_NEAR(tangent.Magnitude(), 1.f, 1e-4f);
    // A dot product of 0.999 between unit vectors allows about 2.6 degrees.
    EXPECT_GT(Vector3::Dot(tangent, chord), 0.999f);
  }
}

TEST(SplineTest, LinearFlagDrawsStraightSegments) {
  Spline corner({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}}, true);
  EXPECT_NEAR(corner.CalculateLength(), 4.f, 1e-4f);
  // A quarter of the length 4 is 1 unit, halfway along the first leg. At 0.75 the point is 3 units
  // on, one up the second leg.
  ExpectNear(corner.EvaluatePosition(0.25f), {1, 0, 0});
  ExpectNear(corner.EvaluatePosition(0.75f), {2, 1, 0});
  ExpectNear(corner.EvaluateTangent(0.75f), {0, 1, 0});

  // Changing the flag on a finished spline must rebuild its length too, not just later positions.
  corner.SetLinear(false);
  EXPECT_GT(std::fabs(corner.CalculateLength() - 4.f), 0.01f);
  // The two legs mirror each other, so the middle knot stays at half the length even when curved.
  ExpectNear(corner.EvaluatePosition(0.5f), {2, 0, 0}, 1e-3f);
  Vector3 turning = corner.EvaluateTangent(0.5f);
  EXPECT_GT(turning.x, 0.3f);
  EXPECT_GT(turning.y, 0.3f);
}

TEST(SplineTest, SetKnotsRebuildsThePath) {
  Spline path({{0, 0, 0}, {1, 0, 0}});
  // The length goes from 1 to 6, so any measurement kept from the old knots would show up.
  path.SetKnots({{0, 0, 0}, {0, 6, 0}});
  EXPECT_NEAR(path.CalculateLength(), 6.f, 1e-4f);
  ExpectNear(path.EvaluatePosition(0.5f), {0, 3, 0});
  EXPECT_EQ(path.Knots().size(), 2u);
}

struct DegenerateCase {
  const char* name;
  std::vector<Vector3> knots;
  Vector3 position;
};

TEST(SplineTest, DegeneratePathsFallBackWithOneWarning) {
  const DegenerateCase cases[] = {
      {"no knots", {}, {0, 0, 0}},
      {"one knot", {{2, 3, 1}}, {2, 3, 1}},
      {"repeated knot", {{2, 3, 1}, {2, 3, 1}, {2, 3, 1}}, {2, 3, 1}},
  };
  for (const DegenerateCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The capture comes before the spline so that a warning raised during construction is counted
    // as well. A fresh one per case keeps the counts apart.
    testsupport::LogCapture log;
    Spline path(c.knots);
    EXPECT_EQ(path.CalculateLength(), 0.f);
    for (float t : {0.f, 0.5f, 1.f, std::nanf("")}) {
      ExpectNear(path.EvaluatePosition(t), c.position, 0);
      ExpectNear(path.EvaluateTangent(t), {1, 0, 0}, 0);
    }
    // One length query and eight evaluations, two of them with NaN, still add up to a single
    // warning.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
  }
}

TEST(SplineTest, NonFiniteInputsNeverProduceNaN) {
  testsupport::LogCapture log;
  // Only (0, 0, 0) and (4, 0, 0) are finite, so what remains is a straight path of length 4.
  Spline path({{0, 0, 0}, {std::nanf(""), 1, 0}, {4, 0, 0}, {4, std::numeric_limits<float>::infinity(), 0}});
  EXPECT_NEAR(path.CalculateLength(), 4.f, 1e-4f);
  for (float t : {std::nanf(""), -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()}) {
    EXPECT_TRUE(IsFinite(path.EvaluatePosition(t)));
    EXPECT_TRUE(IsFinite(path.EvaluateTangent(t)));
  }
  // A NaN parameter falls back to the start of the path, while infinities clamp like other values
  // out of range.
  ExpectNear(path.EvaluatePosition(std::nanf("")), {0, 0, 0});
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);  // the dropped knots, then the NaN parameter
}

// The hinted search must land on the very interval of the plain one, so a caller that keeps a hint
// sees bit-identical points: small steps both ways, jumps, the clamped ends, NaN and stale hints.
TEST(SplineTest, HintedEvaluationGivesExactlyThePlainPoint) {
  testsupport::LogCapture log;
  const Spline curved(kWindingKnots);
  const Spline straight(kWindingKnots, true);
  std::vector<float> ts;
  for (int i = -40; i <= 1040; ++i) ts.push_back(static_cast<float>(i) * 0.001f);   // forwards past both ends
  for (int i = 1000; i >= 0; i -= 7) ts.push_back(static_cast<float>(i) * 0.001f);  // backwards
  for (float t : {0.9f, 0.05f, 0.5f, 1.f, 0.f, 0.37f, 0.36999f, std::nanf(""), 0.75f}) ts.push_back(t);  // jumps
  for (const Spline* path : {&curved, &straight}) {
    for (std::size_t start : {std::size_t{0}, std::size_t{100}, std::size_t{1} << 40}) {
      // The hint lives outside the loop over t, so each search starts from whatever the previous
      // call left, just as in a caller that keeps one between frames.
      std::size_t hint = start;
      for (float t : ts) {
        const Vector3 plain = path->EvaluatePosition(t), hinted = path->EvaluatePosition(t, hint);
        // Exact comparison is intended: a neighbouring interval could give a nearly equal point
        // that a tolerance would let through.
        ASSERT_TRUE(plain.x == hinted.x && plain.y == hinted.y && plain.z == hinted.z)
            << "t " << t << " from hint " << start;
      }
    }
  }
}

}  // namespace
