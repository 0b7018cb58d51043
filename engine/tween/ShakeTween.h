#pragma once
#include "engine/math/Vector.h"
#include "engine/tween/Tween.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

// Settings of a shake. `vibrato` is the number of shakes per second, `randomness` (degrees, 0-180)
// how far each new direction may stray from the reverse of the last one; `fadeOut` shrinks the
// shakes to nothing by the end.
struct ShakeParams {
  Vector3 strength{1, 1, 1};
  int vibrato = 10;
  float randomness = 90.f;
  bool fadeOut = true;
};

// Jitters a value around where it was when the tween started and ends exactly there.
class ShakeTween final : public Tween {
 public:
  using Getter = std::function<Vector3()>;
  using Setter = std::function<void(Vector3)>;

  ShakeTween(Ref<Object> target, Getter get, Setter set, float duration, ShakeParams params, std::uint32_t seed);

 protected:
  bool Begin() override;
  void Evaluate(float eased, float linear) override;
  float Distance() const override;
  bool StartIsFinite() const override;
  bool EndIsFinite() const override;

 private:
  float NextUnit();

  Getter get_;
  Setter set_;
  ShakeParams params_;
  std::uint32_t seed_;
  Vector3 start_{};
  std::vector<Vector3> offsets_;  // first and last are zero
};

}  // namespace engine
