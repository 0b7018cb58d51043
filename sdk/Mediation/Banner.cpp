/*
 * Creates one banner view at the mediation service, then shows or hides it by its unit id.
 * InitializeBannerAds has to succeed first, since ShowBanner ignores requests until _isInit is
 * set. Load events drive the retry loop: a failure raises _retryAttempt and schedules a reload,
 * and a success sets the count back to zero.
 */
#include "sdk/Mediation/Banner.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Input.h"
#include "engine/services/Services.h"
#include "engine/tween/Tweens.h"
#include "sdk/Mediation/MediationManager.h"
#include "sdk/VL_Utils.h"

namespace VelmoraSDK {
namespace {

constexpr auto kFormat = engine::AdFormat::Banner;
constexpr int kMaxDelayExponent = 6;

engine::IAdMediation& Ads() { return engine::Services::AdMediation(); }

}  // namespace

void Banner::InitializeBannerAds(bool isAdaptive, engine::AdViewPosition position) {
  if (_isInit) return;
  MediationManager* hub = MediationManager::Instance();
  // Without a hub the id is empty too, so both cases end in the abort below; _isInit stays false
  // and a later call can try again.
  _bannerAdUnitId = hub ? hub->BANNER_ID() : std::string();
  if (_bannerAdUnitId.empty()) {
    VL_Utils::Log("BannerAds key empty, Aborting", VL_Utils::LogType::Warning);
    _isInit = false;
    return;
  }
  Ads().CreateView(kFormat, _bannerAdUnitId, position);
  Ads().SetAdUnitExtraParameter(kFormat, _bannerAdUnitId, "adaptive_banner", isAdaptive ? "true" : "false");
  Ads().SetViewBackgroundColor(kFormat, _bannerAdUnitId, {0.f, 0.f, 0.f, 0.f});
  engine::Ref<Banner> self(this);
  engine::AdEvents& events = Ads().Events(kFormat);
  events.Loaded.Add({this, 1}, [self](const std::string&, const engine::AdInfo&) {
    if (Banner* b = self.Get()) b->_retryAttempt = 0;
  });
  events.LoadFailed.Add({this, 2}, [self](const std::string&, const engine::AdError&) {
    if (Banner* b = self.Get()) b->OnLoadFailed();
  });
  events.Clicked.Add({this, 3},
                     [](const std::string&, const engine::AdInfo&) { MediationManager::IsSkipResumeAds = true; });
  VL_Utils::Log("Initialize BannerAds", VL_Utils::LogType::Info);
  _isInit = true;
}

void Banner::ShowBanner(bool isEnable) {
  if (!_isInit) return;
  if (isEnable) Ads().ShowView(kFormat, _bannerAdUnitId);
  else Ads().HideView(kFormat, _bannerAdUnitId);
}

float Banner::GetBannerHeight() const { return Ads().AdaptiveBannerHeight(engine::Input::ScreenSize().x); }

void Banner::OnLoadFailed() {
  ++_retryAttempt;
  // Doubles with each failure in a row: 2 s, 4 s, 8 s, up to 64 s from the sixth on, because the
  // exponent stops at 6.
  const float delay = std::exp2(static_cast<float>(std::min(_retryAttempt, kMaxDelayExponent)));
  // Drops a reload still waiting, so a new failure leaves one timer, not two.
  _reload.Kill();
  ReloadBanner(delay);
}

void Banner::ReloadBanner(float delay) {
  engine::Ref<Banner> self(this);
  _reload = engine::Tweens::DelayedCall(engine::Ref<engine::Object>(this), delay, [self] {
    Banner* b = self.Get();
    if (!b) return;
    Ads().StopViewAutoRefresh(kFormat, b->_bannerAdUnitId);
    Ads().LoadAd(kFormat, b->_bannerAdUnitId);
  });
}

}  // namespace VelmoraSDK
