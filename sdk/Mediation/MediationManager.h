#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/services/AdTypes.h"
#include "engine/services/IAnalyticsService.h"
#include "engine/services/IAttributionService.h"
#include "sdk/FirebaseLogParams.h"
#include "sdk/Mediation/Banner.h"
#include "sdk/Mediation/Interstitials.h"
#include "sdk/Mediation/Mrec.h"
#include "sdk/Mediation/Rewarded.h"
#include "sdk/VL_Singleton.h"

namespace VelmoraSDK {

// The ads hub: starts the ad mediation once the consent gate allows it, is the one entry through
// which screens ask for a rewarded ad or an interstitial, and reports every paid impression to
// analytics and attribution. Carries the four format components on its own object. Survives
// scene loads.
class MediationManager : public VL_Singleton<MediationManager> {
 public:
  // Starts the mediation service and, once it has initialised, the formats.
  void InitializeMediation();

  // `callBack` is answered exactly once, on a later frame: true only when the reward was earned.
  void ShowRewarded(std::function<void(bool)> callBack);
  // The level gate ("level_show_inter"), then the interstitial format. `callBack` (may be empty)
  // is answered exactly once, on a later frame: true when an ad was shown and closed.
  void ShowInterstitials(bool isResume, std::function<void(bool)> callBack);

  void ShowBanner(bool isEnable);
  void ShowMrec(bool isEnable);
  // Counted: each hide needs its own unhide before the medium rectangle shows again.
  void HideMrec(bool isHide);
  bool CheckIntersCondition(bool isResume) const;
  bool IsRewardAvailble() const;

  // Ad-unit tiers (empty entries left out) and ids, from the services settings.
  std::vector<std::string> INTERSTITIAL_ID() const;
  std::vector<std::string> REWARDED_ID() const;
  std::string BANNER_ID() const;
  std::string MREC_ID() const;
  bool IsAdaptiveBanner() const { return _isAdaptiveBanner; }
  engine::AdViewPosition BannerPosition() const { return _bannerPosition; }
  engine::AdViewPosition MrectPosition() const { return _mrectPosition; }

  // "level_end" for a won level: timePlay in milliseconds, rev the accumulated ad revenue.
  void LogEventTimeCompleted(int Level, float timePlay, float rev);
  void LogAdRevenue(const std::string& network, engine::MediationNetworkKind kind, double revenue,
                    const std::string& currency, const std::map<std::string, std::string>& values);
  // Adds to the revenue accumulated over played levels.
  void TotalRev(float rev);

  // Records waiting for the analytics service, in arrival order.
  const std::vector<FirebaseLogParams>& PendingRecords() const { return _listTempImpressionData; }
  int MrecHideCount() const { return _mrecHideCount; }
  Interstitials* InterAd() const { return _interAd.Get(); }
  Rewarded* RewardAd() const { return _rewardAd.Get(); }
  Banner* BannerAd() const { return _bannerAd.Get(); }
  Mrec* MrecAd() const { return _mrecAd.Get(); }

  static bool IsShowingAds() { return isShowingAds_; }
  static void ToggleIsShowingAds(bool value);
  static inline engine::Event<bool> onAdsStateChange;
  static bool IsInitialize() { return isInitialize_; }
  static inline bool IsSkipResumeAds = true;
  static inline bool IsBlockResume = false;
  static inline bool IsShowingMrec = false;
  // IsBlockResume goes back to false 0.6 s of scaled time from now, unless `owner` is gone.
  static void StartResumeBlock(engine::Component* owner);
  // Tests share one process: the ad flags as at launch.
  static void ResetAdStateForTests();

  void Deserialize(const engine::Json& fields, engine::PrefabContext& context);
  // Finds (or adds) the format components on its own object.
  void Awake() override;
  // Subscribes to the analytics ready signal and the paid-revenue events.
  void Start() override;
  void OnApplicationFocus(bool hasFocus) override;

 private:
  void OnFirebaseInitSuccess();
  void OnMediationInitialized();
  void StartFormats();
  void OnAdRevenuePaidEvent(const std::string& adUnitId, const engine::AdInfo& info);
  void LogAdImpression(std::vector<engine::AnalyticsParameter> params);
  // Delivers an answer given during the request's own frame on the next one.
  std::function<void(bool)> AnswerLater(std::function<void(bool)> callBack);
  engine::Routine AnswerNextFrame(std::function<void(bool)> callBack, bool value);

  bool _isDebug = false;
  bool _isAdaptiveBanner = true;
  engine::AdViewPosition _bannerPosition = engine::AdViewPosition::BottomCenter;
  engine::AdViewPosition _mrectPosition = engine::AdViewPosition::Centered;

  engine::Ref<Interstitials> _interAd;
  engine::Ref<Rewarded> _rewardAd;
  engine::Ref<Banner> _bannerAd;
  engine::Ref<Mrec> _mrecAd;
  std::vector<FirebaseLogParams> _listTempImpressionData;
  int _mrecHideCount = 0;

  static inline bool isShowingAds_ = false;
  static inline bool isInitialize_ = false;
};

}  // namespace VelmoraSDK
