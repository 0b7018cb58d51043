#pragma once
#include "engine/tween/Tween.h"
#include "engine/tween/TweenValues.h"

#include <functional>

namespace engine {

// Drives one value through a getter and a setter (float, Vector2, Vector3 or Color). The start is
// read when the tween starts; the setter receives the end value exactly on completion.
template <typename T>
class ValueTween final : public Tween {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(T)>;

  ValueTween(Ref<Object> target, Getter get, Setter set, T end, float duration)
      : Tween(target, duration), get_(std::move(get)), set_(std::move(set)), end_(end) {}

 protected:
  bool Begin() override {
    if (!get_ || !set_) return false;
    start_ = get_();
    to_ = IsRelative() ? TweenValues::Add(start_, end_) : end_;
    return true;
  }
  void Evaluate(float eased, float /*linear*/) override {
    set_(eased == 1.f ? to_ : TweenValues::Lerp(start_, to_, eased));
  }
  float Distance() const override { return TweenValues::Distance(start_, to_); }
  bool StartIsFinite() const override { return TweenValues::IsFinite(start_); }
  bool EndIsFinite() const override { return TweenValues::IsFinite(to_); }

 private:
  Getter get_;
  Setter set_;
  T end_;
  T start_{};
  T to_{};
};

}  // namespace engine
