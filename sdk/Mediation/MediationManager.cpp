#include "sdk/Mediation/MediationManager.h"

#include <string>

#include "engine/services/Services.h"
#include "sdk/FirebaseManager.h"

namespace VelmoraSDK {

void MediationManager::Awake() {
  engine::Object::DontDestroyOnLoad(gameObject());
  SubscribeAdEvents();
}

void MediationManager::Start() {
  engine::Ref<MediationManager> self(this);
  FirebaseManager::onFirebaseInitSuccess.Add({this, 1}, [self] {
    if (MediationManager* manager = self.Get()) manager->OnFirebaseInitSuccess();
  });
}

const std::string& MediationManager::REWARDED_ID() {
  static const std::string id = "dragoncrawl-rewarded-0";
  return id;
}

const std::string& MediationManager::INTERSTITIAL_ID() {
  static const std::string id = "dragoncrawl-inter-0";
  return id;
}

void MediationManager::SubscribeAdEvents() {
  engine::Ref<MediationManager> self(this);
  engine::IAdMediation& ads = engine::Services::AdMediation();
  engine::AdEvents& rewarded = ads.Events(engine::AdFormat::Rewarded);
  rewarded.RewardReceived.Add({this, 10}, [self](const std::string& unit, const engine::AdReward&, const engine::AdInfo&) {
    if (MediationManager* m = self.Get(); m && unit == REWARDED_ID()) m->rewardedShow_.rewardEarned = true;
  });
  rewarded.Hidden.Add({this, 11}, [self](const std::string& unit, const engine::AdInfo&) {
    if (MediationManager* m = self.Get(); m && unit == REWARDED_ID())
      m->Finish(m->rewardedShow_, m->rewardedShow_.rewardEarned);
  });
  rewarded.DisplayFailed.Add({this, 12}, [self](const std::string& unit, const engine::AdError&, const engine::AdInfo&) {
    if (MediationManager* m = self.Get(); m && unit == REWARDED_ID()) m->Finish(m->rewardedShow_, false);
  });
  engine::AdEvents& inter = ads.Events(engine::AdFormat::Interstitial);
  inter.Hidden.Add({this, 13}, [self](const std::string& unit, const engine::AdInfo&) {
    if (MediationManager* m = self.Get(); m && unit == INTERSTITIAL_ID()) m->Finish(m->interShow_, true);
  });
  inter.DisplayFailed.Add({this, 14}, [self](const std::string& unit, const engine::AdError&, const engine::AdInfo&) {
    if (MediationManager* m = self.Get(); m && unit == INTERSTITIAL_ID()) m->Finish(m->interShow_, false);
  });
}

void MediationManager::Finish(PendingShow& show, bool value) {
  if (!show.active) return;
  auto callBack = std::move(show.callBack);
  show = PendingShow{};
  if (callBack) callBack(value);
}

engine::Routine MediationManager::AnswerNextFrame(std::function<void(bool)> callBack, bool value) {
  co_await engine::NextFrame{};
  if (callBack) callBack(value);
}

void MediationManager::ShowRewarded(std::function<void(bool)> callBack) {
  engine::IAdMediation& ads = engine::Services::AdMediation();
  if (rewardedShow_.active || !ads.IsAdReady(engine::AdFormat::Rewarded, REWARDED_ID())) {
    if (!rewardedShow_.active) ads.LoadAd(engine::AdFormat::Rewarded, REWARDED_ID());
    StartRoutine(AnswerNextFrame(std::move(callBack), false));
    return;
  }
  rewardedShow_ = PendingShow{std::move(callBack), true, false};
  ads.ShowAd(engine::AdFormat::Rewarded, REWARDED_ID());
}

void MediationManager::ShowInterstitials(bool /*isResume*/, std::function<void(bool)> callBack) {
  engine::IAdMediation& ads = engine::Services::AdMediation();
  if (interShow_.active || !ads.IsAdReady(engine::AdFormat::Interstitial, INTERSTITIAL_ID())) {
    if (!interShow_.active) ads.LoadAd(engine::AdFormat::Interstitial, INTERSTITIAL_ID());
    StartRoutine(AnswerNextFrame(std::move(callBack), false));
    return;
  }
  interShow_ = PendingShow{std::move(callBack), true, false};
  ads.ShowAd(engine::AdFormat::Interstitial, INTERSTITIAL_ID());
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
