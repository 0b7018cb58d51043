#pragma once
#include <string>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Text;
}  // namespace engine

// A label that counts whole seconds down to zero once per real second, shown as HH:MM:SS, and
// raises its time-out event when it reaches zero.
class Timer : public engine::Component {
 public:
  // "{0:00}:{1:00}:{2:00}" of hours, minutes and seconds; hours keep all their digits.
  static std::string FormatTime(int seconds);

  void SetTimer(int time);
  // Restarts the display and the ticking from the current seconds left.
  void StartCountDown();
  void UpdateTimeText();

  int TimeLeft() const { return _timeLeft; }
  engine::Event<>& OnTimeOut() { return _onTimeOut; }

  void OnEnable() override;
  void OnDisable() override;

  // Fields: "_onTimeOut" (authored calls), "_timeLeft".
  void Deserialize(const engine::Json& fields, engine::PrefabContext& context);

 private:
  engine::Routine Tick();
  void StopTick();

  engine::Event<> _onTimeOut;
  int _timeLeft = 0;
  engine::Ref<engine::Text> _textTime;
  engine::RoutineHandle _tick;
};
