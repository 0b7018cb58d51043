#pragma once
#include "engine/tween/Tween.h"

namespace engine {

// Runs a function once its time has passed; bound to an owner, it dies with it without running.
class DelayedCall final : public Tween {
 public:
  DelayedCall(Ref<Object> owner, float seconds, Callback fn) : Tween(owner, seconds) {
    SetEase(Ease::Linear);
    SetOnComplete(std::move(fn));
  }

 protected:
  bool Begin() override { return true; }
  void Evaluate(float /*eased*/, float /*linear*/) override {}
};

}  // namespace engine
