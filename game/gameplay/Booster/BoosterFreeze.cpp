/*
 * Freezes the running level's dragons for a limited time and fades a frost overlay in and out
 * around it. StartBooster settles the duration, switches the effect on, adds to _timeLeft and
 * restarts CountDown, which drains that time frame by frame and calls EndBooster at zero. While
 * the component is enabled, OnReset reaches EndBooster as well.
 */
#include "game/gameplay/Booster/BoosterFreeze.h"

#include <algorithm>

#include "engine/content/PrefabContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/Configs/Boosters.h"
#include "game/core/Manager/EventManager.h"
#include "game/core/UserData.h"
#include "game/core/Utils.h"
#include "game/gameplay/Booster/BoosterHud.h"
#include "game/gameplay/Booster/BoosterLevel.h"
#include "game/gameplay/LevelController.h"
#include "sdk/SDKManager.h"
#include "sdk/VL_Data.h"

namespace {

constexpr float FADE_SECONDS = 0.5f;
constexpr float FALLBACK_DURATION = 3.f;

// Earlier tweens on the overlay are killed first, so two fades don't drive its alpha together. The
// object is switched on before a fade-in but off only after a fade-out completes, or the fade
// would not be seen. The lambdas test their Ref because the overlay may be destroyed during the
// half second.
void FadeOverlay(engine::CanvasGroup* overlay, float alpha) {
  if (!overlay) return;
  engine::Tweens::Kill(engine::Ref<engine::Object>(overlay));
  if (alpha > 0.f) overlay->gameObject()->SetActive(true);
  engine::Ref<engine::CanvasGroup> ref(overlay);
  auto fade = engine::Tweens::To(
      ref, [ref] { return ref ? ref->Alpha() : 0.f; },
      [ref](float value) {
        if (ref) ref->SetAlpha(value);
      },
      alpha, FADE_SECONDS);
  if (alpha > 0.f) return;
  fade.OnComplete([ref] {
    if (ref) ref->gameObject()->SetActive(false);
  });
}

}  // namespace

void BoosterFreeze::StartBooster(float duration) {
  // Checked before any state changes, so a start without a level costs no stock.
  if (!BoosterLevel::RequireLevel("BoosterFreeze")) return;
  _isActive = true;
  if (duration <= 0.f) duration = static_cast<float>(VelmoraSDK::VL_Data::GetIntData("duration_freeze"));
  if (duration <= 0.f) {
    // A remote value of 0 would take the stock and freeze nothing.
    engine::Log::Warningf("BoosterFreeze: \"duration_freeze\" is {}, freezing for {} s", duration, FALLBACK_DURATION);
    duration = FALLBACK_DURATION;
  }
  _duration = duration;
  VelmoraSDK::SDKManager::AddTrackingEvent("booster_freeze_use");
  // Two countdowns would each subtract the frame time and drain _timeLeft twice as fast.
  StopRoutine(_countDown);
  FadeOverlay(_canvasGroup.Get(), 1.f);
  TriggerBooster();
  // With 2 s left, a start of 3 s gives 5 s.
  _timeLeft += _duration;
  _countDown = StartRoutine(CountDown());
  UserData::SetFreezeTool(UserData::FreezeTool() - 1);
  BoosterHud::UpdateBooster();
  BoosterHud::ShowBoosterTimeFrame(Configs::TIME_BOOSTER_DISPAY_TIME::FREEZE, static_cast<int>(_duration));
}

void BoosterFreeze::TriggerBooster() {
  Utils::Vibrate(50);
  if (LevelController* level = BoosterLevel::Level()) level->FreezeDragon(true, true);
}

void BoosterFreeze::EndBooster() {
  _isActive = false;
  if (LevelController* level = BoosterLevel::Level()) level->FreezeDragon(false, true);
  FadeOverlay(_canvasGroup.Get(), 0.f);
}

void BoosterFreeze::ResetBooster() { EndBooster(); }

void BoosterFreeze::OnEnable() { EventManager::OnReset.Add(this, &BoosterFreeze::ResetBooster); }

void BoosterFreeze::OnDisable() { EventManager::OnReset.Remove(this, &BoosterFreeze::ResetBooster); }

void BoosterFreeze::Deserialize(const engine::Json& fields, engine::PrefabContext& context) {
  context.Read(fields, FIELD(_canvasGroup));
}

engine::Routine BoosterFreeze::CountDown() {
  while (_timeLeft > 0.f) {
    co_await engine::NextFrame{};
    // Clamped so an overshoot is not charged to the next start: 0.01 s left minus a 0.016 s frame
    // gives 0, not -0.006.
    _timeLeft = std::max(0.f, _timeLeft - engine::Time::DeltaTime());
  }
  _countDown = {};
  EndBooster();
}
