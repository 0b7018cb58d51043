/*
 * Forwards chained timeline calls to a sequence that it does not own. Each call goes through Edit,
 * which locks the weak pointer, applies the change and returns the same handle, so a chain on an
 * empty or expired handle does nothing.
 */
#pragma once
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenHandle.h"

#include <memory>

namespace engine {

// Handle to a sequence: the timeline calls plus every tween option. Passes as a TweenHandle, so
// sequences nest.
class SequenceHandle final : public BasicTweenHandle<SequenceHandle> {
 public:
  SequenceHandle() = default;
  explicit SequenceHandle(std::weak_ptr<Sequence> sequence) : BasicTweenHandle(std::move(sequence)) {}

  // The lock is taken inside the edit, so the sequence receives shared ownership of the child; a
  // null result is turned away by Sequence::Adopt.
  SequenceHandle& Append(const TweenHandle& tween) {
    return Edit([&](Sequence& s) { s.Append(tween.Lock()); });
  }
  SequenceHandle& Join(const TweenHandle& tween) {
    return Edit([&](Sequence& s) { s.Join(tween.Lock()); });
  }
  SequenceHandle& Insert(float at, const TweenHandle& tween) {
    return Edit([&](Sequence& s) { s.Insert(at, tween.Lock()); });
  }
  SequenceHandle& AppendInterval(float seconds) {
    return Edit([&](Sequence& s) { s.AppendInterval(seconds); });
  }
  SequenceHandle& PrependInterval(float seconds) {
    return Edit([&](Sequence& s) { s.PrependInterval(seconds); });
  }
  SequenceHandle& AppendCallback(Tween::Callback fn) {
    return Edit([&](Sequence& s) { s.AppendCallback(std::move(fn)); });
  }
  SequenceHandle& InsertCallback(float at, Tween::Callback fn) {
    return Edit([&](Sequence& s) { s.InsertCallback(at, std::move(fn)); });
  }

  TweenHandle AsTween() const { return TweenHandle(tween_); }
  operator TweenHandle() const { return AsTween(); }  // NOLINT: a sequence is a tween

 private:
  // The local shared pointer keeps the sequence alive while fn runs. The cast relies on the
  // constructor above accepting only a Sequence.
  template <typename Fn>
  SequenceHandle& Edit(Fn&& fn) {
    if (auto t = tween_.lock()) fn(static_cast<Sequence&>(*t));
    return *this;
  }
};

}  // namespace engine
