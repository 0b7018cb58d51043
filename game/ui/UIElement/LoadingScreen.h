#pragma once
#include <functional>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Transform;
class UIImage;
}  // namespace engine

// The start-up loading screen (a bar that fills over a random time, then ends loading once) and,
// without its bar, the splash cover shown while an interstitial is about to appear. Every
// animation runs in real time.
class LoadingScreen : public engine::Component {
 public:
  static constexpr float MIN_DURATION = 0.6f;
  static constexpr float MAX_DURATION = 2.0f;
  static constexpr float SPLASH_FADE_IN = 0.5f;
  static constexpr float SPLASH_FADE_OUT = 0.3f;
  static constexpr float SPLASH_LOGO_Y = 60.f;

  // Empties the bar and fills it over 0.6..2.0 s; when full, ForceDoneLoad.
  void ShowLoading();
  // Ends the loading phase the first time: IsDoneLoad, the buff table re-read, home music, hidden.
  void ForceDoneLoad();
  // Shows (fading in, then `callback`) or hides (at once, or fading out) the splash cover.
  void ShowSplash(bool isEnable, bool isFadeOut, std::function<void()> callback);

  // The duration drawn by the last ShowLoading.
  float LoadingDuration() const { return _loadingDuration; }
  engine::UIImage* LoadingProgress() const;

  void Awake() override;

  // Fields: "_loadingProgress" (@Image, filled), "_loadingBar" (@object), "_logo" (@Transform).
  void Deserialize(const engine::Json& fields, engine::PrefabContext& context);

 private:
  engine::TweenHandle FadeTo(float alpha, float duration);

  engine::Ref<engine::UIImage> _loadingProgress;
  engine::Ref<engine::GameObject> _loadingBar;
  engine::Ref<engine::Transform> _logo;
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  engine::TweenHandle _fill;
  float _loadingDuration = 0.f;
};
