#pragma once
#include "engine/math/Vector.h"
#include "engine/tween/Tween.h"

#include <functional>

namespace engine {

// Travels to an end point while hopping `jumps` times up to `power` above the straight line (on y).
// The ease shapes the travel; the hops are evenly timed parabolas, so it lands exactly on the end.
class JumpTween final : public Tween {
 public:
  using Getter = std::function<Vector3()>;
  using Setter = std::function<void(Vector3)>;

  JumpTween(Ref<Object> target, Getter get, Setter set, Vector3 end, float power, int jumps, float duration);

 protected:
  bool Begin() override;
  void Evaluate(float eased, float linear) override;
  float Distance() const override { return Vector3::Distance(start_, to_); }
  bool StartIsFinite() const override;
  bool EndIsFinite() const override;

 private:
  Getter get_;
  Setter set_;
  Vector3 end_;
  float power_;
  int jumps_;
  Vector3 start_{};
  Vector3 to_{};
};

}  // namespace engine
