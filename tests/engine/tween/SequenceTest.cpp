/*
 * Checks when the parts of a sequence run and in what order. Tests wrap child tweens in Marked,
 * which records start and completion with the current time in the fixture's event list, then step
 * frames and compare the whole list, so a missing, repeated or misplaced event fails. Other tests
 * cover how a sequence shares the fate of its target, how it loops and nests, and which changes it
 * refuses.
 */
#include "tests/engine/tween/TweenFixture.h"

#include "engine/core/Time.h"

#include <fmt/format.h>

using namespace engine;
using tweentest::ExpectNear;

namespace {

class SequenceTest : public tweentest::TweenFixture {
 protected:
  // Records "<name> <event> @<scaled time>".
  Tween::Callback Mark(std::string what) {
    // The time is read when the callback fires, so the text names the frame that ran it and not
    // the position planned in the sequence.
    return [this, what] { events.push_back(fmt::format("{} @{}", what, Time::GetTime())); };
  }
  TweenHandle Marked(TweenHandle h, const std::string& name) {
    return h.SetEase(Ease::Linear).OnStart(Mark(name + " start")).OnComplete(Mark(name + " done"));
  }
};

TEST_F(SequenceTest, AppendInsertIntervalsAndCallbacksKeepTheirTimes) {
  Transform* t = NewTransform();
  SequenceHandle seq = Tweens::MakeSequence();
  // Before the prepend the move spans 0 to 1, the scale 0.25 to 0.75, and the callback sits at
  // 1.5. PrependInterval shifts them all by 0.5, which gives the times expected below.
  seq.Append(Marked(Tweens::MoveX(t, 10.f, 1.f), "move"))
      .AppendInterval(0.5f)
      .AppendCallback(Mark("callback"))
      .Insert(0.25f, Marked(Tweens::Scale(t, 2.f, 0.5f), "scale"))
      .PrependInterval(0.5f)
      .OnComplete(Mark("sequence done"));

  Frames(4);
  // At 1 s the move has run for 0.5 s of its 1 s, hence half of 10.
  ExpectNear(t->Position(), {5, 0, 0});
  Frames(4);
  EXPECT_EQ(events, (std::vector<std::string>{"move start @0.5", "scale start @0.75", "scale done @1.25",
                                              "move done @1.5", "callback @2", "sequence done @2"}));
  EXPECT_EQ(t->Position(), Vector3(10, 0, 0));
  EXPECT_EQ(t->LocalScale(), Vector3(2, 2, 2));
  EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, JoinStartsWithTheLastAddedAndAppendWaitsForTheLongest) {
  Transform* t = NewTransform();
  Tweens::MakeSequence()
      .Append(Marked(Tweens::MoveX(t, 1.f, 1.f), "long"))
      .Join(Marked(Tweens::Scale(t, 2.f, 0.5f), "short"))
      .Append(Marked(Tweens::MoveY(t, 1.f, 0.5f), "next"));
  Frames(6);
  // Tweens at position 0 report 0.25 because nothing runs until the first frame has advanced. The
  // next tween starts in the same frame that ends the long one.
  EXPECT_EQ(events, (std::vector<std::string>{"long start @0.25", "short start @0.25", "short done @0.5",
                                              "long done @1", "next start @1", "next done @1.5"}));
}

TEST_F(SequenceTest, OneLongFrameRunsEverythingOnceInStartOrder) {
  Transform* t = NewTransform();
  Tweens::MakeSequence()
      .Append(Marked(Tweens::MoveX(t, 4.f, 1.f), "first"))
      .Append(Marked(Tweens::MoveX(t, 8.f, 1.f), "second"))
      .InsertCallback(0.5f, Mark("half"))
      .OnComplete(Mark("sequence done"));
  host.Step(1, 10.f);
  // Items run in order of their start, each to its end: first from 0, half at 0.5, second from 1.
  // So half follows "first done" although first ends later on the timeline. The single frame
  // stamps them all with 10.
  EXPECT_EQ(events, (std::vector<std::string>{"first start @10", "first done @10", "half @10", "second start @10",
                                              "second done @10", "sequence done @10"}));
  EXPECT_EQ(t->Position().x, 8.f);
}

TEST_F(SequenceTest, CallbackAtTimeZeroRunsOnTheFirstAdvance) {
  int calls = 0;
  Tweens::MakeSequence().AppendCallback([&] { ++calls; });
  EXPECT_EQ(calls, 0);
  Frames(1);
  EXPECT_EQ(calls, 1);
  Frames(2);
  EXPECT_EQ(calls, 1);
}

TEST_F(SequenceTest, TakesItsFirstTweensTargetAndDiesWithIt) {
  Transform* t = NewTransform();
  SequenceHandle seq = Tweens::MakeSequence();
  seq.Append(Tweens::MoveX(t, 1.f, 1.f)).AppendCallback(Mark("callback")).OnComplete(Mark("sequence done"));
  EXPECT_TRUE(Tweens::IsTweening(t));
  Frames(1);
  // At 0.25 s the callback due at 1 s is still pending, so neither it nor the completion may run
  // afterwards.
  Object::Destroy(t->gameObject());
  Frames(8);
  EXPECT_FALSE(seq.IsActive());
  EXPECT_TRUE(events.empty());
}

TEST_F(SequenceTest, KillingTheTargetKillsTheSequenceAndItsNestedTweens) {
  Transform* t = NewTransform();
  TweenHandle nested = Tweens::MoveX(t, 4.f, 1.f).SetEase(Ease::Linear);
  SequenceHandle seq = Tweens::MakeSequence().Append(nested).AppendCallback(Mark("callback"));
  Frames(2);
  EXPECT_TRUE(nested.IsActive());
  // The nested tween is not counted apart from its sequence, so the result is 1 and not 2.
  EXPECT_EQ(Tweens::Kill(t), 1);
  EXPECT_FALSE(seq.IsActive());
  EXPECT_FALSE(nested.IsActive());
  Frames(4);
  ExpectNear(t->Position(), {2, 0, 0});
  EXPECT_TRUE(events.empty());
}

TEST_F(SequenceTest, CompletingASequenceFinishesEveryChildAndCallback) {
  Transform* t = NewTransform();
  SequenceHandle seq = Tweens::MakeSequence()
                           .Append(Marked(Tweens::MoveX(t, 4.f, 1.f), "move"))
                           .AppendCallback(Mark("callback"))
                           .Append(Marked(Tweens::Scale(t, 3.f, 1.f), "scale"));
  Frames(1);
  // No time passes during Complete, so the remaining events also carry 0.25. The scale has not
  // started yet and still gets both its start and done callbacks.
  seq.Complete();
  EXPECT_EQ(t->Position().x, 4.f);
  EXPECT_EQ(t->LocalScale(), Vector3(3, 3, 3));
  EXPECT_EQ(events, (std::vector<std::string>{"move start @0.25", "move done @0.25", "callback @0.25",
                                              "scale start @0.25", "scale done @0.25"}));
}

TEST_F(SequenceTest, LoopingSequenceReplaysItsCallbacks) {
  Transform* t = NewTransform();
  int calls = 0;
  int done = 0;
  Tweens::MakeSequence()
      .Append(Tweens::MoveX(t, 1.f, 0.5f))
      .AppendCallback([&] { ++calls; })
      .SetLoops(3)
      .OnComplete([&] { ++done; });
  // One loop takes 0.5 s, or two frames. After 0.75 s one loop end has passed, after 1.5 s three,
  // and only the last one triggers OnComplete.
  Frames(3);
  EXPECT_EQ(calls, 1);
  Frames(3);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(done, 1);
}

TEST_F(SequenceTest, RefusesTweensThatCannotJoin) {
  Transform* t = NewTransform();
  TweenHandle running = Tweens::MoveX(t, 1.f, 1.f);
  Frames(1);
  // The 1 s interval keeps the sequence alive after the refusal, so the later append meets one
  // that is already running.
  SequenceHandle seq = Tweens::MakeSequence().AppendInterval(1.f).Append(running);
  EXPECT_TRUE(host.HasLog("Only a fresh tween"));
  EXPECT_TRUE(running.IsActive());
  Frames(1);
  seq.AppendCallback([] { FAIL(); });
  EXPECT_TRUE(host.HasLog("cannot change once it has started"));
}

TEST_F(SequenceTest, SequencesNest) {
  // Placed at 0.25 in the outer sequence, this callback falls at 0.25 + 0.5 = 0.75. The outer one
  // is appended where the inner sequence ends, so it shares that time but runs second.
  SequenceHandle inner = Tweens::MakeSequence().AppendInterval(0.5f).AppendCallback(Mark("inner"));
  Tweens::MakeSequence().AppendInterval(0.25f).Append(inner).AppendCallback(Mark("outer"));
  Frames(4);
  EXPECT_EQ(events, (std::vector<std::string>{"inner @0.75", "outer @0.75"}));
}

}  // namespace
