#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/services/AdTypes.h"
#include "engine/tween/TweenHandle.h"

namespace VelmoraSDK {

// The banner view of the ads hub: created hidden at initialisation, shown and hidden on request,
// reloaded after a failed load with a growing delay. Requests before initialisation do nothing.
class Banner : public engine::Component {
 public:
  void InitializeBannerAds(bool isAdaptive, engine::AdViewPosition position);
  void ShowBanner(bool isEnable);
  float GetBannerHeight() const;
  // After `delay` seconds of scaled time: stop the view's own refresh and load it again.
  void ReloadBanner(float delay);

  bool IsInit() const { return _isInit; }
  int RetryAttempt() const { return _retryAttempt; }

 private:
  void OnLoadFailed();

  std::string _bannerAdUnitId;
  bool _isInit = false;
  engine::TweenHandle _reload;
  int _retryAttempt = 0;
};

}  // namespace VelmoraSDK
