/*
 * Moves transforms along straight paths, Bezier curves, jumps, shakes and punches, and checks
 * where they are after a known number of frames. Points on the way are compared with a tolerance
 * or a bound, but the final pose has to equal the target or start exactly. Where the shape of the
 * motion matters, the test samples it with short 0.01 s frames and looks at the extremes of the
 * samples.
 */
#include "tests/engine/tween/TweenFixture.h"

#include <algorithm>
#include <cmath>

using namespace engine;
using tweentest::ExpectNear;

namespace {

class PathTweenTest : public tweentest::TweenFixture {
 protected:
  // Positions after each of `frames` frames of `delta`.
  std::vector<Vector3> Trace(Transform* t, int frames, float delta, bool local = false) {
    std::vector<Vector3> out;
    for (int i = 0; i < frames; ++i) {
      host.Step(1, delta);
      out.push_back(local ? t->LocalPosition() : t->Position());
    }
    return out;
  }
};

TEST_F(PathTweenTest, LinearPathRunsThroughItsPointsAtAnEvenSpeed) {
  Transform* t = NewTransform();
  // 3 units along x, then 4 up: 7 units in 7 s.
  Tweens::Path(t, {{3, 0, 0}, {3, 4, 0}}, 7.f).SetEase(Ease::Linear);
  // 12 quarter-second frames make 3 s, which at 1 unit per second reaches the corner. Equal time
  // per segment would give only about x = 2.57 here.
  Frames(12);
  ExpectNear(t->Position(), {3, 0, 0});
  Frames(8);
  ExpectNear(t->Position(), {3, 2, 0});
  Frames(8);
  EXPECT_EQ(t->Position(), Vector3(3, 4, 0));
}

TEST_F(PathTweenTest, SpeedBasedPathTakesItsLengthOverTheSpeed) {
  Transform* t = NewTransform();
  bool done = false;
  Tweens::Path(t, {{3, 0, 0}, {3, 4, 0}}, 2.f).SetSpeedBased().OnComplete([&] { done = true; });
  // The path is 7 units long, so at speed 2 it lasts 3.5 s: still running at 3.25 s and done one
  // 0.25 s frame later.
  host.Advance(3.25f, 0.25f);
  EXPECT_FALSE(done);
  Frames(1);
  EXPECT_TRUE(done);
}

TEST_F(PathTweenTest, BezierPathStartsWhereTheMoverIsAndEndsOnItsEndPoint) {
  const Vector3 start{-2, 1, 0}, end{3, 4, 0};
  Transform* t = NewTransform("icon", start);
  // The fly-to-counter shape: the first control point dips below, the second is the end itself.
  Tweens::BezierPath(t, {{{(end.x + start.x) / 2, start.y - 2, 0}, end, end}}, 1.f).SetEase(Ease::Linear);
  std::vector<Vector3> trace = Trace(t, 100, 0.01f);

  EXPECT_LT(Vector3::Distance(trace.front(), start), 0.2f);
  EXPECT_EQ(trace.back(), end);
  // It dips below its start on the way, as the control point pulls it.
  const auto lowest = std::min_element(trace.begin(), trace.end(), [](Vector3 a, Vector3 b) { return a.y < b.y; });
  EXPECT_LT(lowest->y, start.y - 0.3f);
  // Even speed by arc length: consecutive steps cover nearly the same distance.
  float shortest = 1e9f, longest = 0.f;
  // Driving the curve by its raw parameter would fail this check: the second control point equals
  // the end, so the speed would fall to zero there and the last steps would shrink.
  for (std::size_t i = 1; i < trace.size(); ++i) {
    const float step = Vector3::Distance(trace[i - 1], trace[i]);
    shortest = std::min(shortest, step);
    longest = std::max(longest, step);
  }
  EXPECT_LT(longest / shortest, 1.15f);
}

TEST_F(PathTweenTest, LocalBezierPathChainsSegments) {
  Transform* parent = NewTransform("parent", {50, 50, 0});
  Transform* t = GameObject::Create("child", parent)->transform();
  // The second segment starts at {1, 0, 0}, where the first one ended. Positions are read in local
  // space; in world space the child ends at {52, 50, 0}.
  Tweens::LocalBezierPath(t, {{{0, 1, 0}, {1, 1, 0}, {1, 0, 0}}, {{1, -1, 0}, {2, -1, 0}, {2, 0, 0}}}, 1.f);
  std::vector<Vector3> trace = Trace(t, 4, 0.25f, true);
  EXPECT_EQ(trace.back(), Vector3(2, 0, 0));
  EXPECT_EQ(parent->Position(), Vector3(50, 50, 0));
}

TEST_F(PathTweenTest, JumpHopsAndLandsExactlyOnTheTarget) {
  Transform* t = NewTransform();
  // Two hops in 1 s last 0.5 s each, so the first frame lands mid-hop: x = 4 * 0.25 = 1 at the
  // full height of 2.
  Tweens::LocalJump(t, {4, 0, 0}, 2.f, 2, 1.f).SetEase(Ease::Linear);
  Frames(1);
  ExpectNear(t->LocalPosition(), {1, 2, 0});  // top of the first hop
  Frames(1);
  ExpectNear(t->LocalPosition(), {2, 0, 0});  // touching down between hops
  Frames(2);
  EXPECT_EQ(t->LocalPosition(), Vector3(4, 0, 0));
}

TEST_F(PathTweenTest, ShakesStayWithinStrengthFadeAndReturnExactlyToTheStart) {
  Transform* t = NewTransform("model", {1, 2, 0});
  // A start scale other than 1 shows that the shake returns to the scale it began with and not to
  // a default.
  t->SetLocalScale({1.2f, 1.2f, 1});
  Tweens::ShakeScale(t, 0.5f, 0.15f, 10, 90.f, true);
  Tweens::ShakePosition(t, 0.5f, 0.3f);
  float earlyScale = 0.f, lateScale = 0.f, moved = 0.f;
  for (int i = 0; i < 50; ++i) {
    host.Step(1, 0.01f);
    const Vector3 s = t->LocalScale();
    const float dev = std::max(std::fabs(s.x - 1.2f), std::fabs(s.y - 1.2f));
    EXPECT_LE(dev, 0.15f + 1e-4f);
    if (i < 15) earlyScale = std::max(earlyScale, dev);
    // Peaks over a window are compared because a shake swings through its start, so a single
    // sample may be near zero. Frame 49 is left out, as the shake is over by then.
    if (i >= 35 && i < 49) lateScale = std::max(lateScale, dev);
    moved = std::max(moved, Vector3::Distance(t->LocalPosition(), {1, 2, 0}));
  }
  EXPECT_GT(earlyScale, 0.05f);
  EXPECT_LT(lateScale, earlyScale);
  EXPECT_GT(moved, 0.05f);
  EXPECT_EQ(t->LocalScale(), Vector3(1.2f, 1.2f, 1));
  EXPECT_EQ(t->LocalPosition(), Vector3(1, 2, 0));
}

TEST_F(PathTweenTest, PunchKicksTowardsThePunchAndSettlesOnTheStart) {
  Transform* t = NewTransform("button", {0, 0, 0});
  Tweens::PunchPosition(t, {0, 1, 0}, 1.f, 4, 0.5f);
  std::vector<Vector3> trace = Trace(t, 100, 0.01f, true);
  const auto highest = std::max_element(trace.begin(), trace.end(), [](Vector3 a, Vector3 b) { return a.y < b.y; });
  const auto lowest = std::min_element(trace.begin(), trace.end(), [](Vector3 a, Vector3 b) { return a.y < b.y; });
  EXPECT_GT(highest->y, 0.5f);
  EXPECT_LT(lowest->y, 0.f);
  // With a peak of 0.8, for instance, the lowest point has to lie between -0.8 and 0.
  EXPECT_GT(lowest->y, -highest->y);  // swings past the start are damped by the elasticity
  EXPECT_EQ(trace.back(), Vector3(0, 0, 0));
}

}  // namespace
