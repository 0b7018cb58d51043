/*
 * Carries rewarded ads from loading to the answer the requester gets. Initialisation subscribes to
 * the mediation events and starts the first load. Failed loads are retried through the waterfall,
 * which also names the unit that every load and show uses. A show request raises showing_, and a
 * hidden event, a display failure or the focus check lowers it through CloseShow. The reward event
 * only sets _canReceiveReward, and the code that ends the show reads it to choose the answer.
 */
#include "sdk/Mediation/Rewarded.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/services/Services.h"
#include "sdk/Mediation/AdsUiHooks.h"
#include "sdk/Mediation/MediationManager.h"
#include "sdk/SDKManager.h"
#include "sdk/VL_Utils.h"

namespace VelmoraSDK {
namespace {

constexpr auto kFormat = engine::AdFormat::Rewarded;
constexpr float kReturnCheckSeconds = 0.5f;

engine::IAdMediation& Ads() { return engine::Services::AdMediation(); }

}  // namespace

void Rewarded::InitializeRewardedAds() {
  // A repeated call must not subscribe again. With no tiers _isInit stays false, so a later call
  // starts over.
  if (_isInit) return;
  MediationManager* hub = MediationManager::Instance();
  _waterfall.SetTiers(hub ? hub->REWARDED_ID() : std::vector<std::string>{});
  if (_waterfall.Empty()) {
    VL_Utils::Log("RewardedAds key empty, Aborting", VL_Utils::LogType::Warning);
    return;
  }
  // The handlers hold a Ref and do nothing once Get() yields null, so an event may arrive after
  // this component is gone.
  engine::Ref<Rewarded> self(this);
  engine::AdEvents& events = Ads().Events(kFormat);
  events.Loaded.Add({this, 1}, [self](const std::string&, const engine::AdInfo&) {
    if (Rewarded* r = self.Get()) r->OnLoaded();
  });
  events.LoadFailed.Add({this, 2}, [self](const std::string&, const engine::AdError&) {
    if (Rewarded* r = self.Get()) r->OnLoadFailed();
  });
  events.Displayed.Add({this, 3}, [self](const std::string&, const engine::AdInfo&) {
    if (Rewarded* r = self.Get()) r->OnDisplayed();
  });
  events.Hidden.Add({this, 4}, [self](const std::string&, const engine::AdInfo&) {
    if (Rewarded* r = self.Get()) r->OnHidden();
  });
  events.DisplayFailed.Add({this, 5}, [self](const std::string&, const engine::AdError&, const engine::AdInfo&) {
    if (Rewarded* r = self.Get()) r->OnDisplayFailed();
  });
  events.RewardReceived.Add({this, 6}, [self](const std::string&, const engine::AdReward&, const engine::AdInfo&) {
    if (Rewarded* r = self.Get()) r->OnRewardReceived();
  });
  VL_Utils::Log("Initialize RewardedAds", VL_Utils::LogType::Info);
  _isInit = true;
  // Retrying is the waterfall's job (see OnLoadFailed), so the mediation's own retries are turned
  // off on every tier before the first load.
  for (const std::string& unit : _waterfall.Tiers())
    Ads().SetAdUnitExtraParameter(kFormat, unit, "disable_auto_retries", "true");
  engine::Log::Info("Mediation_testing: REWARD SetDisableAutoRetries Reward");
  LoadRewardedAd();
}

void Rewarded::LoadRewardedAd() {
  engine::Log::Infof("Mediation_testing: REWARD Load_Reward ad tiers {} ", _waterfall.CurrentTier());
  Ads().LoadAd(kFormat, _waterfall.CurrentUnit());
}

void Rewarded::OnLoaded() {
  engine::Log::Infof("Mediation_testing: REWARD Load_Reward Success Tiers: {} ", _waterfall.CurrentTier());
  SDKManager::PushAFEvent("af_rewarded_api_called");
  _waterfall.OnLoaded();
}

void Rewarded::OnLoadFailed() {
  engine::Log::Infof("Mediation_testing: REWARD Load_Reward Fail tiers {} ", _waterfall.CurrentTier());
  engine::Ref<Rewarded> self(this);
  _waterfall.RetryAfterFailure(this, "REWARD", [self] {
    if (Rewarded* r = self.Get()) r->LoadRewardedAd();
  });
}

void Rewarded::ShowRewarded(std::function<void(bool)> callBack) {
  // Tested before any state changes, so a second request cannot clear the reward or replace the
  // callback of the ad on screen.
  if (showing_) {
    if (callBack) callBack(false);
    return;
  }
  // Cleared for each accepted request, or a reward from the previous show would pay for this one.
  _canReceiveReward = false;
  if (!_isInit) {
    if (callBack) callBack(false);
    AdsUiHooks::ShowToast("No Ads Available!");
    return;
  }
  _callBack.Set(std::move(callBack));
  SDKManager::PushAFEvent("af_rewarded_ad_eligible");
  if (IsAvailble()) {
    // All show state is set before ShowAd, so an event raised during that call already finds it in
    // place.
    _isDisplayed = true;
    focusLeftDuringShow_ = false;
    showing_ = true;
    MediationManager::IsBlockResume = true;
    MediationManager::ToggleIsShowingAds(true);
    Ads().ShowAd(kFormat, _waterfall.CurrentUnit());
    return;
  }
  VL_Utils::Log("Rewarded Ad not ready", VL_Utils::LogType::Info);
  AdsUiHooks::ShowToast("No Ads Available!");
  // The requester is answered now rather than kept waiting. The load that follows serves a later
  // request.
  _callBack.Answer(false);
  LoadRewardedAd();
}

// _isInit is tested first, so the mediation is not asked about a unit before there are tiers.
bool Rewarded::IsAvailble() const { return _isInit && Ads().IsAdReady(kFormat, _waterfall.CurrentUnit()); }

void Rewarded::OnRewardReceived() {
  VL_Utils::Log("On Reward Received", VL_Utils::LogType::Info);
  _canReceiveReward = true;
}

void Rewarded::OnDisplayed() { SDKManager::PushAFEvent("af_rewarded_ad_displayed"); }

void Rewarded::CloseShow() {
  showing_ = false;
  MediationManager::ToggleIsShowingAds(false);
  MediationManager::StartResumeBlock(this);
}

void Rewarded::OnHidden() {
  engine::Log::Infof("Mediation_testing: REWARD Hidden AdsReward tiers {} ", _waterfall.CurrentTier());
  // Must come before the load, because LoadRewardedAd asks for whichever unit is current.
  _waterfall.BackToFirstTier();
  LoadRewardedAd();
  // The show is closed before the answer, so a callback that requests another ad is not turned
  // away by showing_. _isDisplayed stays set for CheckReturn to clear.
  CloseShow();
  _callBack.Answer(_canReceiveReward);
}

void Rewarded::OnDisplayFailed() {
  LoadRewardedAd();
  // Here the answer comes before CloseShow, so a new request made inside the callback is answered
  // false.
  _callBack.Answer(false);
  CloseShow();
  _isDisplayed = false;
}

// Only a return from this ad counts: focus coming back from an earlier screen right after the
// request, or going and coming while the ad is still up (a window the ad is drawn in), would
// otherwise cancel a reward that is still on its way.
void Rewarded::OnApplicationFocus(bool hasFocus) {
  if (!_isDisplayed) return;
  if (!hasFocus) {
    focusLeftDuringShow_ = true;
    return;
  }
  if (focusLeftDuringShow_) StartRoutine(CheckReturn());
}

engine::Routine Rewarded::CheckReturn() {
  // The pause leaves room for a reward event that arrives just after focus. Focus back at 10.0 s
  // with the reward at 10.3 s is judged at 10.5 s and not cancelled.
  co_await engine::WaitForSecondsRealtime(kReturnCheckSeconds);
  // Things may have changed during the wait: a display failure or an earlier check clears
  // _isDisplayed. If a full-screen ad is still up, the flags stay as they are for the next return
  // of focus.
  if (!_isDisplayed || Ads().IsShowingFullScreenAd()) co_return;
  if (!_canReceiveReward) {
    _callBack.Answer(false);
    AdsUiHooks::ShowToast("Reward Ad Canceled!");
  }
  _isDisplayed = false;
  // The player is back but the ad never said it closed: the show is over all the same, or no
  // later request would ever show one.
  if (showing_) {
    CloseShow();
    _waterfall.BackToFirstTier();
    LoadRewardedAd();
  }
}

}  // namespace VelmoraSDK
