/*
 * Covers and reveals the screen by resizing one window between nothing and its open size. Awake
 * records the authored size, from which the open size is derived, so it must run before the first
 * effect.
 */
#include "game/ui/UIElement/SwitchScene.h"

#include <utility>

#include "engine/content/PrefabContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UITweens.h"

void SwitchScene::Awake() {
  engine::RectTransform* effect = _effect.Get();
  if (!effect) return;
  // The authored size is read before the window is resized, because OpenSize multiplies it: 100 x
  // 80 opens to 1000 x 800.
  _defaultSize = effect->SizeDelta();
  effect->SetSizeDelta(OpenSize());
}

void SwitchScene::Deserialize(const engine::Json& fields, engine::PrefabContext& context) {
  context.Read(fields, FIELD(_effect));
}

void SwitchScene::ShowSwitchEffect(bool isShow, bool autoHide, std::function<void()> callback) {
  engine::Ref<engine::RectTransform> effect = _effect;
  if (effect) engine::Tweens::Kill(effect);
  gameObject()->SetActive(true);
  if (!effect) {
    // Without its window the cover cannot animate; never hold up the caller's next step.
    engine::Log::Warning("SwitchScene: no transition window");
    if (callback) callback();
    return;
  }
  effect->SetSizeDelta(isShow ? OpenSize() : engine::Vector2{});
  const engine::Vector2 end = isShow ? engine::Vector2{} : OpenSize();
  engine::Ref<SwitchScene> self(this);
  auto tween = engine::UITweens::SizeDelta(effect.Get(), end, DURATION);
  // A reveal waits DURATION first, so a cover with autoHide takes 0.5 s to close, holds for 0.5 s
  // and opens in 0.5 s.
  tween.SetEase(engine::Ease::OutCubic).SetUpdate(true).SetDelay(isShow ? 0.f : DURATION);
  tween.OnComplete([self, isShow, autoHide, callback = std::move(callback)] {
    // The callback runs while the screen is still covered, before any automatic reveal starts.
    if (callback) callback();
    if (SwitchScene* switchScene = self.Get()) switchScene->OnEffectComplete(isShow, autoHide);
  });
}

void SwitchScene::OnEffectComplete(bool isShow, bool autoHide) {
  if (!isShow) {
    gameObject()->SetActive(false);
    return;
  }
  if (autoHide) ShowSwitchEffect(false, true, nullptr);
}
