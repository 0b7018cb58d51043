#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "sdk/FirebaseLogParams.h"
#include "sdk/VL_Singleton.h"

namespace VelmoraSDK {

// The ads hub: the one entry through which screens ask for a rewarded ad or an interstitial, and
// the analytics records of won levels (sent at once when the analytics service is ready, otherwise
// held until its ready signal). Survives scene loads.
class MediationManager : public VL_Singleton<MediationManager> {
 public:
  // `callBack` is answered exactly once, on a later frame: true only when the reward was earned.
  void ShowRewarded(std::function<void(bool)> callBack);
  // `callBack` (may be empty) is answered at most once, on a later frame: true when an ad was
  // shown and closed.
  void ShowInterstitials(bool isResume, std::function<void(bool)> callBack);

  static const std::string& REWARDED_ID();
  static const std::string& INTERSTITIAL_ID();

  // "level_end" for a won level: timePlay in milliseconds, rev the accumulated ad revenue.
  void LogEventTimeCompleted(int Level, float timePlay, float rev);

  // Records waiting for the analytics service, in arrival order.
  const std::vector<FirebaseLogParams>& PendingRecords() const { return _listTempImpressionData; }

  // Subscribes to the ad service's events.
  void Awake() override;
  // Subscribes to the analytics ready signal.
  void Start() override;

 private:
  struct PendingShow {
    std::function<void(bool)> callBack;
    bool active = false;
    bool rewardEarned = false;
  };

  void OnFirebaseInitSuccess();
  void SubscribeAdEvents();
  void Finish(PendingShow& show, bool value);
  engine::Routine AnswerNextFrame(std::function<void(bool)> callBack, bool value);

  std::vector<FirebaseLogParams> _listTempImpressionData;
  PendingShow rewardedShow_;
  PendingShow interShow_;
};

}  // namespace VelmoraSDK
