/*
 * Plays child tweens and callbacks from one sorted timeline. The editing calls pass through
 * CanEdit, tweens also through Adopt, and Place inserts the item and stretches the duration. Once
 * running, Evaluate turns progress into a time, fires the callbacks that time has just passed and
 * moves each child to its own local time.
 */
#include "engine/tween/Sequence.h"

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float SaneAt(float at) { return std::isfinite(at) && at > 0.f ? at : 0.f; }

}  // namespace

Sequence::Sequence(Ref<Object> target) : Tween(target, 0.f) { SetEase(Ease::Linear); }

// Children are shared and may outlive the sequence, so their back pointers must not be left
// dangling.
Sequence::~Sequence() {
  for (auto& item : items_)
    if (item.tween) item.tween->parent_ = nullptr;
}

bool Sequence::CanEdit() const {
  if (!IsStarted() && !Ended()) return true;
  Log::Warning("A sequence cannot change once it has started");
  return false;
}

// Must run before Place, which reads FullDuration: endless loops and speed-based timing are
// removed here so that the length is in finite seconds. A null tween or the sequence itself is
// refused without a warning.
bool Sequence::Adopt(const std::shared_ptr<Tween>& tween) {
  if (!tween || tween.get() == this) return false;
  if (tween->IsNested() || tween->IsStarted() || tween->Ended()) {
    Log::Warning("Only a fresh tween can be added to a sequence");
    return false;
  }
  if (tween->Loops() < 0) {
    Log::Warning("A tween in a sequence cannot loop for ever; it plays once");
    tween->SetLoops(1, tween->GetLoopType());
  }
  if (tween->IsSpeedBased()) {
    Log::Warning("A tween in a sequence cannot be speed-based; its speed is taken as seconds");
    tween->SetSpeedBased(false);
  }
  tween->nested_ = true;
  tween->parent_ = this;
  if (!HasTarget() && tween->HasTarget()) {
    target_ = tween->Target();
    bound_ = true;
  }
  return true;
}

// upper_bound puts an item after those with the same start. Inserting 1 second at 0.5 into a 2
// second sequence leaves the duration at 2, but a following Join starts at 0.5.
void Sequence::Place(Item item) {
  auto at = std::upper_bound(items_.begin(), items_.end(), item.start,
                             [](float start, const Item& other) { return start < other.start; });
  const float end = item.start + (item.tween ? item.tween->FullDuration() : 0.f);
  lastStart_ = item.start;
  items_.insert(at, std::move(item));
  SetDurationValue(std::max(Duration(), end));
}

void Sequence::Append(std::shared_ptr<Tween> tween) {
  if (!CanEdit() || !Adopt(tween)) return;
  Place({Duration(), std::move(tween), {}});
}

void Sequence::Join(std::shared_ptr<Tween> tween) {
  if (!CanEdit() || !Adopt(tween)) return;
  Place({lastStart_, std::move(tween), {}});
}

void Sequence::Insert(float at, std::shared_ptr<Tween> tween) {
  if (!CanEdit() || !Adopt(tween)) return;
  Place({SaneAt(at), std::move(tween), {}});
}

void Sequence::AppendInterval(float seconds) {
  if (!CanEdit()) return;
  lastStart_ = Duration();
  SetDurationValue(Duration() + SaneAt(seconds));
}

// Every start moves by the same amount, so the items stay sorted.
void Sequence::PrependInterval(float seconds) {
  if (!CanEdit()) return;
  const float shift = SaneAt(seconds);
  for (auto& item : items_) item.start += shift;
  lastStart_ += shift;
  SetDurationValue(Duration() + shift);
}

void Sequence::AppendCallback(Callback fn) {
  if (!CanEdit()) return;
  Place({Duration(), nullptr, std::move(fn)});
}

void Sequence::InsertCallback(float at, Callback fn) {
  if (!CanEdit()) return;
  Place({SaneAt(at), nullptr, std::move(fn)});
}

void Sequence::Evaluate(float eased, float /*linear*/) {
  const float now = Mathf::Clamp01(eased) * Duration();
  const float before = previous_;
  // Stored before any callback runs. The window is open at the old time and closed at the new one,
  // so a callback at 1 fires when time goes from 0.9 to 1 and not again from 1 to 1.1. The initial
  // -1 lets a callback at 0 fire.
  previous_ = now;
  // Callbacks may kill this sequence or its children: re-check after each item. (Completed is fine:
  // the final pass runs after the sequence is marked complete.)
  for (std::size_t i = 0; i < items_.size() && !killed_; ++i) {
    Item& item = items_[i];
    if (!item.tween) {
      if (before < item.start && item.start <= now) Invoke(item.callback);
      continue;
    }
    AdvanceChild(*item.tween, item.start, now);
  }
}

void Sequence::AdvanceChild(Tween& child, float start, float now) {
  if (child.killed_) return;
  if (!child.TargetAlive()) {
    child.killed_ = true;
    return;
  }
  // A child whose time has not come stays unstarted. One that has started is still moved when time
  // runs back before its start, and the clamp puts it at 0; a long frame likewise lands it on its
  // full duration.
  if (now < start && !child.IsStarted()) return;
  child.Goto(std::clamp(now - start, 0.f, child.FullDuration()));
}

// For a 3 second sequence a backward pass starts from 4, above every item's start, so no callback
// falls in the window; -1 rearms them all.
void Sequence::OnLoopWrap(bool forward) {
  // Callbacks fire on forward passes only; children replay from their captured start values.
  previous_ = forward ? -1.f : Duration() + 1.f;
  for (auto& item : items_)
    if (item.tween && !item.tween->killed_) item.tween->ResetForLoop();
}

}  // namespace engine
