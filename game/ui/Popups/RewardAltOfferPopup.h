#pragma once
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/ui/Popups/Popup.h"

namespace engine {
class Text;
class UIImage;
}  // namespace engine

// The second chance after a failed rewarded ad: the ad can be tried again once a 30-second real-
// time lock has run out, and an earned retry pays the reward of the popup it came from.
class RewardAltOfferPopup : public Popup {
 public:
  // Its row of the popup table.
  static const PopupRegistration<RewardAltOfferPopup> REGISTRATION;

  static constexpr int TIME_RETRY = 30;

  // Run by the UI root on every show: the reward to pay and a fresh lock.
  void SetInfo(std::function<void()> callbackReward);
  void OnClickAd();
  void OnClickClose();
  // Every close, paid or not, stores its time for the remote gate's interval.
  void OnClickHide(bool isFade, std::function<void()> callback) override;

  int TimeRetry() const { return _timeRetry; }

  void OnDisable() override;

  // Fields: the popup base's, "_textTryAgain" (@Text), "_iconAds" (@Images).
  void Deserialize(const engine::Json& fields, engine::PrefabContext& context);

 private:
  engine::Routine UpdateInterval();
  void UpdateBtnRetry();

  engine::Ref<engine::Text> _textTryAgain;
  std::vector<engine::Ref<engine::UIImage>> _iconAds;
  int _timeRetry = 0;
  std::function<void()> _callbackReward;
};
