/*
 * Turns linear progress into eased progress with one closed formula per curve. EvaluateEase
 * settles the ends first, so the formulas see only t strictly between 0 and 1, and u = 1 - t
 * mirrors an In curve into its Out curve.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

// Two back curves at half scale, meeting at 0.5. At t = 0.25, u is 0.5 and the result is about
// -0.1, below the start.
float InOutBack(float t) {
  if (t < 0.5f) {
    const float u = 2.f * t;
    return u * u * ((kBackInOut + 1.f) * u - kBackInOut) * 0.5f;
  }
  const float u = 2.f * t - 2.f;
  return (u * u * ((kBackInOut + 1.f) * u + kBackInOut) + 2.f) * 0.5f;
}

}  // namespace

// The negated test also sends NaN to 0. Back curves leave the 0 to 1 range: OutBack at 0.5 gives
// about 1.088, so callers must accept values beyond the end.
float EvaluateEase(Ease ease, float t) {
  // Exact ends, so a finished tween lands on its end value whatever the curve's rounding.
  if (!(t > 0.f)) return 0.f;
  if (t >= 1.f) return 1.f;
  const float u = 1.f - t;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.f - std::cos(t * kPi * 0.5f);
    case Ease::OutSine: return std::sin(t * kPi * 0.5f);
    case Ease::InOutSine: return 0.5f * (1.f - std::cos(kPi * t));
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1.f - u * u;
    case Ease::InOutQuad: return t < 0.5f ? 2.f * t * t : 1.f - 2.f * u * u;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1.f - u * u * u;
    case Ease::InOutCubic: return t < 0.5f ? 4.f * t * t * t : 1.f - 4.f * u * u * u;
    case Ease::InBack: return t * t * ((kBack + 1.f) * t - kBack);
    case Ease::OutBack: return 1.f - u * u * ((kBack + 1.f) * u - kBack);
    case Ease::InOutBack: return InOutBack(t);
  }
  return t;
}

}  // namespace engine
