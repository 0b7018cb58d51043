/*
 * Runs the heart refill popup around a routine that ticks once per real second. InitData resets
 * the click guard and the labels, loads the stored start of the current period and starts that
 * routine. When a period ends, the routine closes the popup if the hearts are full; otherwise
 * RestartTimer begins the next one. The coin, ad and close buttons share one guard, and both ways
 * of gaining hearts raise HEART_CHANGE before closing.
 */
#include "game/ui/Popups/RefillPopup.h"

#include <cmath>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "engine/content/PrefabContext.h"
#include "engine/core/Clock.h"
#include "engine/ui/Text.h"
#include "game/core/Configs/Economy.h"
#include "game/core/Configs/Popups.h"
#include "game/core/Configs/Scenes.h"
#include "game/core/LevelAnalyticsHandler.h"
#include "game/core/Manager/EventManager.h"
#include "game/core/Manager/SFXManager.h"
#include "game/core/UserData.h"
#include "game/gameplay/Manager/GameManager.h"
#include "game/ui/ClickSound.h"
#include "game/ui/CoinPayment.h"
#include "game/ui/Manager/UIManager.h"
#include "game/ui/Popups/PopupTable.h"
#include "game/ui/Popups/RewardedChoice.h"

const PopupRegistration<RefillPopup> RefillPopup::REGISTRATION{
    "RefillPopup",
    {.opening = PopupOpening::FadeIn, .pauses = true, .canvas = PopupCanvas::Popups, .topBars = std::nullopt},
    {{"OnClickBuyCoin", &RefillPopup::OnClickBuyCoin},
     {"OnClickFree", &RefillPopup::OnClickFree},
     {"OnClickClose", &RefillPopup::OnClickClose}}};

namespace {

using Action = Configs::POPUP_ACTION;

void LogAction(Action action) {
  if (LevelAnalyticsHandler* analytics = Singleton<LevelAnalyticsHandler>::Instance())
    analytics->LogRefillAction(action);
}

void SetText(const engine::Ref<engine::Text>& text, std::string value) {
  if (engine::Text* label = text.Get()) label->SetText(std::move(value));
}

}  // namespace

void RefillPopup::InitData() {
  // Comes before the heart label is filled, so the label shows the count after the refresh.
  if (GameManager* manager = Singleton<GameManager>::Instance()) manager->RefreshHeart();
  LogAction(Action::OPEN);
  // A countdown left from an earlier show must end first, or two loops would write the same labels
  // and start time.
  StopRoutine(CrTimeCount);
  CrTimeCount = {};
  _isClick = false;
  SetText(_txtCoins, std::to_string(CURRENT_COIN));
  SetText(_txtHeartUser, std::to_string(UserData::Heart()));
  LoadTimer();
  CrTimeCount = StartRoutine(UpdateCountdown());
}

void RefillPopup::LoadTimer() {
  const engine::DateTime now = engine::Clock::UtcNow();
  // A stored time that cannot be parsed counts as a period starting now, so the full duration is
  // shown.
  _startTime = engine::DateTime::Parse(UserData::TimHeartCountdown()).value_or(now);
}

engine::Routine RefillPopup::UpdateCountdown() {
  while (true) {
    // With the default 1800 seconds, a start 1750 seconds ago leaves 50. At 1 second or less the
    // period already counts as ended.
    _remainingTime = static_cast<float>(COUNTDOWN_DURATION - (engine::Clock::UtcNow() - _startTime));
    const bool periodEnded = _remainingTime <= 1.f;
    if (periodEnded) {
      SetText(_timerText, "00:00");
      // Checked before RestartTimer: with full hearts no new period is stored and no heart is
      // added.
      if (UserData::Heart() >= Configs::HEART_MAX) {
        OnClickHide(true, nullptr);
        co_return;
      }
      RestartTimer();
    }
    // Read after a possible restart, so a heart credited in this step shows at once.
    SetText(_txtHeartUser, std::to_string(UserData::Heart()));
    // The period that just ended shows 00:00 for its last step, not the second it ended on.
    if (!periodEnded) UpdateTimerDisplay(_remainingTime);
    co_await engine::WaitForSecondsRealtime(1.f);
  }
}

void RefillPopup::UpdateTimerDisplay(float timeLeft) {
  if (timeLeft <= 0.f) return;
  // Both parts round down: 125.7 seconds give 2 minutes and 5 seconds, shown as 02:05.
  const int minutes = static_cast<int>(std::floor(timeLeft / 60.f));
  const int seconds = static_cast<int>(std::floor(std::fmod(timeLeft, 60.f)));
  SetText(_timerText, fmt::format("{:02}:{:02}", minutes, seconds));
}

void RefillPopup::RestartTimer() {
  const engine::DateTime now = engine::Clock::UtcNow();
  _startTime = now;
  // Stored as text for LoadTimer, so the next show continues this period.
  UserData::SetTimHeartCountdown(now.Format());
  // At home the top bar's heart frame credits this heart; elsewhere nothing else would.
  const GameManager* manager = Singleton<GameManager>::Instance();
  // Without a GameManager this is false, and the heart is credited here.
  const bool atHome = manager && manager->SceneIndex() == Configs::SCENE_INDEX::HOME;
  if (!atHome) UserData::SetHeart(UserData::Heart() + 1);
}

void RefillPopup::OnClickBuyCoin() {
  if (!TakeClick(_isClick)) return;
  // Spans the payment and the heart write, as it lives to the end of the function.
  UserData::Transaction purchase;
  if (!PayCoins(CURRENT_COIN)) {
    _isClick = false;
    return;
  }
  UserData::SetHeart(Configs::HEART_MAX);
  EventManager::EmitEvent(EventManager::EVENT_TYPE::HEART_CHANGE);
  LogAction(Action::USE_COIN);
  OnClickHide(true, nullptr);
}

void RefillPopup::OnClickFree() {
  if (!TakeClick(_isClick)) return;
  // The guard stays taken while the ad runs; ShowRewardedChoice releases it if the ad is not
  // earned.
  ShowRewardedChoice(this, &RefillPopup::_isClick, &RefillPopup::GrantFreeHeart);
}

void RefillPopup::GrantFreeHeart() {
  UserData::Transaction reward;
  UserData::SetHeart(UserData::Heart() + 1);
  EventManager::EmitEvent(EventManager::EVENT_TYPE::HEART_CHANGE);
  LogAction(Action::USE_ADS);
  OnClickHide(true, nullptr);
}

void RefillPopup::OnClickClose() {
  if (!TakeClick(_isClick)) return;
  LogAction(Action::CLOSE);
  OnClickHide(true, nullptr);
}

void RefillPopup::Deserialize(const engine::Json& fields, engine::PrefabContext& context) {
  Popup::Deserialize(fields, context);
  context.Read(fields, FIELD(_txtCoins));
  context.Read(fields, FIELD(_txtHeartUser));
  context.Read(fields, FIELD(_timerText));
}
