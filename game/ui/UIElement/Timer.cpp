/*
 * Counts _timeLeft down in a routine and keeps the label in step. SetTimer and StartCountDown
 * replace any running tick, so one countdown runs at a time. Disabling stops it but keeps the
 * seconds left; StartCountDown resumes from them.
 */
#include "game/ui/UIElement/Timer.h"

#include <fmt/format.h>

#include "engine/content/PrefabContext.h"
#include "engine/core/GameObject.h"
#include "engine/ui/AuthoredCalls.h"
#include "engine/ui/Text.h"

void Timer::Deserialize(const engine::Json& fields, engine::PrefabContext& context) {
  engine::AuthoredCalls::BindEvent(fields, "_onTimeOut", context, _onTimeOut, this);
  context.Read(fields, FIELD(_timeLeft));
}

std::string Timer::FormatTime(int seconds) {
  // For example, 3725 seconds give 1 hour, 2 minutes and 5 seconds: "01:02:05".
  return fmt::format("{:02}:{:02}:{:02}", seconds / 3600, (seconds / 60) % 60, seconds % 60);
}

void Timer::OnEnable() { _textTime = gameObject()->GetComponent<engine::Text>(); }

void Timer::OnDisable() { StopTick(); }

void Timer::SetTimer(int time) {
  _timeLeft = time;
  StartCountDown();
}

void Timer::StartCountDown() {
  StopTick();
  UpdateTimeText();
  // With no time left or an inactive object only the text is updated: no tick starts and the
  // time-out event is not raised.
  if (_timeLeft > 0 && gameObject()->ActiveInHierarchy()) _tick = StartRoutine(Tick());
}

void Timer::UpdateTimeText() {
  if (engine::Text* label = _textTime.Get()) label->SetText(FormatTime(_timeLeft));
}

void Timer::StopTick() {
  if (_tick) StopRoutine(_tick);
  _tick = {};
}

engine::Routine Timer::Tick() {
  while (true) {
    co_await engine::WaitForSecondsRealtime(1.f);
    _timeLeft -= 1;
    UpdateTimeText();
    if (_timeLeft <= 0) break;
  }
  // Cleared before the event, so a listener may call SetTimer: the new handle is then neither
  // mistaken for this finished tick nor wiped afterwards.
  _tick = {};
  _onTimeOut.Emit();
}
