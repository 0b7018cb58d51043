/*
 * Wraps a weak pointer to a tween in a chainable interface. Each option passes a small lambda to
 * Apply, which locks the pointer, runs the lambda if the tween still exists and returns the handle
 * as Self, so a derived handle keeps its own type along the chain. Kill, Complete and the queries
 * lock the pointer in the same way.
 */
#pragma once
#include "engine/tween/Tween.h"

#include <memory>
#include <string>

namespace engine {

// Weak handle to a tween with chainable options. It reads dead (IsActive false, options ignored)
// once the tween has completed or been killed; holding one never keeps a tween alive.
template <typename Self>
class BasicTweenHandle {
 public:
  Self& SetEase(Ease ease) {
    return Apply([&](Tween& t) { t.SetEase(ease); });
  }
  Self& SetDelay(float seconds) {
    return Apply([&](Tween& t) { t.SetDelay(seconds); });
  }
  Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
    return Apply([&](Tween& t) { t.SetLoops(loops, type); });
  }
  Self& SetSpeedBased(bool on = true) {
    return Apply([&](Tween& t) { t.SetSpeedBased(on); });
  }
  Self& SetUpdate(bool ignoreTimeScale) {
    return Apply([&](Tween& t) { t.SetUpdate(ignoreTimeScale); });
  }
  Self& SetRelative(bool on = true) {
    return Apply([&](Tween& t) { t.SetRelative(on); });
  }
  Self& SetId(std::string id) {
    return Apply([&](Tween& t) { t.SetId(std::move(id)); });
  }
  Self& SetTarget(Ref<Object> target) {
    return Apply([&](Tween& t) { t.SetTarget(target); });
  }
  Self& OnStart(Tween::Callback fn) {
    return Apply([&](Tween& t) { t.SetOnStart(std::move(fn)); });
  }
  Self& OnUpdate(Tween::Callback fn) {
    return Apply([&](Tween& t) { t.SetOnUpdate(std::move(fn)); });
  }
  Self& OnComplete(Tween::Callback fn) {
    return Apply([&](Tween& t) { t.SetOnComplete(std::move(fn)); });
  }
  Self& Pause() {
    return Apply([](Tween& t) { t.Pause(); });
  }
  Self& Play() {
    return Apply([](Tween& t) { t.Play(); });
  }

  void Kill(bool complete = false) const {
    // The locked pointer keeps the tween alive while its completion callback runs.
    if (auto t = tween_.lock()) t->Kill(complete);
  }
  void Complete() const {
    if (auto t = tween_.lock()) t->Complete();
  }
  bool IsActive() const {
    auto t = tween_.lock();
    return t && t->IsActive();
  }
  bool IsPlaying() const {
    auto t = tween_.lock();
    return t && t->IsPlaying();
  }
  explicit operator bool() const { return IsActive(); }

  // The tween while it is owned; valid only within the current call.
  Tween* Get() const { return tween_.lock().get(); }
  // Unlike the handle, the returned pointer does keep the tween alive for as long as it is held.
  std::shared_ptr<Tween> Lock() const { return tween_.lock(); }

 protected:
  BasicTweenHandle() = default;
  explicit BasicTweenHandle(std::weak_ptr<Tween> tween) : tween_(std::move(tween)) {}

  // Runs fn before returning, so the options may capture their arguments by reference. The cast
  // needs Self to derive from this template with itself as the argument.
  template <typename Fn>
  Self& Apply(Fn&& fn) {
    if (auto t = tween_.lock()) fn(*t);
    return static_cast<Self&>(*this);
  }

  std::weak_ptr<Tween> tween_;
};

class TweenHandle final : public BasicTweenHandle<TweenHandle> {
 public:
  // An empty handle: options do nothing and IsActive is false, so callers can chain on the result
  // of a refused tween.
  TweenHandle() = default;
  explicit TweenHandle(std::weak_ptr<Tween> tween) : BasicTweenHandle(std::move(tween)) {}
};

}  // namespace engine
