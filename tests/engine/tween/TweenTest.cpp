/*
 * Drives the tween library through its public Tweens calls: tests start tweens, step the clock
 * with Frames and compare the values written back. One frame is a quarter second here, since a
 * one-second linear move is halfway after two. Points along the way get a tolerance, but ends
 * compared with EXPECT_EQ require a finished tween to write its exact end value. The time scale is
 * shared engine state, which two tests set to zero.
 */
#include "tests/engine/tween/TweenFixture.h"

#include "engine/core/Component.h"
#include "engine/core/Time.h"

#include <cmath>
#include <limits>

using namespace engine;
using tweentest::ExpectNear;

namespace {

class TweenTest : public tweentest::TweenFixture {};

// Gives the generic tweens a float and a colour to drive through getter and setter lambdas.
class Gauge : public Component {
 public:
  float level = 0.f;
  Color tint = Color::White();
};

TEST_F(TweenTest, MoveFollowsItsEaseAndLandsExactlyOnTheEnd) {
  Transform* linear = NewTransform("linear");
  Transform* eased = NewTransform("eased");
  int completions = 0;
  TweenHandle h = Tweens::Move(linear, {10, 0, 0}, 1.f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
  Tweens::Move(eased, {10, 0, 0}, 1.f);  // library default: out-quad

  Frames(2);
  ExpectNear(linear->Position(), {5, 0, 0});
  // Out-quad at half time is 1 - (1 - 0.5)^2 = 0.75 of the way, so 7.5 of 10.
  ExpectNear(eased->Position(), {7.5f, 0, 0});
  EXPECT_TRUE(h.IsActive());

  Frames(2);
  EXPECT_EQ(linear->Position(), Vector3(10, 0, 0));
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(h.IsActive());
  // Runs past the end to show that the completion callback is not raised again.
  Frames(2);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, SingleAxisAndLocalMovesLeaveTheOtherAxesAlone) {
  // The offset of 100 keeps the child's local x (1) and world x (101) apart, so writing one for
  // the other would fail the check.
  Transform* parent = NewTransform("parent", {100, 0, 0});
  Transform* child = GameObject::Create("child", parent)->transform();
  child->SetLocalPosition({1, 2, 3});
  Transform* other = NewTransform("other", {1, 2, 3});

  Tweens::LocalMoveY(child, 6.f, 0.5f);
  Tweens::MoveX(other, -4.f, 0.5f);
  Frames(2);
  EXPECT_EQ(child->LocalPosition(), Vector3(1, 6, 3));
  EXPECT_EQ(other->Position(), Vector3(-4, 2, 3));
}

TEST_F(TweenTest, SpeedBasedDurationIsMeasuredWhenTheTweenStarts) {
  Transform* t = NewTransform();
  bool done = false;
  // With SetSpeedBased the last argument of Move is a speed in units per second, not a duration.
  Tweens::Move(t, {8, 0, 0}, 4.f).SetSpeedBased().SetEase(Ease::Linear).SetDelay(0.5f).OnComplete([&] { done = true; });
  Frames(1);
  // Moved during the delay: 4 units left at 4 units per second is one second, not two.
  t->SetPosition({4, 0, 0});
  // Ends 0.5 s after the delay: 4 + 4 * 0.5 = 6. A duration fixed at creation (8 / 4 = 2 s) would
  // give 5.
  Frames(3);
  ExpectNear(t->Position(), {6, 0, 0});
  EXPECT_FALSE(done);
  Frames(2);
  EXPECT_TRUE(done);
  EXPECT_EQ(t->Position(), Vector3(8, 0, 0));
}

TEST_F(TweenTest, AtTimeScaleZeroScaledTweensHoldAndUnscaledOnesRun) {
  Transform* scaled = NewTransform("scaled");
  Transform* unscaled = NewTransform("unscaled");
  bool scaledCall = false, unscaledCall = false;
  Tweens::Move(scaled, {4, 0, 0}, 1.f).SetEase(Ease::Linear);
  // SetUpdate(true) puts the tween on unscaled time; the trailing true of the second DelayedCall
  // does the same.
  Tweens::Move(unscaled, {4, 0, 0}, 1.f).SetEase(Ease::Linear).SetUpdate(true);
  Tweens::DelayedCall(scaled, 0.5f, [&] { scaledCall = true; });
  Tweens::DelayedCall(
      unscaled, 0.5f, [&] { unscaledCall = true; }, true);

  Time::SetTimeScale(0.f);
  Frames(2);
  EXPECT_EQ(scaled->Position(), Vector3(0, 0, 0));
  ExpectNear(unscaled->Position(), {2, 0, 0});
  EXPECT_FALSE(scaledCall);
  EXPECT_TRUE(unscaledCall);

  // Held tweens resume where they stood and do not catch up: the frozen frames count for nothing,
  // so x is 2 after two running frames, not 4.
  Time::SetTimeScale(1.f);
  Frames(2);
  ExpectNear(scaled->Position(), {2, 0, 0});
  EXPECT_TRUE(scaledCall);
}

TEST_F(TweenTest, DelayDefersTheStartValueAndOnStart) {
  Transform* t = NewTransform();
  int starts = 0;
  Tweens::Move(t, {10, 0, 0}, 1.f).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] { ++starts; });
  Frames(1);
  EXPECT_EQ(starts, 0);
  // The start value is read when the delay ends, so the run is 2 to 10 and its half is 6; a start
  // read at creation would give 5.
  t->SetPosition({2, 0, 0});
  Frames(1);
  EXPECT_EQ(starts, 1);
  Frames(2);
  ExpectNear(t->Position(), {6, 0, 0});
  Frames(4);
  EXPECT_EQ(starts, 1);
}

TEST_F(TweenTest, LoopsRestartOrGoBackAndForth) {
  Transform* restart = NewTransform("restart");
  Transform* yoyo = NewTransform("yoyo");
  int completions = 0;
  Tweens::Move(restart, {10, 0, 0}, 1.f).SetEase(Ease::Linear).SetLoops(2).OnComplete([&] { ++completions; });
  Tweens::Move(yoyo, {10, 0, 0}, 1.f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo).OnComplete([&] {
    ++completions;
  });
  // At 1.25 s both are a quarter into their second loop: restart is at 0 + 2.5, yoyo at 10 - 2.5.
  // OnComplete waits for the last loop, so the count is still 0.
  Frames(5);
  EXPECT_NEAR(restart->Position().x, 2.5f, 1e-4f);
  EXPECT_NEAR(yoyo->Position().x, 7.5f, 1e-4f);
  EXPECT_EQ(completions, 0);
  // At 2 s the yoyo's second leg has brought it back to 0. Each tween completes once, not once per
  // loop, hence 2.
  Frames(3);
  EXPECT_EQ(restart->Position().x, 10.f);
  EXPECT_EQ(yoyo->Position().x, 0.f);
  EXPECT_EQ(completions, 2);
}

TEST_F(TweenTest, EndlessLoopsKeepRunning) {
  Transform* t = NewTransform();
  TweenHandle h = Tweens::Scale(t, 2.f, 0.5f).SetLoops(-1, LoopType::Yoyo);
  // Thirty seconds is 60 legs of 0.5 s; the bounds below hold wherever in a leg the clock stops.
  host.Advance(30.f);
  EXPECT_TRUE(h.IsPlaying());
  EXPECT_GE(t->LocalScale().x, 1.f);
  EXPECT_LE(t->LocalScale().x, 2.f);
}

TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheStart) {
  Transform* t = NewTransform("box", {3, 1, 0});
  // The end is start plus offset: (3, 1, 0) + (-1, 2, 0) = (2, 3, 0).
  Tweens::Move(t, {-1, 2, 0}, 0.5f).SetRelative();
  Frames(2);
  EXPECT_EQ(t->Position(), Vector3(2, 3, 0));
}

TEST_F(TweenTest, ZeroDurationCompletesOnTheNextAdvanceEvenWhilePaused) {
  Transform* t = NewTransform();
  int completions = 0;
  Tweens::Move(t, {1, 2, 3}, 0.f).OnComplete([&] { ++completions; });
  // A zero duration needs no time to pass, so even a scaled tween finishes in a frame whose scaled
  // step is 0.
  Time::SetTimeScale(0.f);
  Frames(1);
  EXPECT_EQ(t->Position(), Vector3(1, 2, 3));
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, NonFiniteValuesNeverReachTheTargetAndWarnOnce) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  Transform* a = NewTransform("a", {1, 1, 0});
  Transform* b = NewTransform("b", {2, 2, 0});
  int completions = 0;
  // Only x is NaN, yet y must stay at 1 instead of heading for 0: the value is rejected as a
  // whole.
  Tweens::Move(a, {nan, 0, 0}, 1.f).OnComplete([&] { ++completions; });
  Tweens::Scale(b, std::numeric_limits<float>::infinity(), 1.f).OnComplete([&] { ++completions; });
  Frames(1);
  EXPECT_EQ(a->Position(), Vector3(1, 1, 0));
  EXPECT_EQ(b->LocalScale(), Vector3(1, 1, 1));
  // Both complete on the first frame of their one second, so a caller waiting for OnComplete is
  // not left hanging, and the two share one warning.
  EXPECT_EQ(completions, 2);
  EXPECT_EQ(host.CountLog("not a number"), 1);

  // A broken start snaps to a sound end.
  float value = nan;
  // The null target means no owner, unlike the null transform of a Move: the getter and setter are
  // enough to run it.
  Tweens::To(
      nullptr, [&] { return value; }, [&](float v) { value = v; }, 5.f, 1.f);
  Frames(1);
  EXPECT_EQ(value, 5.f);
}

TEST_F(TweenTest, TweensOnInactiveObjectsKeepRunning) {
  Transform* t = NewTransform();
  t->gameObject()->SetActive(false);
  Tweens::LocalMove(t, {4, 0, 0}, 0.5f);
  Frames(2);
  EXPECT_EQ(t->LocalPosition(), Vector3(4, 0, 0));
}

TEST_F(TweenTest, GenericTweensDriveComponentValues) {
  auto* gauge = GameObject::Create("gauge")->AddComponent<Gauge>();
  Tweens::TweenFloat(
      gauge, [gauge] { return gauge->level; }, [gauge](float v) { gauge->level = v; }, 1.f, 1.f)
      .SetEase(Ease::Linear);
  Tweens::To(
      gauge, [gauge] { return gauge->tint; }, [gauge](Color c) { gauge->tint = c; }, Color::Clear(), 1.f)
      .SetEase(Ease::Linear);
  Frames(1);
  EXPECT_FLOAT_EQ(gauge->level, 0.25f);
  // White to clear takes alpha from 1 to 0, so a quarter of the way is 0.75.
  EXPECT_FLOAT_EQ(gauge->tint.a, 0.75f);
  Frames(3);
  EXPECT_EQ(gauge->level, 1.f);
  EXPECT_EQ(gauge->tint, Color::Clear());
}

TEST_F(TweenTest, RotationTakesTheShortWayUnlessToldOtherwise) {
  struct Case {
    RotateMode mode;
    float zAtHalf;
  };
  // From 350 to 10, Fast turns +20 and passes 360 (that is, 0) at half time; FastBeyond360 takes
  // the plain difference of -340 and passes 350 - 170 = 180.
  for (Case c : {Case{RotateMode::Fast, 0.f}, Case{RotateMode::FastBeyond360, 180.f}}) {
    Transform* t = NewTransform("turner");
    t->SetLocalEulerAngles({0, 0, 350});
    Tweens::LocalRotateZ(t, 10.f, 1.f, c.mode).SetEase(Ease::Linear);
    Frames(2);
    const float z = t->LocalEulerAngles().z;
    // Adding 360 before fmod brings a slightly different but equal angle, such as -180 for 180,
    // into one range.
    EXPECT_NEAR(std::fmod(z + 360.f, 360.f), c.zAtHalf, 0.01f) << "mode " << static_cast<int>(c.mode);
    Frames(2);
    EXPECT_NEAR(t->LocalEulerAngles().z, 10.f, 1e-3f);
  }
}

TEST_F(TweenTest, TweensStartedFromACallbackWaitForTheNextFrame) {
  Transform* t = NewTransform();
  int secondDone = 0;
  // The inner call has no delay, yet it must not run in the frame that creates it.
  Tweens::DelayedCall(t, 0.25f, [&] { Tweens::DelayedCall(t, 0.f, [&] { ++secondDone; }); });
  Frames(1);
  EXPECT_EQ(secondDone, 0);
  Frames(1);
  EXPECT_EQ(secondDone, 1);
}

TEST_F(TweenTest, PausedTweensHoldUntilPlayed) {
  Transform* t = NewTransform();
  TweenHandle h = Tweens::Move(t, {4, 0, 0}, 1.f).SetEase(Ease::Linear).Pause();
  Frames(2);
  EXPECT_FALSE(h.IsPlaying());
  EXPECT_TRUE(h.IsActive());
  EXPECT_EQ(t->Position(), Vector3(0, 0, 0));
  h.Play();
  // Paused time is not counted: two frames of play give half the distance although four have
  // passed.
  Frames(2);
  ExpectNear(t->Position(), {2, 0, 0});
}

TEST_F(TweenTest, AMissingTransformGivesADeadHandleAndAWarning) {
  // Setters chained onto a dead handle must be harmless, and its OnComplete must not be raised;
  // the eight frames below run well past the one-second duration.
  TweenHandle missing = Tweens::Move(nullptr, {1, 0, 0}, 1.f).SetEase(Ease::Linear).OnComplete([] { FAIL(); });
  EXPECT_FALSE(missing.IsActive());
  EXPECT_TRUE(host.HasLog("missing transform"));
  Frames(8);
}

}  // namespace
