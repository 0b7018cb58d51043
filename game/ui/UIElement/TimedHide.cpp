/*
 * Restarts a show, fade and hide sequence each time the object is enabled.
 */
#include "game/ui/UIElement/TimedHide.h"

#include <algorithm>

#include "engine/content/PrefabContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"

void TimedHide::OnEnable() {
  // The previous fade left the alpha at 0, so it is restored before the notice shows again.
  if (engine::CanvasGroup* group = gameObject()->GetComponent<engine::CanvasGroup>()) group->SetAlpha(1.f);
  StopAllRoutines();
  StartRoutine(HideLater());
}

engine::Routine TimedHide::HideLater() {
  co_await engine::WaitForSeconds(_showTime);
  engine::CanvasGroup* group = gameObject()->GetComponent<engine::CanvasGroup>();
  // With a 0.4 s fade and 0.1 s frames the alpha steps through about 0.75, 0.5, 0.25 and 0.
  // Without a canvas group the loop is skipped and the notice disappears right after _showTime.
  for (float left = _fadeTime; group && left > 0.f;) {
    co_await engine::NextFrame{};
    left -= engine::Time::DeltaTime();
    group->SetAlpha(_fadeTime > 0.f ? std::max(0.f, left / _fadeTime) : 0.f);
  }
  gameObject()->SetActive(false);
}

void TimedHide::Deserialize(const engine::Json& fields, engine::PrefabContext& context) {
  context.Read(fields, FIELD(_showTime));
  context.Read(fields, FIELD(_fadeTime));
}
