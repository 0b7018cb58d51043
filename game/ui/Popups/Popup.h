#pragma once
#include <functional>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"
#include "game/core/Configs/Fwd.h"

template <typename T>
class PopupRegistration;

namespace engine {
class CanvasGroup;
class RectTransform;
class UIImage;
}  // namespace engine

// Base of every popup window: a full-screen dimming mask and a content panel, three openings and
// two closes that run in real time (so they play while the game is stopped), the click guard, and
// the pause that a pausing popup holds while it is open, counted on the UI root so stacked pausing
// popups restart the game only when the last one closes. While an opening or a close runs, the
// panel's buttons take no press at all, so no button can take its popup's click flag, charge or
// start a step that the popup would then refuse to finish.
//
// Derived popups that override OnEnable/OnDisable call the base's too: the pause lives there.
// Their Deserialize calls Popup::Deserialize first. A popup the UI root shows has a row in the popup
// table (PopupTable.h): its class declares `static const PopupRegistration<X> REGISTRATION;` and
// defines it in its own source; that row, not the template, says whether it pauses.
class Popup : public engine::Component {
 public:
  using Callback = std::function<void()>;

  Popup();

  static constexpr float POP_DURATION = 0.4f;
  static constexpr float DELAY_SHOW = 1.5f;
  static constexpr float SCALE_UP_DURATION = 0.25f;
  static constexpr float SCALE_UP_SCALE = 1.3f;
  static constexpr float SCALE_SETTLE_DURATION = 0.3f;
  static constexpr float SCALE_IN_FADE_DURATION = 0.4f;
  static constexpr float FADE_DURATION = 0.3f;
  static constexpr float FADE_SCALE = 1.5f;
  static constexpr float CLOSE_DURATION = 0.3f;

  // Pop opening: the panel springs from 0 to its target scale; no sound, no callback.
  virtual void OnShow();
  // Two-stage scale-in with the appear sound (1.5 s late for a delayed-show popup); ends at scale 1.
  virtual void OnScaleIn(Callback callback);
  // Shrink-and-fade-in from 1.5 with the appear sound.
  virtual void OnFadeIn(Callback callBack);
  // The close request: releases the pause, then fades out (isFade) or scales down; `callback`
  // runs after the object has been deactivated. Ignored, callback dropped, while animating.
  virtual void OnClickHide(bool isFade, Callback callback);
  virtual void OnFadeOut(Callback callBack);

  // The initial state of every opening.
  void Reset();
  void OnHide(Callback callBack);
  // Scale-down, then the object is destroyed and `callBack` runs; a pause it holds is released.
  void OnHideAndDestroy(Callback callBack);
  // Bound to close buttons: OnClickHide(false, none).
  void OnClose();

  bool IsAllowClick() const { return _isAllowClick; }
  void SetIsAllowClick(bool value) { _isAllowClick = value; }
  // The popup table's word for a registered class, the template's "_isPause" for the plain Popup.
  bool IsPause() const;
  bool IsDelayShow() const { return _isDelayShow; }
  float TargetAlpha() const { return _targetAlpha; }
  float TargetScale() const { return _targetScale; }
  Configs::TYPE_POPUP Type_popup() const { return _typePopup; }
  engine::UIImage* Mask() const;
  engine::CanvasGroup* Panel() const;

  void OnEnable() override;
  void OnDisable() override;

  // Fields: "_rectTransform" (@RectTransform, this object's when absent), "_mask" (@Image),
  // "_panel" (@CanvasGroup), "_targetAlpha", "_targetScale", "_isPause", "_isDelayShow",
  // "Type_popup" (TYPE_POPUP name).
  void Deserialize(const engine::Json& fields, engine::PrefabContext& context);

 protected:
  // A pausing popup that is not delayed stops the game while open.
  bool HoldsPause() const { return IsPause() && !_isDelayShow; }

 private:
  void KillAnimations();
  // The click guard and the panel's interactability: off while an opening or a close runs.
  void SetAnimating(bool animating);
  void SetMaskAlpha(float alpha);
  void SetPanelAlpha(float alpha);
  void SetPanelScale(float scale);
  engine::TweenHandle FadeMask(float to, float duration);
  engine::TweenHandle FadePanel(float to, float duration);
  void ReleasePause();
  void PlayAppearSound();
  // Scales the panel in real time, then runs `then` on the live popup (at once without a panel).
  engine::TweenHandle ScalePanel(float scale, float duration, engine::Ease ease, std::function<void(Popup&)> then);
  // Scale-down of the panel and fade of the mask; `then` runs once they end.
  void RunScaleDown(std::function<void(Popup&)> then);

  engine::Ref<engine::RectTransform> _rectTransform;
  engine::Ref<engine::UIImage> _mask;
  engine::Ref<engine::CanvasGroup> _panel;
  float _targetAlpha = 0.7f;
  float _targetScale = 1.f;
  bool _isPause = false;
  bool _isAllowClick = true;
  bool _isDelayShow = false;
  Configs::TYPE_POPUP _typePopup;  // SETTING_POPUP, set by the constructor
};
