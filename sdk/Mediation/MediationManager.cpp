/*
 * Routes ad requests from the game to the four format components and passes their revenue on to
 * analytics and attribution. InitializeMediation hands consent and unit ids to the service, whose
 * ready signal leads to StartFormats. Interstitial, banner and medium rectangle requests pass a
 * level gate or remote switch first, and answers to full-screen requests come back through
 * AnswerLater. Analytics records made before Firebase is ready wait in a list that
 * OnFirebaseInitSuccess empties. The showing and resume flags are static, so the formats change
 * them without holding the manager.
 */
#include "sdk/Mediation/MediationManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "engine/content/PrefabContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/Services.h"
#include "engine/tween/Tweens.h"
#include "sdk/FirebaseManager.h"
#include "sdk/Mediation/AdsUiHooks.h"
#include "sdk/Mediation/Banner.h"
#include "sdk/Mediation/Interstitials.h"
#include "sdk/Mediation/Mrec.h"
#include "sdk/Mediation/Rewarded.h"
#include "sdk/VL_Data.h"
#include "sdk/VL_Utils.h"

namespace VelmoraSDK {
namespace {

constexpr float kResumeBlockSeconds = 0.6f;

engine::IAdMediation& Ads() { return engine::Services::AdMediation(); }

// Non-empty ids in order, each once.
std::vector<std::string> Distinct(std::initializer_list<const std::vector<std::string>*> lists) {
  std::vector<std::string> out;
  for (const auto* list : lists)
    for (const std::string& id : *list)
      if (!id.empty() && std::find(out.begin(), out.end(), id) == out.end()) out.push_back(id);
  return out;
}

std::vector<std::string> NonEmpty(std::vector<std::string> ids) {
  std::erase(ids, std::string());
  return ids;
}

// No separator goes before the first id: a and b give "a,b".
std::string Joined(const std::vector<std::string>& ids) {
  std::string out;
  for (const std::string& id : ids) out += (out.empty() ? "" : ",") + id;
  return out;
}

// Keys come out in the map's sorted order, so ad_type precedes ad_unit. The size test against 1
// allows for the opening brace.
std::string MapText(const std::map<std::string, std::string>& values) {
  std::string out = "{";
  for (const auto& [key, value] : values) out += (out.size() > 1 ? ", " : "") + key + ": " + value;
  return out + "}";
}

// A component already on the object is kept, so its settings survive and no second one of its type
// is added.
template <typename T>
engine::Ref<T> FindOrAdd(engine::GameObject* object) {
  T* found = object->GetComponent<T>();
  return engine::Ref<T>(found ? found : object->AddComponent<T>());
}

}  // namespace

void MediationManager::Deserialize(const engine::Json& fields, engine::PrefabContext& context) {
  context.Read(fields, FIELD(_isDebug));
  context.Read(fields, FIELD(_isAdaptiveBanner));
}

void MediationManager::Awake() {
  _interAd = FindOrAdd<Interstitials>(gameObject());
  _rewardAd = FindOrAdd<Rewarded>(gameObject());
  _bannerAd = FindOrAdd<Banner>(gameObject());
  _mrecAd = FindOrAdd<Mrec>(gameObject());
  engine::Object::DontDestroyOnLoad(gameObject());
  // Static flags outlive a manager, so a new one sets them back to their starting values.
  IsShowingMrec = false;
  IsSkipResumeAds = true;
  IsBlockResume = false;
}

void MediationManager::Start() {
  IsSkipResumeAds = true;
  engine::Ref<MediationManager> self(this);
  // The event belongs to the class, not to this object, so the handler checks that the manager
  // still exists.
  FirebaseManager::onFirebaseInitSuccess.Add({this, 1}, [self] {
    if (MediationManager* manager = self.Get()) manager->OnFirebaseInitSuccess();
  });
  for (auto format :
       {engine::AdFormat::Interstitial, engine::AdFormat::Rewarded, engine::AdFormat::Banner, engine::AdFormat::MRec}) {
    Ads().Events(format).RevenuePaid.Add({this, 2}, [self](const std::string& unit, const engine::AdInfo& info) {
      if (MediationManager* manager = self.Get()) manager->OnAdRevenuePaidEvent(unit, info);
    });
  }
}

// An empty entry is no ad unit: loading it would "fill" a tier nobody configured.
std::vector<std::string> MediationManager::INTERSTITIAL_ID() const {
  return NonEmpty(engine::Services::Settings().adUnits.interstitial);
}
std::vector<std::string> MediationManager::REWARDED_ID() const {
  return NonEmpty(engine::Services::Settings().adUnits.rewarded);
}
std::string MediationManager::BANNER_ID() const { return engine::Services::Settings().adUnits.banner; }
std::string MediationManager::MREC_ID() const { return engine::Services::Settings().adUnits.mrec; }

void MediationManager::InitializeMediation() {
  VL_Utils::Log("InitializeMediation", VL_Utils::LogType::Info);
  const std::vector<std::string> inter = INTERSTITIAL_ID(), rewarded = REWARDED_ID();
  // Only the full-screen formats go in this list; an id used for both interstitial and rewarded
  // ads appears once.
  Ads().SetExtraParameter("disable_b2b_ad_unit_ids", Joined(Distinct({&inter, &rewarded})));
  engine::Log::Info("Mediation_testing: Disable B2B Inter & reward");
  engine::Ref<MediationManager> self(this);
  // Added before Initialize, so a completion reported during that call is not missed.
  Ads().Initialized.Add({this, 3}, [self] {
    if (MediationManager* manager = self.Get()) manager->OnMediationInitialized();
  });
  // What the player answered, never a blanket yes: without consent the ads are not personalised.
  Ads().SetHasUserConsent(engine::Services::Consent().CanRequestAds());
  Ads().SetDoNotSell(false);
  Ads().SetUserId("USER_ID");
  // Wrapped in vectors so Distinct can take them; an empty banner or rectangle id drops out there.
  const std::vector<std::string> banner{BANNER_ID()}, mrec{MREC_ID()};
  Ads().Initialize(Distinct({&inter, &rewarded, &banner, &mrec}));
}

void MediationManager::OnMediationInitialized() {
  engine::Log::Info("Mediation_testing: initialize mediation completed");
  StartFormats();
  if (_isDebug) Ads().ShowDebugger();
}

void MediationManager::StartFormats() {
  // Rewarded ads start even when the ad switch is off. The switch then holds back the
  // interstitials and leaves isInitialize_ unset.
  if (Rewarded* rewarded = _rewardAd.Get()) rewarded->InitializeRewardedAds();
  if (!VL_Data::MediationEnableAd()) return;
  if (Interstitials* inter = _interAd.Get()) inter->InitializeInterstitialAds();
  isInitialize_ = true;
}

// Wraps the caller's answer so it does not run inside the request call. A request in frame 100
// refused at once is answered in frame 101, while an ad closed in frame 900 answers directly. An
// empty callback gives an empty wrapper, which is why callers test it before use.
std::function<void(bool)> MediationManager::AnswerLater(std::function<void(bool)> callBack) {
  if (!callBack) return nullptr;
  engine::Ref<MediationManager> self(this);
  const std::int64_t frame = engine::Time::FrameCount();
  return [self, frame, callBack = std::move(callBack)](bool value) {
    if (engine::Time::FrameCount() != frame) {
      callBack(value);
      return;
    }
    if (MediationManager* manager = self.Get()) manager->StartRoutine(manager->AnswerNextFrame(callBack, value));
  };
}

engine::Routine MediationManager::AnswerNextFrame(std::function<void(bool)> callBack, bool value) {
  co_await engine::NextFrame{};
  callBack(value);
}

void MediationManager::ShowInterstitials(bool isResume, std::function<void(bool)> callBack) {
  auto answer = AnswerLater(std::move(callBack));
  // With level_show_inter at 3, levels up to 3 are refused and level 4 is the first to pass.
  // Resume requests skip the gate.
  if (!isResume && VL_Data::CurrentLevel() < VL_Data::GetIntData("level_show_inter") + 1) {
    if (answer) answer(false);
    return;
  }
  if (Interstitials* inter = _interAd.Get()) inter->ShowInterstitial(isResume, std::move(answer));
  else if (answer) answer(false);
}

void MediationManager::ShowRewarded(std::function<void(bool)> callBack) {
  auto answer = AnswerLater(std::move(callBack));
  if (Rewarded* rewarded = _rewardAd.Get()) rewarded->ShowRewarded(std::move(answer));
  else if (answer) answer(false);
}

void MediationManager::ShowBanner(bool isEnable) {
  // With the switch off a show request becomes a hide, so a banner already on screen goes away.
  if (!VL_Data::GetBoolData("show_banner_max")) isEnable = false;
  if (Banner* banner = _bannerAd.Get()) banner->ShowBanner(isEnable);
}

void MediationManager::ShowMrec(bool isEnable) {
  if (!VL_Data::GetBoolData("show_mrec_MAX")) isEnable = false;
  if (Mrec* mrec = _mrecAd.Get()) mrec->ShowMrec(isEnable);
}

void MediationManager::HideMrec(bool isHide) {
  Mrec* mrec = _mrecAd.Get();
  // While the switch is off the view is kept hidden and the count does not move.
  if (!VL_Data::GetBoolData("show_mrec_MAX")) {
    if (mrec) mrec->HideMrec(true);
    return;
  }
  if (isHide) {
    if (mrec) mrec->HideMrec(true);
    ++_mrecHideCount;
    return;
  }
  // After two hides the first unhide leaves the count at 1 and the view hidden; the second brings
  // it to 0 and shows it.
  --_mrecHideCount;
  if (_mrecHideCount > 0) return;
  if (mrec) mrec->HideMrec(false);
}

bool MediationManager::CheckIntersCondition(bool isResume) const {
  const Interstitials* inter = _interAd.Get();
  return inter && inter->IsReady(isResume);
}

bool MediationManager::IsRewardAvailble() const {
  const Rewarded* rewarded = _rewardAd.Get();
  return rewarded && rewarded->IsAvailble();
}

void MediationManager::OnApplicationFocus(bool hasFocus) {
  if (!hasFocus) return;
  isShowingAds_ = false;
  if (!AdsUiHooks::IsShowingSplash()) return;
  AdsUiHooks::ShowSplash(false, false, nullptr);
  // Passing true leaves the pacing out, so this asks whether the interstitial format has started
  // and holds a loaded ad; if not, the service is initialised again, this time with no unit list.
  if (!CheckIntersCondition(true)) Ads().Initialize(std::nullopt);
}

void MediationManager::OnAdRevenuePaidEvent(const std::string& adUnitId, const engine::AdInfo& info) {
  LogAdImpression({
      {"ad_platform", "AppLovin"},
      {"ad_source", info.networkName},
      {"ad_unit_name", adUnitId},
      {"ad_format", info.adFormat},
      {"value", info.revenue},
      {"currency", "USD"},
  });
  LogAdRevenue(info.networkName, engine::MediationNetworkKind::ApplovinMax, info.revenue, "USD",
               {{"ad_unit", adUnitId}, {"ad_type", info.adFormat}, {"placement", info.placement}});
}

void MediationManager::LogAdImpression(std::vector<engine::AnalyticsParameter> params) {
  // Kept until Firebase is ready; the event name is stored with the parameters because level_end
  // records share the list.
  if (!FirebaseManager::IsReady()) {
    _listTempImpressionData.push_back({"ad_impression", std::move(params)});
    return;
  }
  engine::Services::Analytics().LogEvent("ad_impression", params);
}

void MediationManager::LogAdRevenue(const std::string& network, engine::MediationNetworkKind kind, double revenue,
                                    const std::string& currency, const std::map<std::string, std::string>& values) {
  engine::Services::Attribution().LogAdRevenue({network, kind, revenue, currency, values});
  // Each reported revenue also adds to the stored total, narrowed to float.
  TotalRev(static_cast<float>(revenue));
  engine::Log::Info(
      fmt::format("==> Log ads revenue: NetworkName: {} - NetworkType: {} - Revenue: {} - Currency: {} - "
                  "Dictionary: {}",
                  network, engine::MediationNetworkKindName(kind), revenue, currency, MapText(values)));
}

void MediationManager::TotalRev(float rev) {
  VL_Data::SetTotalRevTimePLayLevel(VL_Data::TotalRevTimePLayLevel() + rev);
}

void MediationManager::ToggleIsShowingAds(bool value) {
  // Setting the same value again emits nothing, so listeners are not called twice for one state.
  if (isShowingAds_ == value) return;
  isShowingAds_ = value;
  onAdsStateChange.Emit(value);
}

void MediationManager::StartResumeBlock(engine::Component* owner) {
  engine::Tweens::DelayedCall(engine::Ref<engine::Object>(owner), kResumeBlockSeconds, [] { IsBlockResume = false; });
}

void MediationManager::ResetAdStateForTests() {
  isShowingAds_ = false;
  isInitialize_ = false;
  IsSkipResumeAds = true;
  IsBlockResume = false;
  IsShowingMrec = false;
  // Assigning a fresh event also drops listeners left by an earlier test.
  onAdsStateChange = {};
  AdsUiHooks::ResetForTests();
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
  // Emptied after sending, so a repeated ready signal does not log the records twice.
  _listTempImpressionData.clear();
}

}  // namespace VelmoraSDK
