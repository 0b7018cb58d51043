#pragma once
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {

// How many screen pixels one canvas unit covers on a screen-space canvas.
class CanvasScaler final : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

  ScaleMode UiScaleMode() const { return scaleMode_; }
  void SetUiScaleMode(ScaleMode mode) { scaleMode_ = mode; }
  // ConstantPixelSize only.
  float ScaleFactor() const { return scaleFactor_; }
  void SetScaleFactor(float factor);
  Vector2 ReferenceResolution() const { return referenceResolution_; }
  void SetReferenceResolution(Vector2 resolution) { referenceResolution_ = resolution; }
  ScreenMatchMode GetScreenMatchMode() const { return matchMode_; }
  void SetScreenMatchMode(ScreenMatchMode mode) { matchMode_ = mode; }
  // 0 follows the width, 1 the height; in between blends the two on a log scale.
  float MatchWidthOrHeight() const { return match_; }
  void SetMatchWidthOrHeight(float match);
  // Sprite pixels per canvas unit at a sprite's own pixels-per-unit of 100.
  float ReferencePixelsPerUnit() const { return referencePixelsPerUnit_; }
  void SetReferencePixelsPerUnit(float ppu) { referencePixelsPerUnit_ = ppu; }

  // Screen pixels per canvas unit for a screen of `screen` pixels; 1 for a degenerate input.
  float ComputeScaleFactor(Vector2 screen) const;

  // Fields: "uiScaleMode" ("ConstantPixelSize" | "ScaleWithScreenSize"), "scaleFactor",
  // "referenceResolution", "screenMatchMode" ("MatchWidthOrHeight" | "Expand" | "Shrink"),
  // "matchWidthOrHeight", "referencePixelsPerUnit".
  void Deserialize(const Json& fields, PrefabContext& context);

 private:
  float ComputeScreenFactor(Vector2 screen) const;

  ScaleMode scaleMode_ = ScaleMode::ScaleWithScreenSize;
  float scaleFactor_ = 1.f;
  Vector2 referenceResolution_{1080.f, 1920.f};
  ScreenMatchMode matchMode_ = ScreenMatchMode::MatchWidthOrHeight;
  float match_ = 0.f;
  float referencePixelsPerUnit_ = 100.f;
  // The last answer and what it was worked out from: roots are placed twice a frame.
  struct Computed {
    Vector2 screen, reference;
    float match = 0.f;
    ScreenMatchMode mode = ScreenMatchMode::MatchWidthOrHeight;
    float factor = 0.f;
    bool valid = false;
  };
  mutable Computed computed_;
};

}  // namespace engine
