#pragma once
#include "engine/core/DateTime.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/ui/Popups/Popup.h"

namespace engine {
class Text;
}

// Out of hearts: counts down to the next heart and offers a full refill for coins or one heart for
// a rewarded ad. Counts in real time, so it keeps going while it pauses the game.
class RefillPopup : public Popup {
 public:
  // Its row of the popup table.
  static const PopupRegistration<RefillPopup> REGISTRATION;

  static inline int COUNTDOWN_DURATION = 1800;
  static constexpr int CURRENT_COIN = 200;

  // Run by the UI root on every show: catches the hearts up and restarts the countdown.
  void InitData();
  void OnClickBuyCoin();
  void OnClickFree();
  void OnClickClose();

  bool IsClick() const { return _isClick; }

  // Fields: the popup base's, "_txtCoins", "_txtHeartUser", "_timerText" (@Text).
  void Deserialize(const engine::Json& fields, engine::PrefabContext& context);

 private:
  void LoadTimer();
  engine::Routine UpdateCountdown();
  void UpdateTimerDisplay(float timeLeft);
  void RestartTimer();
  // The ad's reward: one heart over any count, then the popup closes.
  void GrantFreeHeart();

  engine::Ref<engine::Text> _txtCoins;
  engine::Ref<engine::Text> _txtHeartUser;
  engine::Ref<engine::Text> _timerText;
  engine::DateTime _startTime;
  float _remainingTime = 0.f;
  bool _isClick = false;
  engine::RoutineHandle CrTimeCount;
};
