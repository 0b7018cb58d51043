#pragma once
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

// A notice that shows for a while and then fades away by itself: each activation shows it in full
// for _showTime seconds of game time, fades its canvas group out over _fadeTime and deactivates it.
class TimedHide : public engine::Component {
 public:
  void OnEnable() override;

  // Fields: "_showTime", "_fadeTime" (seconds).
  void Deserialize(const engine::Json& fields, engine::PrefabContext& context);

 private:
  engine::Routine HideLater();

  float _showTime = 2.5f;
  float _fadeTime = 0.4f;
};
