/*
 * Drives a popup's openings and closes as tweens on the panel's scale and alpha and on the mask's
 * alpha. Each opening checks the click guard, raises it, calls Reset and starts its tweens; the
 * scale tween's completion lowers the guard and runs the caller's callback. Closes follow the same
 * pattern and end by deactivating or destroying the object. A pause is taken in OnEnable and given
 * back by OnClickHide or OnHideAndDestroy through ReleasePause, with the count kept on the UI
 * root.
 */
#include "game/ui/Popups/Popup.h"

#include <typeinfo>
#include <utility>

#include "engine/content/PrefabContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UITweens.h"
#include "game/core/Configs/Popups.h"
#include "game/core/Configs/Sounds.h"
#include "game/core/Manager/SFXManager.h"
#include "game/core/PrefabEnumNames.h"
#include "game/ui/Manager/UIManager.h"
#include "game/ui/Popups/PopupTable.h"

Popup::Popup() : _typePopup(Configs::TYPE_POPUP::SETTING_POPUP) {}

namespace {

constexpr auto TYPE_POPUP_NAMES = PrefabEnumNames<Configs::TYPE_POPUP>(Configs::TYPE_POPUP_NAMES);

}  // namespace

void Popup::Deserialize(const engine::Json& fields, engine::PrefabContext& context) {
  context.Read(fields, FIELD(_rectTransform));
  context.Read(fields, FIELD(_mask));
  context.Read(fields, FIELD(_panel));
  context.Read(fields, FIELD(_targetAlpha));
  context.Read(fields, FIELD(_targetScale));
  context.Read(fields, FIELD(_isPause));
  context.Read(fields, FIELD(_isDelayShow));
  context.ReadEnum(fields, "Type_popup", _typePopup, TYPE_POPUP_NAMES);
}

bool Popup::IsPause() const {
  // typeid(*this) yields the dynamic class and Find matches it exactly, so a class derived from a
  // registered popup does not inherit its row.
  const PopupEntry* row = PopupTable::Find(typeid(*this));
  return row ? row->Info().pauses : _isPause;
}

engine::UIImage* Popup::Mask() const { return _mask.Get(); }

engine::CanvasGroup* Popup::Panel() const { return _panel.Get(); }

void Popup::OnEnable() {
  UIManager* ui = UIManager::Instance();
  if (ui) ui->SetIsShowPopup(true);
  if (!HoldsPause()) return;
  engine::Time::SetTimeScale(0.f);
  // Pairs with the decrement in ReleasePause. Two stacked pausing popups bring the count to 2;
  // closing one leaves 1 and the game stays stopped, closing the other reaches 0 and time runs
  // again.
  if (ui) ui->SetTimeScaleCount(ui->TimeScaleCount() + 1);
}

void Popup::OnDisable() {
  if (!Singleton<UIManager>::IsValid()) return;
  UIManager* ui = UIManager::Instance();
  if (!ui) return;
  ui->SetIsShowPopup(false);
  ui->RestoreBarsOf(*this);
}

void Popup::SetAnimating(bool animating) {
  _isAllowClick = !animating;
  // A press the popup could not act on must not start anything (no guard taken, no charge): the
  // panel's buttons take none while an opening or a close runs.
  if (engine::CanvasGroup* panel = _panel.Get()) panel->SetInteractable(!animating);
}

void Popup::ReleasePause() {
  if (!HoldsPause()) return;
  UIManager* ui = UIManager::Instance();
  if (ui) ui->SetTimeScaleCount(ui->TimeScaleCount() - 1);
  // Without a UI root there is no count to consult, so time restarts at once.
  if (!ui || ui->TimeScaleCount() <= 0) engine::Time::SetTimeScale(1.f);
}

void Popup::Reset() {
  // Tweens left from an earlier animation must go first, or they would keep writing over the
  // values set below.
  KillAnimations();
  SetMaskAlpha(0.f);
  SetPanelAlpha(0.f);
  SetPanelScale(0.f);
  transform()->SetLocalScale({1.f, 1.f, 1.f});
  transform()->SetLocalPosition({0.f, 0.f, 0.f});
  // Falls back to the object's own transform; if that is not a RectTransform, the offsets are left
  // alone.
  engine::RectTransform* rect = _rectTransform.Get();
  if (!rect) rect = dynamic_cast<engine::RectTransform*>(transform());
  if (!rect) return;
  rect->SetOffsetMin({0.f, 0.f});
  rect->SetOffsetMax({0.f, 0.f});
}

void Popup::OnShow() {
  if (!_isAllowClick) return;
  // The guard goes up before ScalePanel is called: without a panel the completion runs inside that
  // call, and raising the guard afterwards would leave the popup locked.
  SetAnimating(true);
  Reset();
  transform()->SetAsLastSibling();
  SetPanelAlpha(1.f);
  ScalePanel(_targetScale, POP_DURATION, engine::Ease::OutBack, [](Popup& popup) { popup.SetAnimating(false); });
  FadeMask(_targetAlpha, POP_DURATION);
}

void Popup::OnScaleIn(Callback callback) {
  if (!_isAllowClick) return;
  const float delay = _isDelayShow ? DELAY_SHOW : 0.f;
  SetAnimating(true);
  Reset();
  SetPanelScale(0.001f);
  SetMaskAlpha(0.f);
  PlayAppearSound();
  // Two stages: 0.001 to 1.3 in 0.25 s, then 1.3 to 1 in 0.3 s. Clicks return after 0.55 s, or
  // 2.05 s with the 1.5 s delay. The end scale is 1 whatever _targetScale says.
  ScalePanel(SCALE_UP_SCALE, SCALE_UP_DURATION, engine::Ease::InSine, [callback = std::move(callback)](Popup& popup) {
    popup.ScalePanel(1.f, SCALE_SETTLE_DURATION, engine::Ease::OutSine, [callback](Popup& settled) {
      settled.SetAnimating(false);
      if (callback) callback();
    });
  }).SetDelay(delay);
  FadePanel(1.f, SCALE_IN_FADE_DURATION).SetDelay(delay);
  FadeMask(_targetAlpha, SCALE_IN_FADE_DURATION).SetDelay(delay);
}

void Popup::OnFadeIn(Callback callBack) {
  if (!_isAllowClick) return;
  SetAnimating(true);
  Reset();
  SetPanelScale(FADE_SCALE);
  PlayAppearSound();
  ScalePanel(_targetScale, FADE_DURATION, engine::Ease::OutSine, [callBack = std::move(callBack)](Popup& popup) {
    // Lowered before the callback, so that a callback asking for a close is not refused by the
    // guard.
    popup.SetAnimating(false);
    if (callBack) callBack();
  });
  FadePanel(1.f, FADE_DURATION);
  FadeMask(_targetAlpha, FADE_DURATION);
}

void Popup::OnClickHide(bool isFade, Callback callback) {
  if (!_isAllowClick) return;
  // Comes after the guard, so a second press during the close cannot decrement the count twice.
  // The guard itself must still be down here, because OnFadeOut and OnHide test it again.
  ReleasePause();
  auto completion = [callback = std::move(callback)] {
    if (callback) callback();
  };
  if (isFade) {
    OnFadeOut(std::move(completion));
  } else {
    OnHide(std::move(completion));
  }
}

void Popup::OnFadeOut(Callback callBack) {
  if (!_isAllowClick) return;
  SetAnimating(true);
  // The panel grows towards 1.5 while it fades, the reverse of OnFadeIn.
  ScalePanel(FADE_SCALE, CLOSE_DURATION, engine::Ease::OutSine, [callBack = std::move(callBack)](Popup& popup) {
    popup.SetAnimating(false);
    popup.gameObject()->SetActive(false);
    if (callBack) callBack();
  });
  FadePanel(0.f, CLOSE_DURATION);
  FadeMask(0.f, CLOSE_DURATION);
}

void Popup::OnHide(Callback callBack) {
  RunScaleDown([callBack = std::move(callBack)](Popup& popup) {
    popup.gameObject()->SetActive(false);
    if (callBack) callBack();
  });
}

void Popup::OnHideAndDestroy(Callback callBack) {
  if (!_isAllowClick) return;
  // Destroying skips the close request, which is where a pause is normally given back.
  ReleasePause();
  RunScaleDown([callBack = std::move(callBack)](Popup& popup) {
    engine::Object::Destroy(popup.gameObject());
    if (callBack) callBack();
  });
}

// Shared by OnHide and OnHideAndDestroy, which differ only in what `then` does to the object. The
// panel's alpha is not touched; only its scale and the mask's alpha change.
void Popup::RunScaleDown(std::function<void(Popup&)> then) {
  if (!_isAllowClick) return;
  SetAnimating(true);
  ScalePanel(0.f, CLOSE_DURATION, engine::Ease::InBack, [then = std::move(then)](Popup& popup) {
    popup.SetAnimating(false);
    then(popup);
  });
  FadeMask(0.f, CLOSE_DURATION);
}

engine::TweenHandle Popup::ScalePanel(float scale, float duration, engine::Ease ease,
                                      std::function<void(Popup&)> then) {
  engine::CanvasGroup* panel = _panel.Get();
  if (!panel) {
    // Without a panel there is nothing to animate; the popup still reaches its end state.
    then(*this);
    return {};
  }
  // The tween may outlive the popup, so it holds a Ref and skips `then` when the popup is gone.
  engine::Ref<Popup> self(this);
  auto tween = engine::Tweens::Scale(panel->transform(), scale, duration);
  tween.SetEase(ease).SetUpdate(true).OnComplete([self, then = std::move(then)] {
    if (Popup* popup = self.Get()) then(*popup);
  });
  return tween;
}

void Popup::OnClose() { OnClickHide(false, nullptr); }

void Popup::KillAnimations() {
  if (engine::CanvasGroup* panel = _panel.Get()) {
    // Scale tweens target the panel's transform while fades target the group and the mask, so each
    // needs its own Kill.
    engine::Tweens::Kill(panel->transform());
    engine::Tweens::Kill(panel);
  }
  if (engine::UIImage* mask = _mask.Get()) engine::Tweens::Kill(mask);
}

void Popup::SetMaskAlpha(float alpha) {
  engine::UIImage* mask = _mask.Get();
  if (!mask) return;
  // Read, changed and written back so that the mask keeps its colour and only the alpha moves.
  engine::Color color = mask->GetColor();
  color.a = alpha;
  mask->SetColor(color);
}

void Popup::SetPanelAlpha(float alpha) {
  if (engine::CanvasGroup* panel = _panel.Get()) panel->SetAlpha(alpha);
}

void Popup::SetPanelScale(float scale) {
  if (engine::CanvasGroup* panel = _panel.Get()) panel->transform()->SetLocalScale({scale, scale, scale});
}

engine::TweenHandle Popup::FadeMask(float to, float duration) {
  return engine::UITweens::Fade(_mask.Get(), to, duration).SetUpdate(true);
}

engine::TweenHandle Popup::FadePanel(float to, float duration) {
  return engine::UITweens::Fade(_panel.Get(), to, duration).SetUpdate(true);
}

void Popup::PlayAppearSound() {
  if (SFXManager* sfx = Singleton<SFXManager>::Instance()) sfx->PlaySound(Configs::SOUND_INDEX::POPUP_APPEAR, 1.f);
}
