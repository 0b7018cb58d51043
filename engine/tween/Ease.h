#pragma once

namespace engine {

// Easing curves for tweens. Every curve maps 0 to 0 and 1 to 1; the back curves overshoot by
// 1.70158 on the way. `Default` is what a tween uses unless told otherwise (out-quad).
enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InBack,
  OutBack,
  InOutBack,
  Default = OutQuad,
};

// Eased progress for t in [0,1]; t outside is clamped.
float EvaluateEase(Ease ease, float t);

}  // namespace engine
