/*
 * Keeps the heart display and the saved heart count in step with the clock. GetTime is the single
 * entry point: it stops the current countdown, credits hearts earned while away, and starts either
 * the normal or the infinite routine. Each routine calls GetTime again when its mode no longer
 * applies. The shared state lives in UserData: the heart count, the start stamp of the current
 * period, the infinite flag and its end time.
 */
#include "game/ui/UIElement/HeartFrame.h"

#include <cmath>
#include <optional>
#include <utility>

#include <fmt/format.h>

#include "engine/content/PrefabContext.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/core/Configs/Economy.h"
#include "game/core/Manager/EventManager.h"
#include "game/core/UserData.h"
#include "game/gameplay/Manager/GameManager.h"

namespace {

constexpr double kHeartPeriodSeconds = Configs::RESET_TIME_HEART * 60.0;
constexpr std::size_t kNormalHeart = 0;
constexpr std::size_t kInfiniteHeart = 1;

// Needs both the flag and an end time; the flag alone counts as normal hearts.
bool InfiniteHeartsRunning() { return UserData::IsInfinityHeart() && !UserData::HeartTime().empty(); }

}  // namespace

void HeartFrame::OnEnable() {
  EventManager::OnUpdateHeartFrame.Add(this, &HeartFrame::GetTime);
  GetTime();
}

// Stops the routine and drops the handler, so a hidden frame does no work; OnEnable catches up
// through GetTime.
void HeartFrame::OnDisable() {
  StopRoutine(_crTime);
  _crTime = {};
  EventManager::OnUpdateHeartFrame.Remove(this, &HeartFrame::GetTime);
}

void HeartFrame::GetTime() {
  StopRoutine(_crTime);
  _crTime = {};
  if (GameManager* manager = Singleton<GameManager>::Instance()) manager->RefreshHeart();
  // A countdown's first step runs inside StartRoutine and may itself call GetTime (infinite hearts
  // that already ended): the handle of that nested start is the live one and must not be replaced.
  const unsigned generation = ++_timeGeneration;
  engine::RoutineHandle started;
  if (!InfiniteHeartsRunning()) {
    // Must come first, because GetNextHeartTime reads the stamp that this call may move.
    RefreshHeartBasedOnOfflineTime();
    started = StartRoutine(CountdownNormalHeart(GetNextHeartTime()));
  } else {
    const engine::DateTime now = engine::Clock::UtcNow();
    // An end time that can't be parsed becomes now, so the countdown ends infinite hearts on its
    // first step.
    started = StartRoutine(CountdownInfinityHeart(engine::DateTime::Parse(UserData::HeartTime()).value_or(now)));
  }
  // For example, this call takes generation 1 and a nested one takes 2; back here 1 no longer
  // matches, so the older handle is dropped.
  if (generation == _timeGeneration) _crTime = started;
}

// Credits whole periods since the stamp. With 2.5 periods gone and three or more hearts missing,
// it adds two hearts and moves the stamp forward by two periods, so the half period already waited
// is kept.
void HeartFrame::RefreshHeartBasedOnOfflineTime() {
  const engine::DateTime now = engine::Clock::UtcNow();
  const engine::DateTime start = engine::DateTime::Parse(UserData::TimHeartCountdown()).value_or(now);
  const double periods = std::floor((now - start) / kHeartPeriodSeconds);
  // Also covers a stamp in the future, where the period count is negative, and a count already at
  // the maximum.
  if (periods <= 0 || UserData::Heart() > Configs::HEART_MAX - 1) return;
  if (periods >= Configs::HEART_MAX - UserData::Heart()) {
    UserData::SetHeart(Configs::HEART_MAX);
    UserData::SetTimHeartCountdown("");
    return;
  }
  UserData::SetHeart(UserData::Heart() + static_cast<int>(periods));
  UserData::SetTimHeartCountdown(start.AddSeconds(periods * kHeartPeriodSeconds).Format());
}

engine::DateTime HeartFrame::GetNextHeartTime() {
  const engine::DateTime now = engine::Clock::UtcNow();
  return engine::DateTime::Parse(UserData::TimHeartCountdown()).value_or(now).AddSeconds(kHeartPeriodSeconds);
}

// Checks and draws before each wait, so the display is right from the first step. The saved values
// are read again every time because other code can change them between steps.
engine::Routine HeartFrame::CountdownNormalHeart(engine::DateTime targetTime) {
  while (true) {
    if (InfiniteHeartsRunning()) {
      GetTime();
      co_return;
    }
    if (UserData::Heart() >= Configs::HEART_MAX) {
      ShowFull();
      SetHeartSprite(kNormalHeart);
      co_return;
    }
    const engine::DateTime now = engine::Clock::UtcNow();
    // The margin matches the one-second step, so a heart due before the next step is given now, up
    // to a second early.
    if (targetTime - now <= 1.0) {
      UserData::SetHeart(UserData::Heart() + 1);
      if (UserData::Heart() >= Configs::HEART_MAX) {
        ShowFull();
        co_return;
      }
      // Saves the new period's start together with the new target, so a later offline credit
      // doesn't count the finished period twice.
      UserData::SetTimHeartCountdown(now.Format());
      targetTime = now.AddSeconds(kHeartPeriodSeconds);
    }
    if (UserData::Heart() >= 0) SetText(std::to_string(UserData::Heart()));
    ShowRefill(true);
    SetHeartSprite(kNormalHeart);
    co_await engine::WaitForSecondsRealtime(STEP_SECONDS);
  }
}

engine::Routine HeartFrame::CountdownInfinityHeart(engine::DateTime endTime) {
  while (true) {
    const double left = endTime - engine::Clock::UtcNow();
    if (left <= 0) {
      // The infinite state is cleared before GetTime; otherwise GetTime would choose this same
      // countdown again, and its first step would call back without end.
      UserData::SetHeartTime("");
      UserData::SetIsInfinityHeart(false);
      GetTime();
      co_return;
    }
    SetText(GetCountdownString(left));
    SetHeartSprite(kInfiniteHeart);
    ShowRefill(false);
    co_await engine::WaitForSecondsRealtime(STEP_SECONDS);
  }
}

// Drops the fraction and adds one, so an exact value also moves up: 3600 seconds gives "2h", while
// 3599 gives "60m". Days start only at two, so 100000 seconds reads "28h".
std::string HeartFrame::GetCountdownString(double secondsLeft) {
  const double days = secondsLeft / 86400.0;
  const double hours = secondsLeft / 3600.0;
  const double minutes = secondsLeft / 60.0;
  if (days >= 2) return fmt::format("{}days", static_cast<long long>(days) + 1);
  if (hours >= 1) return fmt::format("{}h", static_cast<long long>(hours) + 1);
  if (minutes >= 1) return fmt::format("{}m", static_cast<long long>(minutes) + 1);
  return fmt::format("{}s", static_cast<long long>(secondsLeft) + 1);
}

// Writes the maximum back as well, which brings a count above it down to the cap.
void HeartFrame::ShowFull() {
  UserData::SetHeart(Configs::HEART_MAX);
  UserData::SetTimHeartCountdown("");
  SetText("Full");
  ShowRefill(false);
}

void HeartFrame::SetHeartSprite(std::size_t index) {
  engine::UIImage* image = _heart.Get();
  if (image && index < _spHeart.size()) image->SetSprite(_spHeart[index]);
}

void HeartFrame::SetText(std::string text) {
  if (engine::Text* label = _txtHeart.Get()) label->SetText(std::move(text));
}

void HeartFrame::ShowRefill(bool isShow) {
  if (engine::GameObject* button = _btnRefill.Get()) button->SetActive(isShow);
}

void HeartFrame::Deserialize(const engine::Json& fields, engine::PrefabContext& context) {
  context.Read(fields, FIELD(_txtHeart));
  context.Read(fields, FIELD(_heart));
  context.Read(fields, FIELD(_spHeart));
  context.Read(fields, FIELD(_btnRefill));
}
