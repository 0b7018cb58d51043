#include "game/ui/Popups/Popup.h"

#include <array>
#include <utility>

#include "game/core/Configs/Popups.h"
#include "game/core/Configs/Sounds.h"
#include "game/core/Manager/SFXManager.h"
#include "game/ui/Manager/UIManager.h"
#include "engine/content/PrefabContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UITweens.h"

namespace {

using TYPE_POPUP = Configs::TYPE_POPUP;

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
  if (!HoldsPause()) return;
  engine::Time::SetTimeScale(0.f);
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
  if (!ui || ui->TimeScaleCount() <= 0) engine::Time::SetTimeScale(1.f);
}

void Popup::Reset() {
  KillAnimations();
  SetMaskAlpha(0.f);
  SetPanelAlpha(0.f);
  SetPanelScale(0.f);
  transform()->SetLocalScale({1.f, 1.f, 1.f});
  transform()->SetLocalPosition({0.f, 0.f, 0.f});
  engine::RectTransform* rect = _rectTransform.Get();
  if (!rect) rect = dynamic_cast<engine::RectTransform*>(transform());
  if (!rect) return;
  rect->SetOffsetMin({0.f, 0.f});
  rect->SetOffsetMax({0.f, 0.f});
}

void Popup::OnShow() {
  if (!_isAllowClick) return;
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
    popup.SetAnimating(false);
    if (callBack) callBack();
  });
  FadePanel(1.f, FADE_DURATION);
  FadeMask(_targetAlpha, FADE_DURATION);
}

void Popup::OnClickHide(bool isFade, Callback callback) {
  if (!_isAllowClick) return;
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

engine::TweenHandle Popup::FadeMask(float to, float duration) {
  return engine::UITweens::Fade(_mask.Get(), to, duration).SetUpdate(true);
}

engine::TweenHandle Popup::FadePanel(float to, float duration) {
  return engine::UITweens::Fade(_panel.Get(), to, duration).SetUpdate(true);
}

void Popup::PlayAppearSound() {
  if (SFXManager* sfx = Singleton<SFXManager>::Instance()) sfx->PlaySound(Configs::SOUND_INDEX::POPUP_APPEAR, 1.f);
}
