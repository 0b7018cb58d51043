/*
 * Builds each UI tween from a getter, a setter, an end value and a duration, handed to Tweens::To
 * together with a Ref to the component. Both functions hold their own copy of that Ref and test it
 * on every call, so neither touches a destroyed target.
 */
#include "engine/ui/UITweens.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"

namespace engine {

TweenHandle UITweens::Fade(CanvasGroup* group, float alpha, float duration) {
  if (!group) return {};
  Ref<CanvasGroup> ref(group);
  return Tweens::To(
      ref, [ref] { return ref ? ref->Alpha() : 0.f; },
      [ref](float value) {
        if (CanvasGroup* g = ref.Get()) g->SetAlpha(value);
      },
      alpha, duration);
}

TweenHandle UITweens::Fade(Graphic* graphic, float alpha, float duration) {
  if (!graphic) return {};
  Ref<Graphic> ref(graphic);
  return Tweens::To(
      ref, [ref] { return ref ? ref->GetColor().a : 0.f; },
      [ref](float value) {
        Graphic* g = ref.Get();
        if (!g) return;
        // Reads the colour afresh at each step, so red, green or blue changed elsewhere during the
        // fade is kept.
        Color color = g->GetColor();
        color.a = value;
        g->SetColor(color);
      },
      alpha, duration);
}

TweenHandle UITweens::FillAmount(UIImage* image, float amount, float duration) {
  if (!image) return {};
  Ref<UIImage> ref(image);
  return Tweens::To(
      ref, [ref] { return ref ? ref->FillAmount() : 0.f; },
      [ref](float value) {
        if (UIImage* i = ref.Get()) i->SetFillAmount(value);
      },
      amount, duration);
}

TweenHandle UITweens::SizeDelta(RectTransform* rect, Vector2 size, float duration) {
  if (!rect) return {};
  // A Ref, not the raw pointer, since the tween can outlive the rect.
  Ref<RectTransform> ref(rect);
  return Tweens::To(
      ref, [ref] { return ref ? ref->SizeDelta() : Vector2{}; },
      [ref](Vector2 value) {
        if (RectTransform* r = ref.Get()) r->SetSizeDelta(value);
      },
      size, duration);
}

}  // namespace engine
