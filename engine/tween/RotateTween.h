#pragma once
#include "engine/math/Vector.h"
#include "engine/tween/Tween.h"

#include <functional>

namespace engine {

// Fast: each axis turns the short way (at most 180 degrees). FastBeyond360: the literal difference
// between the angles, so 720 spins twice.
enum class RotateMode { Fast, FastBeyond360 };

// Turns Euler angles (degrees) through a getter and a setter.
class RotateTween final : public Tween {
 public:
  using Getter = std::function<Vector3()>;
  using Setter = std::function<void(Vector3)>;

  RotateTween(Ref<Object> target, Getter get, Setter set, Vector3 end, float duration, RotateMode mode);

 protected:
  bool Begin() override;
  void Evaluate(float eased, float linear) override;
  float Distance() const override;
  bool StartIsFinite() const override;
  bool EndIsFinite() const override;

 private:
  Getter get_;
  Setter set_;
  Vector3 end_;
  RotateMode mode_;
  Vector3 start_{};
  Vector3 to_{};
};

}  // namespace engine
