/*
 * Works out how many screen pixels one canvas unit takes, either as a fixed factor or from the
 * ratio of the screen to a reference resolution. ComputeScaleFactor picks the mode, turns away
 * degenerate sizes and remembers its last answer; ComputeScreenFactor does the arithmetic.
 */
#include "engine/ui/CanvasScaler.h"

#include "engine/content/PrefabContext.h"
#include "engine/math/Mathf.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {
constexpr std::array<EnumName<CanvasScaler::ScaleMode>, 2> kScaleModes = {
    {{"ConstantPixelSize", CanvasScaler::ScaleMode::ConstantPixelSize},
     {"ScaleWithScreenSize", CanvasScaler::ScaleMode::ScaleWithScreenSize}}};
constexpr std::array<EnumName<CanvasScaler::ScreenMatchMode>, 3> kMatchModes = {
    {{"MatchWidthOrHeight", CanvasScaler::ScreenMatchMode::MatchWidthOrHeight},
     {"Expand", CanvasScaler::ScreenMatchMode::Expand},
     {"Shrink", CanvasScaler::ScreenMatchMode::Shrink}}};
}  // namespace

// The constant mode returns this value as it is, so the floor keeps that scale above zero.
void CanvasScaler::SetScaleFactor(float factor) { scaleFactor_ = std::max(factor, 0.01f); }

void CanvasScaler::SetMatchWidthOrHeight(float match) { match_ = Mathf::Clamp01(match); }

float CanvasScaler::ComputeScaleFactor(Vector2 screen) const {
  if (scaleMode_ == ScaleMode::ConstantPixelSize) return scaleFactor_;
  // Keeps zero and negative sizes out of the divisions and logarithms in ComputeScreenFactor.
  if (screen.x <= 0 || screen.y <= 0 || referenceResolution_.x <= 0 || referenceResolution_.y <= 0) return 1.f;
  // The key holds each input ComputeScreenFactor reads, so the setters need not clear the cache. A
  // new input to that method must be added here and to Computed, or stale factors are returned.
  const Computed& last = computed_;
  if (last.valid && last.screen == screen && last.reference == referenceResolution_ && last.match == match_ &&
      last.mode == matchMode_)
    return last.factor;
  const float factor = ComputeScreenFactor(screen);
  computed_ = {screen, referenceResolution_, match_, matchMode_, factor, true};
  return factor;
}

float CanvasScaler::ComputeScreenFactor(Vector2 screen) const {
  const float kx = screen.x / referenceResolution_.x;
  const float ky = screen.y / referenceResolution_.y;
  switch (matchMode_) {
    // With a 1080x1920 reference, a 1080x2400 screen has ratios 1 and 1.25. Expand takes 1, so the
    // whole reference area fits; Shrink takes 1.25, so the canvas is no larger than the reference
    // on either axis.
    case ScreenMatchMode::Expand: return std::min(kx, ky);
    case ScreenMatchMode::Shrink: return std::max(kx, ky);
    case ScreenMatchMode::MatchWidthOrHeight: break;
  }
  // A blend of the two ratios in log space, so 0.5 between a 2x and a 0.5x screen gives 1x.
  const float logWeighted = Mathf::LerpUnclamped(std::log2(kx), std::log2(ky), match_);
  return std::exp2(logWeighted);
}

void CanvasScaler::Deserialize(const Json& fields, PrefabContext& context) {
  context.ReadEnum(fields, "uiScaleMode", scaleMode_, std::span<const EnumName<ScaleMode>>(kScaleModes));
  // Read into a local first, so the setter applies its limit to loaded values as well.
  if (float f = scaleFactor_; context.Read(fields, "scaleFactor", f)) SetScaleFactor(f);
  context.Read(fields, "referenceResolution", referenceResolution_);
  context.ReadEnum(fields, "screenMatchMode", matchMode_, std::span<const EnumName<ScreenMatchMode>>(kMatchModes));
  if (float m = match_; context.Read(fields, "matchWidthOrHeight", m)) SetMatchWidthOrHeight(m);
  context.Read(fields, "referencePixelsPerUnit", referencePixelsPerUnit_);
}

}  // namespace engine
