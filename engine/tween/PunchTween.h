#pragma once
#include "engine/math/Vector.h"
#include "engine/tween/Tween.h"

#include <functional>

namespace engine {

// Kicks a value towards start + punch and lets it swing back and forth `vibrato` times, settling
// exactly on the start. `elasticity` (0-1) scales the swings past the start.
class PunchTween final : public Tween {
 public:
  using Getter = std::function<Vector3()>;
  using Setter = std::function<void(Vector3)>;

  PunchTween(Ref<Object> target, Getter get, Setter set, Vector3 punch, float duration, int vibrato, float elasticity);

 protected:
  bool Begin() override;
  void Evaluate(float eased, float linear) override;
  float Distance() const override { return punch_.Magnitude(); }
  bool StartIsFinite() const override;
  bool EndIsFinite() const override;

 private:
  Getter get_;
  Setter set_;
  Vector3 punch_;
  int vibrato_;
  float elasticity_;
  Vector3 start_{};
};

}  // namespace engine
