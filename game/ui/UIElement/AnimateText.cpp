/*
 * Shows an integer at once or counts towards it in a routine. _currentValue follows each displayed
 * step, so a count that is interrupted by SetText or OnDisable leaves the starting point for the
 * next one.
 */
#include "game/ui/UIElement/AnimateText.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/ParticleSystem.h"
#include "engine/content/PrefabContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/core/Utils.h"

void AnimateText::Deserialize(const engine::Json& fields, engine::PrefabContext& context) {
  context.Read(fields, FIELD(_effect));
  context.Read(fields, FIELD(_text));
}

engine::Text* AnimateText::MyTex() {
  if (!_text) _text = gameObject()->GetComponent<engine::Text>();
  return _text.Get();
}

void AnimateText::SetText(int value, bool isAnimate) {
  StopCount();
  // An inactive object takes the direct path and shows the final value immediately.
  if (isAnimate && gameObject()->ActiveInHierarchy()) {
    _count = StartRoutine(CountTo(value));
    return;
  }
  _currentValue = value;
  Show(value);
}

void AnimateText::OnDisable() { StopCount(); }

void AnimateText::StopCount() {
  if (!_count) return;
  StopRoutine(_count);
  _count = {};
}

void AnimateText::Show(int value) {
  engine::Text* label = MyTex();
  if (!label) return;
  label->SetText(value == 0 ? std::string("0") : Utils::FormatNumber(value));
}

engine::Routine AnimateText::CountTo(int value) {
  const int start = _currentValue;
  if (start < value && _effect) {
    co_await engine::WaitForSecondsRealtime(DELAY);
    if (engine::ParticleSystem* effect = _effect.Get()) effect->Play();
  }
  float elapsed = 0.f;
  float percent = 0.f;
  while (percent < 1.f) {
    co_await engine::NextFrame{};
    elapsed += engine::Time::UnscaledDeltaTime();
    percent = std::clamp(elapsed / DURATION, 0.f, 1.f);
    // Computed in double, so large values keep their precision and the difference cannot overflow
    // an int. From 10 to 20, half way gives 15; from 10 to 11, rounding up shows 11 as soon as
    // progress exceeds zero.
    const double exact = start + static_cast<double>(percent) * (static_cast<double>(value) - start);
    _currentValue = static_cast<int>(std::ceil(exact));
    Show(_currentValue);
  }
  _count = {};
}
