/*
 * Runs one tween from its delay through its loops to its end. Step adds a frame's time and hands
 * the total to Goto, which starts the tween once the delay has passed, evaluates the current loop,
 * or calls Finish when the loops are used up. The started, completed and killed flags steer every
 * path, and an ended tween ignores further steps.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

#include <cmath>
#include <exception>
#include <limits>

namespace engine {
namespace {

float SaneSeconds(float seconds) { return std::isfinite(seconds) && seconds > 0.f ? seconds : 0.f; }

}  // namespace

Tween::Tween(Ref<Object> target, float duration) : duration_(SaneSeconds(duration)) { SetTarget(target); }

Tween::~Tween() = default;

void Tween::SetDelay(float seconds) { delay_ = SaneSeconds(seconds); }

void Tween::SetLoops(int loops, LoopType type) {
  loops_ = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
  loopType_ = type;
}

void Tween::SetTarget(Ref<Object> target) {
  target_ = target.Id();
  // The id stays set after the object dies, so TargetAlive can tell a destroyed target from none
  // at all.
  bound_ = static_cast<bool>(target_);
}

void Tween::Kill(bool complete) {
  if (Ended()) return;
  if (complete) Complete();
  killed_ = true;
}

void Tween::Complete() {
  if (Ended()) return;
  if (!TargetAlive()) {
    killed_ = true;
    return;
  }
  if (!started_ && !StartNow()) return;
  Finish();
}

bool Tween::IsActive() const {
  if (Ended() || !TargetAlive()) return false;
  if (nested_) return parent_ != nullptr && parent_->IsActive();
  return true;
}

float Tween::FullDuration() const {
  if (loops_ < 0 && duration_ > 0.f) return std::numeric_limits<float>::infinity();
  return delay_ + duration_ * static_cast<float>(loops_ < 0 ? 1 : loops_);
}

void Tween::Invoke(const Callback& fn) {
  if (!fn) return;
  try {
    fn();
  } catch (const std::exception& e) {
    Log::Errorf("Tween callback failed: {}", e.what());
  }
}

bool Tween::TargetAlive() const { return !bound_ || Object::Resolve(target_) != nullptr; }

void Tween::Step(float delta) {
  if (Ended()) return;
  // Checked before the pause, so a paused tween also ends when its target dies.
  if (!TargetAlive()) {
    killed_ = true;
    return;
  }
  if (paused_) return;
  elapsed_ += delta;
  Goto(elapsed_);
}

void Tween::Goto(double position) {
  if (completed_ || (position < delay_ && !started_)) return;
  if (!started_ && !StartNow()) return;
  if (snapped_) {
    Finish();
    return;
  }
  const double local = position > delay_ ? position - delay_ : 0.0;
  // Endless loops of nothing would spin: they count as one.
  const bool endless = loops_ < 0 && duration_ > 0.f;
  // A zero duration always ends here, as local is never below 0, so the divisions below are never
  // by zero.
  if (!endless && local >= static_cast<double>(duration_) * (loops_ < 0 ? 1 : loops_)) {
    Finish();
    return;
  }
  // With a delay of 1, a duration of 2 and three loops, position 3.5 gives local 2.5, loop 1 and t
  // 0.25; a yoyo evaluates that as 0.75.
  const auto loop = static_cast<std::int64_t>(local / duration_);
  const auto t = static_cast<float>((local - static_cast<double>(loop) * duration_) / duration_);
  if (loop != loopIndex_) {
    EvaluateLoop(1.f, loopIndex_);
    loopIndex_ = loop;
    OnLoopWrap(loopType_ == LoopType::Restart || loop % 2 == 0);
  }
  EvaluateLoop(t, loop);
  Invoke(onUpdate_);
}

bool Tween::StartNow() {
  started_ = true;
  if (!Begin()) {
    killed_ = true;
    return false;
  }
  endFinite_ = EndIsFinite();
  if (!endFinite_ || !StartIsFinite()) {
    snapped_ = true;
    if (TweenManager* manager = TweenManager::Current()) manager->WarnNonFinite();
  }
  if (speedBased_ && !nested_) {
    const float speed = duration_;
    const float distance = Distance();
    // A speed of 5 over a distance of 20 gives 4 seconds; an unusable speed or distance gives 0.
    duration_ = speed > 0.f && std::isfinite(distance) ? SaneSeconds(distance / speed) : 0.f;
  }
  Invoke(onStart_);
  // onStart_ may have killed or completed the tween, and the caller must then stop.
  return !Ended();
}

void Tween::Finish() {
  if (completed_) return;
  // Set before the callbacks run, so a Kill or Complete made from one of them returns early.
  completed_ = true;
  if (snapped_) {
    if (endFinite_) Evaluate(1.f, 1.f);
  } else {
    const std::int64_t last = loops_ < 0 ? loopIndex_ : loops_ - 1;
    if (last != loopIndex_) {
      EvaluateLoop(1.f, loopIndex_);
      loopIndex_ = last;
      OnLoopWrap(loopType_ == LoopType::Restart || last % 2 == 0);
    }
    EvaluateLoop(1.f, last);
  }
  Invoke(onUpdate_);
  // A copy: the callback may replace or drop the tween's own callbacks.
  const Callback done = onComplete_;
  Invoke(done);
}

void Tween::EvaluateLoop(float t, std::int64_t loop) {
  if (loopType_ == LoopType::Yoyo && loop % 2 == 1) t = 1.f - t;
  Evaluate(EvaluateEase(ease_, t), t);
}

// started_ stays set, so a replay does not call Begin or onStart_ again.
void Tween::ResetForLoop() {
  completed_ = false;
  loopIndex_ = 0;
}

}  // namespace engine
