#pragma once
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

enum class LoopType { Restart, Yoyo };

// One animation over time. The tween manager (or the sequence it was added to) owns it; callers
// hold a TweenHandle. A tween bound to a target dies silently when the target is destroyed.
// Options are read when the tween starts (after its delay), so set them right after creation.
class Tween {
 public:
  using Callback = std::function<void()>;

  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;
  virtual ~Tween();

  void SetEase(Ease ease) { ease_ = ease; }
  void SetDelay(float seconds);
  // -1 (or any negative) loops for ever; 0 counts as 1.
  void SetLoops(int loops, LoopType type = LoopType::Restart);
  // The duration becomes a speed in units per second; the length is measured when the tween starts.
  void SetSpeedBased(bool on) { speedBased_ = on; }
  void SetUpdate(bool ignoreTimeScale) { ignoreTimeScale_ = ignoreTimeScale; }
  // The end value is an offset from the start value.
  void SetRelative(bool on) { relative_ = on; }
  void SetId(std::string id) { id_ = std::move(id); }
  void SetTarget(Ref<Object> target);
  void SetOnStart(Callback fn) { onStart_ = std::move(fn); }
  void SetOnUpdate(Callback fn) { onUpdate_ = std::move(fn); }
  void SetOnComplete(Callback fn) { onComplete_ = std::move(fn); }
  void Pause() { paused_ = true; }
  void Play() { paused_ = false; }

  // Ends the tween. Without `complete` no callback runs; with it, it jumps to the end first.
  void Kill(bool complete = false);
  // Jumps to the end value, runs OnComplete and ends.
  void Complete();

  // Not ended, its target (when bound) alive, and its sequence (when nested) still running.
  bool IsActive() const;
  bool IsPlaying() const { return IsActive() && !paused_; }
  bool IsStarted() const { return started_; }
  bool IsComplete() const { return completed_; }
  bool IsNested() const { return nested_; }

  ObjectId Target() const { return target_; }
  bool HasTarget() const { return bound_; }
  const std::string& Id() const { return id_; }
  Ease GetEase() const { return ease_; }
  // One loop, in seconds (a speed-based tween holds its speed here until it starts).
  float Duration() const { return duration_; }
  float Delay() const { return delay_; }
  int Loops() const { return loops_; }
  LoopType GetLoopType() const { return loopType_; }
  bool IgnoresTimeScale() const { return ignoreTimeScale_; }
  bool IsSpeedBased() const { return speedBased_; }
  bool IsRelative() const { return relative_; }
  // Seconds advanced so far, the delay included (root tweens only).
  float Elapsed() const { return static_cast<float>(elapsed_); }
  // Delay plus every loop; infinite for endless loops.
  float FullDuration() const;

 protected:
  Tween(Ref<Object> target, float duration);

  // Captures the start values; false when what it drives is gone (the tween then dies silently).
  virtual bool Begin() = 0;
  // Applies the eased progress of the current loop (back eases leave [0,1]); `linear` is the raw one.
  virtual void Evaluate(float eased, float linear) = 0;
  // Length travelled, for speed-based tweens.
  virtual float Distance() const { return 0.f; }
  virtual bool StartIsFinite() const { return true; }
  virtual bool EndIsFinite() const { return true; }
  // Between two loops; `forward` is false when a yoyo turns back.
  virtual void OnLoopWrap(bool /*forward*/) {}

  void SetDurationValue(float seconds) { duration_ = seconds; }
  bool Ended() const { return killed_ || completed_; }
  static void Invoke(const Callback& fn);

 private:
  friend class TweenManager;
  friend class Sequence;

  bool TargetAlive() const;
  void Step(float delta);
  void Goto(double position);
  bool StartNow();
  void Finish();
  void EvaluateLoop(float t, std::int64_t loop);
  void ResetForLoop();

  ObjectId target_{};
  bool bound_ = false;
  std::string id_;
  Ease ease_ = Ease::Default;
  LoopType loopType_ = LoopType::Restart;
  int loops_ = 1;
  float duration_ = 0.f;
  float delay_ = 0.f;
  double elapsed_ = 0.0;
  std::int64_t loopIndex_ = 0;
  const Tween* parent_ = nullptr;
  bool nested_ = false;
  bool speedBased_ = false;
  bool ignoreTimeScale_ = false;
  bool relative_ = false;
  bool paused_ = false;
  bool started_ = false;
  bool completed_ = false;
  bool killed_ = false;
  bool snapped_ = false;
  bool endFinite_ = true;
  Callback onStart_;
  Callback onUpdate_;
  Callback onComplete_;
};

}  // namespace engine
