/*
 * Base behaviour of a popup: entry and exit animations, the mask behind the panel, and a pause
 * shared with other popups through a counter in UIManager. _isAllowClick is the lock that ties the
 * animations together: an entry or exit returns at once while it is false, clears it on starting,
 * and sets it again on completion. Entries call Reset first, so they start from a known state.
 * Enabling the object takes the pause, but disabling it does not give it back; OnClickHide and
 * OnHideAndDestroy do that through ReleasePause.
 */
#include "UI/Popups/Popup.h"

#include <array>
#include <utility>

#include "Manager/SFXManager.h"
#include "Manager/UIManager.h"
#include "engine/content/PrefabContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"

namespace {

using TYPE_POPUP = Configs::TYPE_POPUP;

// Maps the names stored in prefab data to enum values, so each string must keep the spelling used
// there, COUNTINUE_POPUP included. The array size has to be raised together with a new entry, or
// the list no longer compiles.
constexpr std::array<engine::EnumName<TYPE_POPUP>, 19> TYPE_POPUP_NAMES{{
    {"COUNTINUE_POPUP", TYPE_POPUP::COUNTINUE_POPUP},
    {"DAILY_REWARD_POPUP", TYPE_POPUP::DAILY_REWARD_POPUP},
    {"GET_MORE_BOOSTER_POPUP", TYPE_POPUP::GET_MORE_BOOSTER_POPUP},
    {"GIVE_UP_POPUP", TYPE_POPUP::GIVE_UP_POPUP},
    {"LOSE_POPUP", TYPE_POPUP::LOSE_POPUP},
    {"OPEN_CHEST_POPUP", TYPE_POPUP::OPEN_CHEST_POPUP},
    {"PAUSE_POPUP", TYPE_POPUP::PAUSE_POPUP},
    {"PRINCESS_PASS_INTRO", TYPE_POPUP::PRINCESS_PASS_INTRO},
    {"PRINCESS_PASS_POPUP", TYPE_POPUP::PRINCESS_PASS_POPUP},
    {"PRINCESS_PASS_PURCHASE", TYPE_POPUP::PRINCESS_PASS_PURCHASE},
    {"RATING", TYPE_POPUP::RATING},
    {"REFILL_POPUP", TYPE_POPUP::REFILL_POPUP},
    {"REPLAY_POPUP", TYPE_POPUP::REPLAY_POPUP},
    {"REWARD_ALT_OFFER_POPUP", TYPE_POPUP::REWARD_ALT_OFFER_POPUP},
    {"SETTING_POPUP", TYPE_POPUP::SETTING_POPUP},
    {"SHOP_POPUP", TYPE_POPUP::SHOP_POPUP},
    {"UNLOCK_SLOT", TYPE_POPUP::UNLOCK_SLOT},
    {"UPGRADE_POPUP", TYPE_POPUP::UPGRADE_POPUP},
    {"WIN_POPUP", TYPE_POPUP::WIN_POPUP},
}};

}  // namespace

void Popup::Deserialize(const engine::Json& fields, engine::PrefabContext& context) {
  context.Read(fields, "_rectTransform", _rectTransform);
  context.Read(fields, "_mask", _mask);
  context.Read(fields, "_panel", _panel);
  context.Read(fields, "_targetAlpha", _targetAlpha);
  context.Read(fields, "_targetScale", _targetScale);
  context.Read(fields, "_isPause", _isPause);
  context.Read(fields, "_isDelayShow", _isDelayShow);
  context.ReadEnum(fields, "Type_popup", _typePopup, TYPE_POPUP_NAMES);
}

engine::UIImage* Popup::Mask() const { return _mask.Get(); }

engine::CanvasGroup* Popup::Panel() const { return _panel.Get(); }

void Popup::OnEnable() {
  UIManager* ui = UIManager::Instance();
  if (ui) ui->SetIsShowPopup(true);
  // The shown flag above is set for every popup; only those holding a pause go on to stop time and
  // add to the count.
  if (!HoldsPause()) return;
  engine::Time::SetTimeScale(0.f);
  if (ui) ui->SetTimeScaleCount(ui->TimeScaleCount() + 1);
}

void Popup::OnDisable() {
  if (!Singleton<UIManager>::IsValid()) return;
  if (UIManager* ui = UIManager::Instance()) ui->SetIsShowPopup(false);
}

// Undoes one OnEnable of a pausing popup. With two of them open the count is 2: closing one leaves
// 1 and time stays stopped, closing the other gives 0 and time runs again. Without a UIManager
// there is no count to consult, so time resumes at once.
void Popup::ReleasePause() {
  if (!HoldsPause()) return;
  UIManager* ui = UIManager::Instance();
  if (ui) ui->SetTimeScaleCount(ui->TimeScaleCount() - 1);
  if (!ui || ui->TimeScaleCount() <= 0) engine::Time::SetTimeScale(1.f);
}

void Popup::Reset() {
  // Running tweens must go first, or they would write over the values set below on their next
  // step.
  KillAnimations();
  SetMaskAlpha(0.f);
  SetPanelAlpha(0.f);
  SetPanelScale(0.f);
  transform()->SetLocalScale({1.f, 1.f, 1.f});
  transform()->SetLocalPosition({0.f, 0.f, 0.f});
  engine::RectTransform* rect = _rectTransform.Get();
  // Falls back to the popup's own transform when no rect was assigned; a plain Transform has no
  // offsets to reset, so the method ends there.
  if (!rect) rect = dynamic_cast<engine::RectTransform*>(transform());
  if (!rect) return;
  // Zero offsets put the rect's edges exactly on its anchors.
  rect->SetOffsetMin({0.f, 0.f});
  rect->SetOffsetMax({0.f, 0.f});
}

void Popup::OnShow() {
  if (!_isAllowClick) return;
  _isAllowClick = false;
  Reset();
  transform()->SetAsLastSibling();
  // Reset left the panel at alpha 0 and this entry has no panel fade, so without this line the
  // panel would scale up unseen.
  SetPanelAlpha(1.f);
  // Completions hold a Ref instead of `this`, as the popup may be destroyed while the tween is
  // still running.
  engine::Ref<Popup> self(this);
  if (engine::CanvasGroup* panel = _panel.Get()) {
    engine::Tweens::Scale(panel->transform(), _targetScale, POP_DURATION)
        .SetEase(engine::Ease::OutBack)
        .SetUpdate(true)
        .OnComplete([self] {
          if (Popup* popup = self.Get()) popup->_isAllowClick = true;
        });
  } else {
    _isAllowClick = true;
  }
  FadeMask(_targetAlpha, POP_DURATION);
}

// Entry in two steps: the panel grows to SCALE_UP_SCALE, then ScaleInSettle brings it to 1. The
// lock is held from the call, through any delay, until the second step ends, and only then does
// the callback run.
void Popup::OnScaleIn(Callback callback) {
  if (!_isAllowClick) return;
  const float delay = _isDelayShow ? DELAY_SHOW : 0.f;
  _isAllowClick = false;
  Reset();
  SetPanelScale(0.001f);
  SetMaskAlpha(0.f);
  PlayAppearSound();
  engine::Ref<Popup> self(this);
  engine::CanvasGroup* panel = _panel.Get();
  // With no panel there is nothing to animate: the lock is released and the callback runs before
  // this method returns, without the mask being faded in.
  if (!panel) {
    _isAllowClick = true;
    if (callback) callback();
    return;
  }
  engine::Tweens::Scale(panel->transform(), SCALE_UP_SCALE, SCALE_UP_DURATION)
      .SetEase(engine::Ease::InSine)
      .SetUpdate(true)
      .SetDelay(delay)
      .OnComplete([self, callback = std::move(callback)]() mutable {
        if (Popup* popup = self.Get()) popup->ScaleInSettle(std::move(callback));
      });
  // Both fades take the same delay as the scale, so all three start together when _isDelayShow is
  // set.
  FadePanel(1.f, SCALE_IN_FADE_DURATION).SetDelay(delay);
  FadeMask(_targetAlpha, SCALE_IN_FADE_DURATION).SetDelay(delay);
}

void Popup::ScaleInSettle(Callback callback) {
  engine::CanvasGroup* panel = _panel.Get();
  if (!panel) return;
  engine::Ref<Popup> self(this);
  engine::Tweens::Scale(panel->transform(), 1.f, SCALE_SETTLE_DURATION)
      .SetEase(engine::Ease::OutSine)
      .SetUpdate(true)
      .OnComplete([self, callback = std::move(callback)] {
        Popup* popup = self.Get();
        if (!popup) return;
        popup->_isAllowClick = true;
        if (callback) callback();
      });
}

// Single-step entry: the panel scales from FADE_SCALE to _targetScale while panel and mask fade in
// over the same time. Without a panel the callback runs synchronously, before the mask fade is
// started.
void Popup::OnFadeIn(Callback callBack) {
  if (!_isAllowClick) return;
  _isAllowClick = false;
  Reset();
  SetPanelScale(FADE_SCALE);
  PlayAppearSound();
  engine::Ref<Popup> self(this);
  auto done = [self, callBack = std::move(callBack)] {
    Popup* popup = self.Get();
    if (!popup) return;
    popup->_isAllowClick = true;
    if (callBack) callBack();
  };
  if (engine::CanvasGroup* panel = _panel.Get()) {
    engine::Tweens::Scale(panel->transform(), _targetScale, FADE_DURATION)
        .SetEase(engine::Ease::OutSine)
        .SetUpdate(true)
        .OnComplete(std::move(done));
  } else {
    done();
  }
  FadePanel(1.f, FADE_DURATION);
  FadeMask(_targetAlpha, FADE_DURATION);
}

void Popup::OnClickHide(bool isFade, Callback callback) {
  // Checked before the pause is released: a second click during an animation would otherwise lower
  // the shared count twice for one popup.
  if (!_isAllowClick) return;
  ReleasePause();
  // Wrapping the callback lets callers pass null, as OnClose does.
  auto completion = [callback = std::move(callback)] {
    if (callback) callback();
  };
  if (isFade) {
    OnFadeOut(std::move(completion));
  } else {
    OnHide(std::move(completion));
  }
}

// Closes by shrinking slightly to FADE_SCALE and fading out. It leaves the pause alone, so a
// pausing popup should be closed through OnClickHide.
void Popup::OnFadeOut(Callback callBack) {
  if (!_isAllowClick) return;
  _isAllowClick = false;
  engine::Ref<Popup> self(this);
  auto done = [self, callBack = std::move(callBack)] {
    Popup* popup = self.Get();
    if (!popup) return;
    popup->_isAllowClick = true;
    // The object is switched off before the callback, so the callback already sees the popup as
    // closed and may open another one.
    popup->gameObject()->SetActive(false);
    if (callBack) callBack();
  };
  if (engine::CanvasGroup* panel = _panel.Get()) {
    engine::Tweens::Scale(panel->transform(), FADE_SCALE, CLOSE_DURATION)
        .SetEase(engine::Ease::OutSine)
        .SetUpdate(true)
        .OnComplete(std::move(done));
  } else {
    done();
  }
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
  // The same check in RunScaleDown comes too late for the pause, which has to be given back once
  // per close.
  if (!_isAllowClick) return;
  // Destroying skips the close request, which is where a pause is normally given back.
  ReleasePause();
  RunScaleDown([callBack = std::move(callBack)](Popup& popup) {
    engine::Object::Destroy(popup.gameObject());
    if (callBack) callBack();
  });
}

// Common part of OnHide and OnHideAndDestroy, which differ only in what `then` does with the popup
// once the panel has shrunk to 0. If the popup is gone by then, `then` is not called, and neither
// is the caller's callback.
void Popup::RunScaleDown(std::function<void(Popup&)> then) {
  if (!_isAllowClick) return;
  _isAllowClick = false;
  engine::Ref<Popup> self(this);
  auto done = [self, then = std::move(then)] {
    Popup* popup = self.Get();
    if (!popup) return;
    popup->_isAllowClick = true;
    then(*popup);
  };
  if (engine::CanvasGroup* panel = _panel.Get()) {
    engine::Tweens::Scale(panel->transform(), 0.f, CLOSE_DURATION)
        .SetEase(engine::Ease::InBack)
        .SetUpdate(true)
        .OnComplete(std::move(done));
  } else {
    done();
  }
  FadeMask(0.f, CLOSE_DURATION);
}

void Popup::OnClose() { OnClickHide(false, nullptr); }

// Kills by target, matching how the tweens are created: scale runs on the panel's transform, alpha
// on the CanvasGroup, and the mask fade on the image. A tween on a new target needs its own Kill
// here.
void Popup::KillAnimations() {
  if (engine::CanvasGroup* panel = _panel.Get()) {
    engine::Tweens::Kill(panel->transform());
    engine::Tweens::Kill(panel);
  }
  if (engine::UIImage* mask = _mask.Get()) engine::Tweens::Kill(mask);
}

void Popup::SetMaskAlpha(float alpha) {
  engine::UIImage* mask = _mask.Get();
  if (!mask) return;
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

// Fades from whatever alpha the mask has now, so a close that follows a partial fade does not
// jump. Colour is read again on each step and only alpha replaced. The lambdas hold their own Ref
// and check it, since the image can disappear mid-fade. Without a mask an empty handle is
// returned.
engine::TweenHandle Popup::FadeMask(float to, float duration) {
  engine::Ref<engine::UIImage> mask = _mask;
  if (!mask) return {};
  auto tween = engine::Tweens::To(
      mask, [mask] { return mask ? mask->GetColor().a : 0.f; },
      [mask](float alpha) {
        if (!mask) return;
        engine::Color color = mask->GetColor();
        color.a = alpha;
        mask->SetColor(color);
      },
      to, duration);
  tween.SetUpdate(true);
  return tween;
}

// Works like FadeMask, but on the CanvasGroup's alpha.
engine::TweenHandle Popup::FadePanel(float to, float duration) {
  engine::Ref<engine::CanvasGroup> panel = _panel;
  if (!panel) return {};
  auto tween = engine::Tweens::To(
      panel, [panel] { return panel ? panel->Alpha() : 0.f; },
      [panel](float alpha) {
        if (panel) panel->SetAlpha(alpha);
      },
      to, duration);
  tween.SetUpdate(true);
  return tween;
}

void Popup::PlayAppearSound() {
  if (SFXManager* sfx = Singleton<SFXManager>::Instance()) sfx->PlaySound(Configs::SOUND_INDEX::POPUP_APPEAR, 1.f);
}
