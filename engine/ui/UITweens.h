#pragma once
#include "engine/math/Vector.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class CanvasGroup;
class Graphic;
class RectTransform;
class UIImage;

// Tween shortcuts for UI values, each bound to the component it changes (a destroyed target ends
// its tween silently). A null target gives a dead handle.
struct UITweens {
  // The group's alpha.
  static TweenHandle Fade(CanvasGroup* group, float alpha, float duration);
  // The alpha of the graphic's colour; red, green and blue stay as they are.
  static TweenHandle Fade(Graphic* graphic, float alpha, float duration);
  static TweenHandle FillAmount(UIImage* image, float amount, float duration);
  static TweenHandle SizeDelta(RectTransform* rect, Vector2 size, float duration);
};

}  // namespace engine
