#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/services/AdTypes.h"
#include "sdk/Mediation/AdTierWaterfall.h"

namespace VelmoraSDK {

// The rewarded format of the ads hub: loads through the tier waterfall, shows on request and
// answers each requester exactly once with whether the reward was earned.
class Rewarded : public engine::Component {
 public:
  // Starts the format with the hub's rewarded tiers; once.
  void InitializeRewardedAds();
  // `callBack` gets true only when the reward arrived before the ad closed. A request while an ad
  // is on screen is answered false at once and the shown ad keeps its requester.
  void ShowRewarded(std::function<void(bool)> callBack);
  bool IsAvailble() const;

  bool IsInit() const { return _isInit; }
  int CurrentAdTiers() const { return _waterfall.CurrentTier(); }
  int RetryAttempt() const { return _waterfall.RetryAttempt(); }

  void OnApplicationFocus(bool hasFocus) override;

 private:
  void LoadRewardedAd();
  void OnLoaded();
  void OnLoadFailed();
  void OnDisplayed();
  void OnHidden();
  void OnDisplayFailed();
  void OnRewardReceived();
  void CloseShow();
  engine::Routine CheckReturn();

  AdTierWaterfall _waterfall;
  PendingAdCallback _callBack;
  bool _isInit = false;
  bool _canReceiveReward = false;
  bool _isDisplayed = false;
  bool showing_ = false;  // between the show request and its hidden or display-failed event
  bool focusLeftDuringShow_ = false;
};

}  // namespace VelmoraSDK
