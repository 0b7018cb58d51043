#include "sdk/Mediation/MediationManager.h"

#include <string>

#include "engine/services/Services.h"
#include "sdk/FirebaseManager.h"

namespace VelmoraSDK {

void MediationManager::Awake() { engine::Object::DontDestroyOnLoad(gameObject()); }

void MediationManager::Start() {
  engine::Ref<MediationManager> self(this);
  FirebaseManager::onFirebaseInitSuccess.Add({this, 1}, [self] {
    if (MediationManager* manager = self.Get()) manager->OnFirebaseInitSuccess();
  });
}

void MediationManager::LogEventTimeCompleted(int Level, float timePlay, float rev) {
  std::vector<engine::AnalyticsParameter> params{
      {"level", std::to_string(Level)},
      {"play_duration", static_cast<double>(timePlay)},
      {"result", "win"},
      {"accumulate_revenue", static_cast<double>(rev)},
  };
  if (!FirebaseManager::IsReady()) {
    _listTempImpressionData.push_back({"level_end", std::move(params)});
    return;
  }
  engine::Services::Analytics().LogEvent("level_end", params);
}

void MediationManager::OnFirebaseInitSuccess() {
  for (const FirebaseLogParams& record : _listTempImpressionData)
    engine::Services::Analytics().LogEvent(record.EventName, record.Params);
  _listTempImpressionData.clear();
}

}  // namespace VelmoraSDK
