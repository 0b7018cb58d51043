#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/DateTime.h"
#include "engine/core/Routine.h"
#include "engine/services/AnalyticsTypes.h"
#include "engine/services/IAppOpenAd.h"

namespace VelmoraSDK {

// One app-open ad from the mobile-ads service while the start-up loading screen is up: shown as
// soon as it loads, in the foreground, when the remote switches allow it; the loading screen is
// ended early when it fails, is not allowed, comes too late or closes. At most one per run.
class AppOpenAdManager : public engine::Component {
 public:
  // The first one in the loaded scenes; none when there is none.
  static AppOpenAdManager* Instance();

  // Starts the flow: initialises the mobile-ads service, then loads an ad.
  void InitAOA();
  void LoadAppOpenAd();
  void ShowAppOpenAd();
  bool IsAdAvailable() const;
  bool IsAdTimeValid() const;
  void OnAppStateChanged(engine::AppState state);
  void LogAdImpression(const engine::AdValue& value);

  bool IsFirstOpen() const { return _isFirstOpen; }
  bool IsDisplayed() const { return _isDisplayed; }

  void Awake() override;
  void OnDestroy() override;

 private:
  void OnLoaded(std::shared_ptr<engine::IAppOpenAd> ad, std::optional<engine::AdError> error);
  void AttachAdEvents(engine::IAppOpenAd& ad);
  engine::Routine ResendImpression(std::vector<engine::AnalyticsParameter> params, float delay);

  std::string AndroidUnitID;
  engine::DateTime _expireTime = engine::DateTime::Min();
  std::shared_ptr<engine::IAppOpenAd> _appOpenAd;
  bool _isDisplayed = false;
  bool _isFirstOpen = false;
  bool _isForeground = true;
};

}  // namespace VelmoraSDK
