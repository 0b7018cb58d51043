#pragma once
#include <vector>

#include "sdk/FirebaseLogParams.h"
#include "sdk/VL_Singleton.h"

namespace VelmoraSDK {

// The ads hub. So far only its analytics records of won levels: sent at once when the analytics
// service is ready, otherwise held until its ready signal. Survives scene loads.
class MediationManager : public VL_Singleton<MediationManager> {
 public:
  // "level_end" for a won level: timePlay in milliseconds, rev the accumulated ad revenue.
  void LogEventTimeCompleted(int Level, float timePlay, float rev);

  // Records waiting for the analytics service, in arrival order.
  const std::vector<FirebaseLogParams>& PendingRecords() const { return _listTempImpressionData; }

  void Awake() override;
  // Subscribes to the analytics ready signal.
  void Start() override;

 private:
  void OnFirebaseInitSuccess();

  std::vector<FirebaseLogParams> _listTempImpressionData;
};

}  // namespace VelmoraSDK
