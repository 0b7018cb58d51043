/*
 * Runs a HUD countdown for a timed effect. SetInfoFrameBooster adds time, starts the CountDown
 * routine if none is marked as running, and slides the frame in; when the time is used up,
 * CountDown calls SlideOut, whose tween ends by asking GameUI to destroy the frame. The _isValid
 * flag links these steps and keeps a second countdown from starting.
 */
#include "game/ui/UIElement/FrameBooster.h"

#include <fmt/format.h>

#include "engine/content/PrefabContext.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/core/Configs/Boosters.h"
#include "game/core/DataAssets/TimeBoosterSO.h"
#include "game/ui/Manager/GameUI.h"

void FrameBooster::SetInfoFrameBooster(Configs::TIME_BOOSTER_DISPAY_TIME type, int duration) {
  _type = type;
  const auto index = static_cast<std::size_t>(type);
  // A kind outside the list keeps the old icon and name, but its time is still added.
  if (_data && index < _data->size()) {
    const TimeBoosterSO& data = (*_data)[index];
    if (engine::UIImage* icon = _icon.Get()) {
      icon->SetSprite(data.IconSprite());
      icon->SetNativeSize();
    }
    if (engine::Text* name = _name.Get()) name->SetText(data.Name());
  }
  _timeLeft += duration;
  UpdateTimeText();
  if (!_isValid) {
    _isValid = true;
    StartRoutine(CountDown());
  }
  SlideIn();
}

void FrameBooster::UpdateTime(int duration) {
  _timeLeft += duration;
  UpdateTimeText();
}

void FrameBooster::UpdateTimeText() {
  // Minutes wrap at 60: 3725 seconds is 62 minutes and 5 seconds, shown as "02:05".
  const int minutes = (_timeLeft / 60) % 60;
  const int seconds = _timeLeft % 60;
  if (engine::Text* text = _textTime.Get()) text->SetText(fmt::format("{:02}:{:02}", minutes, seconds));
}

// Waits before subtracting, so the starting value stays up for a full second and "00:00" is drawn
// before the slide-out.
engine::Routine FrameBooster::CountDown() {
  while (true) {
    co_await engine::WaitForSeconds(1.f);
    _timeLeft -= 1;
    UpdateTimeText();
    if (_timeLeft <= 0) {
      SlideOut();
      co_return;
    }
  }
}

void FrameBooster::SlideIn() { MovePos(0.f, SLIDE_IN_TIME, false); }

void FrameBooster::SlideOut() {
  // Cleared before the slide starts, so the frame no longer reports itself as extendable while
  // leaving.
  _isValid = false;
  MovePos(SLIDE_OFFSET, SLIDE_OUT_TIME, true);
}

void FrameBooster::MovePos(float x, float duration, bool isEnd) {
  engine::RectTransform* pos = _pos.Get();
  if (!pos) {
    // With nothing to slide, the removal still has to be requested, or the finished frame would
    // stay.
    if (isEnd)
      if (GameUI* ui = GameUI::Instance()) ui->DestroyFrameBooster(this);
    return;
  }
  engine::Tweens::Kill(pos);
  // Sliding in restarts from the offset; sliding out begins wherever the frame is now.
  if (!isEnd) pos->SetAnchoredPosition({SLIDE_OFFSET, 0.f});
  // The tween callbacks hold a Ref and test it, since the rect may be destroyed while the tween is
  // alive.
  const engine::Ref<engine::RectTransform> rect(pos);
  auto tween = engine::Tweens::To(
      engine::Ref<engine::Object>(pos), [rect] { return rect ? rect->AnchoredPosition() : engine::Vector2{}; },
      [rect](engine::Vector2 value) {
        if (engine::RectTransform* r = rect.Get()) r->SetAnchoredPosition(value);
      },
      engine::Vector2{x, 0.f}, duration);
  tween.SetEase(engine::Ease::OutBack);
  if (!isEnd) return;
  tween.OnComplete([self = engine::Ref<FrameBooster>(this)] {
    FrameBooster* frame = self.Get();
    GameUI* ui = GameUI::Instance();
    if (frame && ui) ui->DestroyFrameBooster(frame);
  });
}

void FrameBooster::OnDisable() {
  // Otherwise the next SetInfoFrameBooster would add its duration to the leftover seconds.
  _timeLeft = 0;
  StopAllRoutines();
}

void FrameBooster::Deserialize(const engine::Json& fields, engine::PrefabContext& context) {
  context.Read(fields, FIELD(_data));
  context.Read(fields, FIELD(_icon));
  context.Read(fields, FIELD(_name));
  context.Read(fields, FIELD(_textTime));
  context.Read(fields, FIELD(_pos));
}
