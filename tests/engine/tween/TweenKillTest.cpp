/*
 * Checks how tweens end early: killed or completed by target, by handle, by id or all at once, or
 * lost with a destroyed owner. Tracked tweens count their updates and record their completion, so
 * the tests can tell a silent kill from a completing one and notice a callback that runs twice.
 * Several tests step on for some frames after the kill, since a tween that was still alive would
 * show itself only then.
 */
#include "tests/engine/tween/TweenFixture.h"

#include "engine/core/Component.h"
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <map>

using namespace engine;
using tweentest::ExpectNear;

namespace {

class TweenKillTest : public tweentest::TweenFixture {
 protected:
  // A linear move that records its callbacks under `name`.
  TweenHandle Tracked(Transform* t, const std::string& name, Vector3 end, float duration) {
    // The lambdas copy name because they run after this call has returned.
    return Tweens::Move(t, end, duration)
        .SetEase(Ease::Linear)
        .OnUpdate([this, name] { updates[name]++; })
        .OnComplete([this, name] { events.push_back(name + " done"); });
  }
  std::map<std::string, int> updates;
};

TEST_F(TweenKillTest, KillWithoutCompletingStopsWhereItIsAndRunsNoCallback) {
  Transform* a = NewTransform("a");
  Transform* b = NewTransform("b");
  TweenHandle first = Tracked(a, "a1", {4, 0, 0}, 1.f);
  TweenHandle second = Tweens::Scale(a, 3.f, 1.f).OnComplete([this] { events.push_back("a2 done"); });
  Tracked(b, "b", {4, 0, 0}, 1.f);
  Frames(2);

  // The count covers the move and the scale on a; the tween on b goes on and finishes.
  EXPECT_EQ(Tweens::Kill(a), 2);
  const int updatesAtKill = updates["a1"];
  Frames(4);
  // 0.5 s at 4 units per second left a at x = 2, and four more frames must not move it.
  ExpectNear(a->Position(), {2, 0, 0});
  EXPECT_EQ(updates["a1"], updatesAtKill);
  EXPECT_FALSE(first.IsActive());
  EXPECT_FALSE(second.IsActive());
  EXPECT_EQ(events, (std::vector<std::string>{"b done"}));
  EXPECT_EQ(Tweens::Kill(a), 0);
}

TEST_F(TweenKillTest, KillWithCompleteJumpsToTheEndAndRunsOnCompleteOnce) {
  Transform* a = NewTransform("a");
  TweenHandle h = Tracked(a, "a", {4, 0, 0}, 1.f);
  Tweens::DelayedCall(a, 5.f, [this] { events.push_back("call"); });
  Frames(1);
  // The delayed call counts as a tween of a, so it is completed too and runs at 0.25 s instead of
  // 5 s.
  EXPECT_EQ(Tweens::Kill(a, true), 2);
  EXPECT_EQ(a->Position(), Vector3(4, 0, 0));
  EXPECT_EQ(events, (std::vector<std::string>{"a done", "call"}));
  // The tween behind h has already ended, so neither of these calls may run its OnComplete again.
  h.Complete();
  h.Kill(true);
  Frames(8);
  EXPECT_EQ(events.size(), 2u);
}

TEST_F(TweenKillTest, HandleKillAndCompleteAffectOnlyTheirTween) {
  Transform* a = NewTransform("a");
  TweenHandle killed = Tracked(a, "killed", {4, 0, 0}, 1.f);
  TweenHandle completed = Tweens::Scale(a, 2.f, 1.f).OnComplete([this] { events.push_back("scale done"); });
  Frames(1);
  killed.Kill();
  completed.Complete();
  EXPECT_EQ(a->LocalScale(), Vector3(2, 2, 2));
  EXPECT_FALSE(killed.IsActive());
  EXPECT_FALSE(completed.IsActive());
  Frames(4);
  EXPECT_EQ(events, (std::vector<std::string>{"scale done"}));
}

TEST_F(TweenKillTest, CompletionCallbacksMayKillStartAndCompleteOthers) {
  Transform* a = NewTransform("a");
  Transform* b = NewTransform("b");
  Transform* c = NewTransform("c");
  Transform* d = NewTransform("d");
  // Declared first and captured by reference, because the handle is assigned only after the lambda
  // has been built. A copy taken at that point would not refer to the tween.
  TweenHandle self;
  // All four end in the same frame; the first one's completion handles the others and itself.
  self = Tweens::Move(a, {1, 0, 0}, 0.5f).OnComplete([&] {
    events.push_back("a done");
    self.Kill();
    Tweens::Kill(b);
    Tweens::Kill(c, true);
    Tweens::Move(a, {9, 0, 0}, 0.5f).SetEase(Ease::Linear).OnComplete([&] { events.push_back("a again done"); });
  });
  Tracked(b, "b", {1, 0, 0}, 0.5f);
  Tracked(c, "c", {1, 0, 0}, 0.5f);
  Tracked(d, "d", {1, 0, 0}, 0.5f);

  Frames(2);
  // b is killed before its turn and records nothing. c completes inside the callback of a and must
  // not complete again on its own turn, while d ends normally.
  EXPECT_EQ(events, (std::vector<std::string>{"a done", "c done", "d done"}));
  EXPECT_EQ(a->Position(), Vector3(1, 0, 0));  // the new tween waits for the next frame
  Frames(2);
  EXPECT_EQ(a->Position(), Vector3(9, 0, 0));
  EXPECT_EQ(events.back(), "a again done");
  // Three events from the shared frame plus the one from the tween started inside the callback.
  EXPECT_EQ(events.size(), 4u);
}

TEST_F(TweenKillTest, ATweenWhoseTargetIsDestroyedDiesSilently) {
  Transform* a = NewTransform("a");
  auto* owner = a->gameObject()->AddComponent<Component>();
  TweenHandle move = Tracked(a, "a", {4, 0, 0}, 1.f);
  // Due at 0.75 s, in the third frame, while the owner is already gone at the end of the second.
  TweenHandle call = Tweens::DelayedCall(owner, 0.75f, [this] { events.push_back("call"); });
  TweenHandle value = Tweens::To(
      owner, [] { return 0.f; }, [this](float) { events.push_back("set"); }, 1.f, 1.f);
  Frames(1);
  // Taken after one frame, so writes made by the value tween from here on can be counted.
  const auto setsBefore = events.size();
  Object::Destroy(a->gameObject());
  EXPECT_TRUE(move.IsActive());  // destruction happens at the end of the frame
  Frames(1);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(call.IsActive());
  EXPECT_FALSE(value.IsActive());
  Frames(8);
  EXPECT_EQ(events.size(), setsBefore + 1);  // the value tween's write during the destroying frame
  EXPECT_EQ(std::count(events.begin(), events.end(), "call"), 0);
  EXPECT_EQ(std::count(events.begin(), events.end(), "a done"), 0);
}

TEST_F(TweenKillTest, DelayedCallDiesWithAComponentOwnerButNotWithItsSibling) {
  GameObject* go = GameObject::Create("owner");
  auto* kept = go->AddComponent<Component>();
  auto* dropped = go->AddComponent<Component>();
  Tweens::DelayedCall(kept, 0.5f, [this] { events.push_back("kept"); });
  Tweens::DelayedCall(dropped, 0.5f, [this] { events.push_back("dropped"); });
  // Takes effect at the end of the first frame, one frame before both calls fall due at 0.5 s.
  Object::Destroy(dropped);
  Frames(4);
  EXPECT_EQ(events, (std::vector<std::string>{"kept"}));
}

TEST_F(TweenKillTest, KillByIdAndKillAll) {
  Transform* a = NewTransform("a");
  Transform* b = NewTransform("b");
  Tracked(a, "a", {4, 0, 0}, 1.f).SetId("hud");
  Tracked(b, "b", {4, 0, 0}, 1.f).SetId("hud");
  TweenHandle other = Tracked(b, "other", {4, 0, 0}, 1.f);
  // The two tagged tweens sit on different targets, so the id reaches across them. The untagged
  // one on b survives, which is why b still counts as tweening and a does not.
  EXPECT_EQ(Tweens::KillById("hud"), 2);
  EXPECT_TRUE(other.IsActive());
  EXPECT_TRUE(Tweens::IsTweening(b));
  EXPECT_FALSE(Tweens::IsTweening(a));
  Tweens::KillAll();
  EXPECT_FALSE(Tweens::IsTweening(b));
  // Two seconds is twice the duration of these tweens, long enough for a survivor to record its
  // completion.
  Frames(8);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(TweenManager::Current()->ActiveCount(), 0);
}

}  // namespace
