/*
 * Runs two separate uses of one screen: the timed loading bar and the splash cover. ShowLoading
 * starts a fill whose completion calls ForceDoneLoad, which can also be called earlier; the done
 * flag on UIManager makes the later call return. ShowSplash hides the bar and drives the alpha
 * through FadeTo. Tween callbacks hold a Ref and check it, because the screen may be gone when
 * they fire.
 */
#include "game/ui/UIElement/LoadingScreen.h"

#include <utility>

#include "engine/content/PrefabContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UITweens.h"
#include "game/core/Configs/Sounds.h"
#include "game/core/Manager/SFXManager.h"
#include "game/gameplay/DataRemoteUser.h"
#include "game/ui/Manager/UIManager.h"

engine::UIImage* LoadingScreen::LoadingProgress() const { return _loadingProgress.Get(); }

void LoadingScreen::Awake() { _canvasGroup = gameObject()->GetComponent<engine::CanvasGroup>(); }

void LoadingScreen::Deserialize(const engine::Json& fields, engine::PrefabContext& context) {
  context.Read(fields, FIELD(_loadingProgress));
  context.Read(fields, FIELD(_loadingBar));
  context.Read(fields, FIELD(_logo));
}

void LoadingScreen::ShowLoading() {
  engine::UIImage* bar = _loadingProgress.Get();
  if (bar) bar->SetFillAmount(0.f);
  _loadingDuration = engine::Random::Range(MIN_DURATION, MAX_DURATION);
  engine::Ref<LoadingScreen> self(this);
  // Both kinds of tween below end in this same callback, so the loading phase finishes with or
  // without a bar.
  auto done = [self] {
    if (LoadingScreen* screen = self.Get()) screen->ForceDoneLoad();
  };
  // Without a bar the loading still ends on time.
  _fill = bar ? engine::UITweens::FillAmount(bar, 1.f, _loadingDuration)
              : engine::Tweens::DelayedCall(self, _loadingDuration, nullptr, true);
  _fill.SetUpdate(true).OnComplete(std::move(done));
}

void LoadingScreen::ForceDoneLoad() {
  UIManager* ui = UIManager::Instance();
  if (ui && ui->IsDoneLoad()) return;
  // The flag is set before the fill is killed, so a second call reaching this method from then on
  // stops at the check above.
  if (ui) ui->SetIsDoneLoad(true);
  _fill.Kill(false);
  if (DataRemoteUser::Exists()) DataRemoteUser::Instance()->GetDataTime();
  if (SFXManager* sfx = Singleton<SFXManager>::Instance()) sfx->PlayMusic(Configs::MUSIC_INDEX::HOME);
  gameObject()->SetActive(false);
}

void LoadingScreen::ShowSplash(bool isEnable, bool isFadeOut, std::function<void()> callback) {
  if (UIManager* ui = UIManager::Instance()) ui->SetIsShowingSplash(isEnable);
  gameObject()->SetActive(true);
  if (engine::GameObject* bar = _loadingBar.Get()) bar->SetActive(false);
  if (engine::Transform* logo = _logo.Get()) logo->SetLocalPosition({0.f, SPLASH_LOGO_Y, 0.f});
  // The alpha starts at the end opposite to the fade's target: 0 before fading in to 1, and 1
  // before fading out to 0.
  if (engine::CanvasGroup* group = _canvasGroup.Get()) group->SetAlpha(isEnable ? 0.f : 1.f);

  // Showing ignores isFadeOut. Each fading branch must return, since the last line of the method
  // would otherwise deactivate the screen at once and the fade would not be seen.
  if (isEnable) {
    FadeTo(1.f, SPLASH_FADE_IN).OnComplete([callback = std::move(callback)] {
      if (callback) callback();
    });
    return;
  }
  if (isFadeOut) {
    engine::Ref<LoadingScreen> self(this);
    FadeTo(0.f, SPLASH_FADE_OUT).OnComplete([self] {
      // The object stays active until the alpha has reached 0; deactivating it sooner would cut
      // the fade short.
      if (LoadingScreen* screen = self.Get()) screen->gameObject()->SetActive(false);
    });
    return;
  }
  gameObject()->SetActive(false);
}

engine::TweenHandle LoadingScreen::FadeTo(float alpha, float duration) {
  engine::CanvasGroup* group = _canvasGroup.Get();
  // Without a canvas group the cover cannot fade; the timing and the callback still hold.
  auto tween = group ? engine::UITweens::Fade(group, alpha, duration)
                     : engine::Tweens::DelayedCall(engine::Ref<engine::Object>(this), duration, nullptr, true);
  tween.SetUpdate(true);
  return tween;
}
