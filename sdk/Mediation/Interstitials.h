#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "sdk/Mediation/AdTierWaterfall.h"

namespace VelmoraSDK {

// The interstitial format of the ads hub: loads through the tier waterfall, spaces its ads by the
// remote "ads_interval" (unscaled seconds since the format started or the last ad closed) and
// covers the screen with the splash before an ad.
class Interstitials : public engine::Component {
 public:
  // Starts the format with the hub's interstitial tiers; once.
  void InitializeInterstitialAds();
  // `callBack` (may be empty) is answered exactly once: true when the ad was shown and closed,
  // false when none was shown (not started, paced out, not loaded, failed, another one showing).
  void ShowInterstitial(bool isResume, std::function<void(bool)> callBack);
  // An ad is loaded for the current tier and, unless `isResume`, the pacing allows it.
  bool IsReady(bool isResume) const;

  bool IsInit() const { return _isInit; }
  int CurrentAdTiers() const { return _waterfall.CurrentTier(); }
  int RetryAttempt() const { return _waterfall.RetryAttempt(); }
  float TimeInter() const { return _timeInter; }

  void Update() override;
  void OnApplicationFocus(bool hasFocus) override;

 private:
  void LoadInterstitial();
  void OnLoaded();
  void OnLoadFailed();
  void OnDisplayed();
  void OnHidden();
  void OnDisplayFailed();
  void OnSplashShown();
  void CloseShow();
  engine::Routine CheckReturn();

  AdTierWaterfall _waterfall;
  PendingAdCallback _callBack;
  float _timeInter = 0.f;
  bool _isInit = false;
  bool showing_ = false;  // from an accepted request to its hidden or display-failed event
  bool adAsked_ = false;  // the service was asked to show; until the show is over
};

}  // namespace VelmoraSDK
