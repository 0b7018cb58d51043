/*
 * Runs interstitial ads from load to close, one show at a time. An accepted request raises the
 * splash, and once that is up OnSplashShown asks the service for the ad. The show then ends in
 * OnHidden, OnDisplayFailed or CheckReturn; each of these loads the next ad, answers the caller
 * and calls CloseShow. Loads and shows use the unit the waterfall currently points at, so the tier
 * must be settled before LoadInterstitial is called.
 */
#include "sdk/Mediation/Interstitials.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/Services.h"
#include "sdk/Mediation/AdsUiHooks.h"
#include "sdk/Mediation/MediationManager.h"
#include "sdk/SDKManager.h"
#include "sdk/VL_Data.h"
#include "sdk/VL_Utils.h"

namespace VelmoraSDK {
namespace {

constexpr auto kFormat = engine::AdFormat::Interstitial;
constexpr int kNumberedDisplayMilestones = 20;
// As the rewarded format's: the service's own closing events get this long to arrive first.
constexpr float kReturnCheckSeconds = 0.5f;

engine::IAdMediation& Ads() { return engine::Services::AdMediation(); }

}  // namespace

void Interstitials::InitializeInterstitialAds() {
  if (_isInit) return;
  MediationManager* hub = MediationManager::Instance();
  _waterfall.SetTiers(hub ? hub->INTERSTITIAL_ID() : std::vector<std::string>{});
  if (_waterfall.Empty()) {
    VL_Utils::Log("InterstitialAds key empty, Aborting", VL_Utils::LogType::Warning);
    return;
  }
  engine::Ref<Interstitials> self(this);
  engine::AdEvents& events = Ads().Events(kFormat);
  events.Loaded.Add({this, 1}, [self](const std::string&, const engine::AdInfo&) {
    if (Interstitials* i = self.Get()) i->OnLoaded();
  });
  events.LoadFailed.Add({this, 2}, [self](const std::string&, const engine::AdError&) {
    if (Interstitials* i = self.Get()) i->OnLoadFailed();
  });
  events.Displayed.Add({this, 3}, [self](const std::string&, const engine::AdInfo&) {
    if (Interstitials* i = self.Get()) i->OnDisplayed();
  });
  events.Hidden.Add({this, 4}, [self](const std::string&, const engine::AdInfo&) {
    if (Interstitials* i = self.Get()) i->OnHidden();
  });
  events.DisplayFailed.Add({this, 5}, [self](const std::string&, const engine::AdError&, const engine::AdInfo&) {
    if (Interstitials* i = self.Get()) i->OnDisplayFailed();
  });
  VL_Utils::Log("Initialize InterstitialAds", VL_Utils::LogType::Info);
  _isInit = true;
  // Failed loads are retried through the waterfall in OnLoadFailed, so the service's own retries
  // are switched off for each tier before the first load.
  for (const std::string& unit : _waterfall.Tiers())
    Ads().SetAdUnitExtraParameter(kFormat, unit, "disable_auto_retries", "true");
  engine::Log::Info("Mediation_testing: INTER SetDisableAutoRetries Inter");
  LoadInterstitial();
}

void Interstitials::Update() {
  // Starts from zero at initialisation, so the first ad that is not a resume ad also waits a full
  // interval. Unscaled time keeps it running while the time scale is zero.
  if (_isInit) _timeInter += engine::Time::UnscaledDeltaTime();
}

void Interstitials::LoadInterstitial() {
  engine::Log::Infof("Mediation_testing: INTER Load_inter ad tiers {} ", _waterfall.CurrentTier());
  Ads().LoadAd(kFormat, _waterfall.CurrentUnit());
}

void Interstitials::OnLoaded() {
  engine::Log::Infof("Mediation_testing: INTER Load_Inter Success Tiers: {} ", _waterfall.CurrentTier());
  _waterfall.OnLoaded();
  SDKManager::PushAFEvent("af_inters_api_called");
}

void Interstitials::OnLoadFailed() {
  engine::Log::Infof("Mediation_testing: INTER Load_Inter Fail tiers {} ", _waterfall.CurrentTier());
  engine::Ref<Interstitials> self(this);
  _waterfall.RetryAfterFailure(this, "INTER", [self] {
    if (Interstitials* i = self.Get()) i->LoadInterstitial();
  });
}

bool Interstitials::IsReady(bool isResume) const {
  if (!_isInit || !Ads().IsAdReady(kFormat, _waterfall.CurrentUnit())) return false;
  return isResume || _timeInter >= static_cast<float>(VL_Data::GetIntData("ads_interval"));
}

void Interstitials::ShowInterstitial(bool isResume, std::function<void(bool)> callBack) {
  // Refused through the argument itself, not _callBack, which may still hold the caller of the
  // show in progress.
  if (!_isInit || showing_) {
    if (callBack) callBack(false);
    return;
  }
  const auto interval = static_cast<float>(VL_Data::GetIntData("ads_interval"));
  // With an interval of 30 and 12 seconds counted, a normal request is refused with 18 left; a
  // resume request goes on.
  if (_timeInter < interval && !isResume) {
    VL_Utils::Log(fmt::format("Interstitial threshold not reacherd {} sec left", interval - _timeInter),
                  VL_Utils::LogType::Info);
    if (callBack) callBack(false);
    return;
  }
  // Sent before the readiness check, so it also counts requests that find no loaded ad.
  SDKManager::PushAFEvent("af_inters_ad_eligible");
  _callBack.Set(std::move(callBack));
  if (!Ads().IsAdReady(kFormat, _waterfall.CurrentUnit())) {
    _callBack.Answer(false);
    VL_Utils::Log("Interstitial Ad not ready", VL_Utils::LogType::Info);
    return;
  }
  // Set before the splash starts, so a second request during the splash is refused.
  showing_ = true;
  engine::Ref<Interstitials> self(this);
  AdsUiHooks::ShowSplash(true, false, [self] {
    if (Interstitials* i = self.Get()) i->OnSplashShown();
  });
}

void Interstitials::OnSplashShown() {
  MediationManager::ToggleIsShowingAds(true);
  // Must precede ShowAd: if the service reported a failure inside that call, CloseShow would clear
  // the flag, and setting it afterwards would leave it stuck.
  adAsked_ = true;
  Ads().ShowAd(kFormat, _waterfall.CurrentUnit());
  MediationManager::IsBlockResume = true;
}

void Interstitials::OnDisplayed() {
  engine::Log::Infof("Mediation_testing: INTER Displayed AdsInter tiers {} ", _waterfall.CurrentTier());
  SDKManager::PushAFEvent("af_inters_displayed");
  VL_Data::SetAFInterDisplayedTime(VL_Data::AFInterDisplayedTime() + 1);
  const int count = VL_Data::AFInterDisplayedTime();
  VL_Utils::Log(fmt::format("ads inters displayed count {}", count), VL_Utils::LogType::Info);
  // The 20th display still sends its own numbered event; the 21st sends the general one only.
  if (count <= kNumberedDisplayMilestones) SDKManager::PushAFEvent(fmt::format("af_inters_displayed_{}_times", count));
}

void Interstitials::CloseShow() {
  showing_ = false;
  adAsked_ = false;
  MediationManager::ToggleIsShowingAds(false);
  MediationManager::StartResumeBlock(this);
  AdsUiHooks::ShowSplash(false, false, nullptr);
}

void Interstitials::OnHidden() {
  engine::Log::Infof("Mediation_testing: INTER Hidden AdsInter tiers {}", _waterfall.CurrentTier());
  // Goes back before loading, or the next load would use the tier just shown.
  _waterfall.BackToFirstTier();
  LoadInterstitial();
  _callBack.Answer(true);
  _timeInter = 0.f;
  CloseShow();
}

// Back in the app with the ad gone yet no closing event: the show ends here (answered false, as
// nothing says it was seen to its close), or every later request would be refused.
void Interstitials::OnApplicationFocus(bool hasFocus) {
  if (hasFocus && adAsked_) StartRoutine(CheckReturn());
}

engine::Routine Interstitials::CheckReturn() {
  co_await engine::WaitForSecondsRealtime(kReturnCheckSeconds);
  // adAsked_ is already false when a closing event arrived during the wait, or when an earlier
  // check ended the show. An ad still on screen keeps the show open.
  if (!adAsked_ || Ads().IsShowingFullScreenAd()) co_return;
  engine::Log::Infof("Mediation_testing: INTER no closing event, show ended on return tiers {} ",
                     _waterfall.CurrentTier());
  _waterfall.BackToFirstTier();
  LoadInterstitial();
  _callBack.Answer(false);
  CloseShow();
}

void Interstitials::OnDisplayFailed() {
  engine::Log::Infof("Mediation_testing: INTER FailedToDisplay AdsInter tiers {} ", _waterfall.CurrentTier());
  // The tier and _timeInter are left as they are here, so a failed show does not restart the
  // pacing.
  LoadInterstitial();
  _callBack.Answer(false);
  CloseShow();
}

}  // namespace VelmoraSDK
