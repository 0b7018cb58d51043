/*
 * Loads an app open ad, shows it while the start-up loading screen is still up, and reports the
 * revenue it earns. InitAOA initialises the ad service and then loads; OnLoaded stores the ad,
 * attaches its events and may show it straight away. When loading fails, showing is not allowed or
 * the ad closes, ForceDoneLoad ends the loading screen so the game can go on. Callbacks from the
 * ad service hold a Ref to the manager, as they can arrive after it is destroyed.
 */
#include "sdk/Mediation/AppOpenAdManager.h"

#include <fmt/format.h>

#include <exception>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/services/Services.h"
#include "sdk/FirebaseManager.h"
#include "sdk/Mediation/AdsUiHooks.h"
#include "sdk/Mediation/MediationManager.h"
#include "sdk/VL_Data.h"
#include "sdk/VL_Utils.h"

namespace VelmoraSDK {
namespace {

constexpr double kAdValidHours = 4.0;
constexpr float kFirstResendSeconds = 2.f;
constexpr std::uintptr_t kAppStateTag = 1;

void Info(const std::string& line) { VL_Utils::Log(line, VL_Utils::LogType::Info); }

}  // namespace

AppOpenAdManager* AppOpenAdManager::Instance() { return engine::FindFirstObjectOfType<AppOpenAdManager>(); }

void AppOpenAdManager::Awake() {
  engine::Ref<AppOpenAdManager> self(this);
  engine::Services::MobileAds().AppStateChanged.Add({this, kAppStateTag}, [self](engine::AppState state) {
    if (AppOpenAdManager* m = self.Get()) m->OnAppStateChanged(state);
  });
  engine::Object::DontDestroyOnLoad(gameObject());
  // The key is read before it is set. In the other order the first launch would find its own mark
  // and not count as a first open.
  _isFirstOpen = !VL_Data::CheckUniqueKey("IsFirstOpen");
  VL_Data::SetUniqueKey("IsFirstOpen");
}

void AppOpenAdManager::OnDestroy() {
  // Owner and tag must match the pair used in Awake, since together they identify the handler to
  // remove.
  engine::Services::MobileAds().AppStateChanged.Remove({this, kAppStateTag});
  StopAllRoutines();
}

void AppOpenAdManager::InitAOA() {
  // Settings hold our own unit id; a network's sample id never stands in for an empty one.
  AndroidUnitID = engine::Services::Settings().adUnits.appOpen;
  Info(" AOA: Initializing");
  engine::Ref<AppOpenAdManager> self(this);
  engine::Services::MobileAds().Initialize([self] {
    AppOpenAdManager* m = self.Get();
    if (!m) return;
    Info(" AOA: MobileAds SDK is initialized");
    m->LoadAppOpenAd();
  });
}

void AppOpenAdManager::LoadAppOpenAd() {
  // The previous ad is destroyed before a new request, so at most one is held and IsAdAvailable
  // stays false until the new one arrives.
  if (_appOpenAd) {
    _appOpenAd->Destroy();
    _appOpenAd.reset();
  }
  if (AndroidUnitID.empty()) {
    Info(" AOA: no app open ad unit id, not loading");
    AdsUiHooks::ForceDoneLoad();
    return;
  }
  Info(" AOA: Loading the app open ad.");
  engine::Ref<AppOpenAdManager> self(this);
  engine::Services::MobileAds().LoadAppOpenAd(
      AndroidUnitID, engine::AdRequest{},
      [self](std::shared_ptr<engine::IAppOpenAd> ad, std::optional<engine::AdError> error) {
        if (AppOpenAdManager* m = self.Get()) m->OnLoaded(std::move(ad), std::move(error));
      });
}

void AppOpenAdManager::OnLoaded(std::shared_ptr<engine::IAppOpenAd> ad, std::optional<engine::AdError> error) {
  if (!ad || error) {
    Info("app open ad failed to load an ad with error : " + (error ? error->message : std::string("no ad")));
    AdsUiHooks::ForceDoneLoad();
    return;
  }
  // Set before the availability check below, which reads it. An ad loaded at 10:00 counts as valid
  // until just before 14:00 by the local clock.
  _expireTime = engine::Clock::LocalNow().AddHours(kAdValidHours);
  _appOpenAd = std::move(ad);
  // Attached before any chance to show, or the opened and paid events of a quick show could be
  // missed.
  AttachAdEvents(*_appOpenAd);
  // _isDisplayed becomes true when an ad opens, which keeps an ad loaded later from showing
  // itself.
  if (_isForeground && !_isDisplayed && IsAdAvailable()) ShowAppOpenAd();
}

bool AppOpenAdManager::IsAdTimeValid() const { return engine::Clock::LocalNow() < _expireTime; }

bool AppOpenAdManager::IsAdAvailable() const { return _appOpenAd && _appOpenAd->CanShowAd() && IsAdTimeValid(); }

void AppOpenAdManager::ShowAppOpenAd() {
  // On a first open both flags must be on; on later launches show_open_ads alone decides.
  const bool allowed =
      VL_Data::GetBoolData("show_open_ads") && (!_isFirstOpen || VL_Data::GetBoolData("show_open_ads_first_open"));
  if (allowed) {
    if (!IsAdAvailable()) {
      // An expired ad is replaced instead of shown; the new one can then show itself from
      // OnLoaded.
      if (!IsAdTimeValid()) LoadAppOpenAd();
      return;
    }
    Info(" AOA: Showing app open ad.");
    // Once the loading screen is done the player is already in the game, so the ad is held back.
    if (!AdsUiHooks::IsDoneLoad()) {
      _appOpenAd->Show();
      return;
    }
    Info(" AOA: Loading done, cancel AOA");
  }
  AdsUiHooks::ForceDoneLoad();
}

void AppOpenAdManager::OnAppStateChanged(engine::AppState state) {
  Info(std::string(" AOA: App State changed to : ") + engine::AppStateName(state));
  _isForeground = state == engine::AppState::Foreground;
}

void AppOpenAdManager::AttachAdEvents(engine::IAppOpenAd& ad) {
  engine::Ref<AppOpenAdManager> self(this);
  ad.Paid.Add({this, 1}, [self](const engine::AdValue& value) {
    AppOpenAdManager* m = self.Get();
    if (!m) return;
    // Keeps an exception from the revenue report from passing into the ad service that raised the
    // event.
    try {
      m->LogAdImpression(value);
    } catch (const std::exception& e) {
      Info(std::string(" AOA: revenue report failed: ") + e.what());
    }
  });
  ad.ImpressionRecorded.Add({this, 2}, [] { Info(" AOA: App open ad recorded an impression."); });
  ad.Clicked.Add({this, 3}, [] {
    Info(" AOA: App open ad was clicked.");
    MediationManager::IsSkipResumeAds = true;
  });
  ad.FullScreenContentOpened.Add({this, 4}, [self] {
    Info(" AOA: App open ad full screen content opened.");
    if (AppOpenAdManager* m = self.Get()) m->_isDisplayed = true;
  });
  ad.FullScreenContentClosed.Add({this, 5}, [] {
    Info(" AOA: App open ad full screen content closed.");
    AdsUiHooks::ForceDoneLoad();
    MediationManager::IsSkipResumeAds = true;
  });
  ad.FullScreenContentFailed.Add({this, 6}, [self](const engine::AdError&) {
    // The failed ad is discarded by the new load. As a show that never opened leaves _isDisplayed
    // alone, the replacement may still show itself.
    if (AppOpenAdManager* m = self.Get()) m->LoadAppOpenAd();
  });
}

void AppOpenAdManager::LogAdImpression(const engine::AdValue& paid) {
  // The amount arrives in millionths of a currency unit: 12500 becomes 0.0125.
  const double value = static_cast<double>(paid.valueMicros) / 1'000'000.0;
  // The source is read from the ad currently held; if none is held, the report goes out with a
  // default-constructed source.
  const engine::AdapterResponseInfo source =
      _appOpenAd ? _appOpenAd->LoadedAdapterResponseInfo() : engine::AdapterResponseInfo{};
  Info(fmt::format(" AOA: paid impression from {} ({})", source.adSourceName, source.adSourceId));
  std::vector<engine::AnalyticsParameter> params{
      {"ad_platform", "Admob"},
      {"ad_source", source.adSourceName},
      {"ad_unit_name", source.adSourceId},
      {"ad_format", "Open Ads"},
      {"value", value},
      {"currency", paid.currencyCode},
  };
  if (FirebaseManager::IsReady()) {
    Info(" AOA: Firebase ready! SendAOA impression");
    engine::Services::Analytics().LogEvent("ad_impression", params);
  } else {
    // The parameters are copied into the routine, which outlives this call. OnDestroy stops it, so
    // an event still waiting then is not sent.
    StartRoutine(ResendImpression(params, kFirstResendSeconds));
  }
  engine::AdRevenueRecord record{source.adSourceName,
                                 engine::MediationNetworkKind::GoogleAdMob,
                                 value,
                                 paid.currencyCode,
                                 {{"ad_platform", "Admob"},
                                  {"ad_source", source.adSourceName},
                                  {"ad_unit_name", source.adSourceId},
                                  {"ad_format", "Open Ads"},
                                  {"value", fmt::format("{}", value)},
                                  {"currency", paid.currencyCode}}};
  // Attribution does not wait for analytics: it gets the revenue now, even while the analytics
  // event is still being retried.
  engine::Services::Attribution().LogAdRevenue(record);
  Info(fmt::format(" AOA: Log adRevenue - adSourceName {} - value {} - currencyCode {}", source.adSourceName, value,
                   paid.currencyCode));
  if (MediationManager* hub = MediationManager::Instance()) hub->TotalRev(static_cast<float>(value));
}

engine::Routine AppOpenAdManager::ResendImpression(std::vector<engine::AnalyticsParameter> params, float delay) {
  for (;;) {
    Info(fmt::format(" AOA: Firebase not ready, sending the impression again in {} s", delay));
    co_await engine::WaitForSeconds(delay);
    if (FirebaseManager::IsReady()) {
      Info(" AOA: Firebase ready! SendAOA impression");
      engine::Services::Analytics().LogEvent("ad_impression", params);
      co_return;
    }
    // Waits double without a cap: 2, 4, then 8 seconds, so readiness is tested about 2, 6 and 14
    // seconds after the impression.
    delay *= 2.f;
  }
}

}  // namespace VelmoraSDK
