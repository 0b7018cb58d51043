/*
 * Manages the medium rectangle view under the unit id the hub supplies. InitializeMRecAds creates
 * the view, while CreateMrecAds replaces it, for instance at another position, and applies the
 * wanted visibility at once. ShowMrec and HideMrec do nothing until one of the two has succeeded.
 */
#include "sdk/Mediation/Mrec.h"

#include "engine/services/Services.h"
#include "sdk/Mediation/MediationManager.h"
#include "sdk/VL_Utils.h"

namespace VelmoraSDK {
namespace {

constexpr auto kFormat = engine::AdFormat::MRec;
constexpr std::uintptr_t kClickedTag = 1;

engine::IAdMediation& Ads() { return engine::Services::AdMediation(); }

std::string HubMrecId() {
  MediationManager* hub = MediationManager::Instance();
  return hub ? hub->MREC_ID() : std::string();
}

}  // namespace

void Mrec::InitializeMRecAds(engine::AdViewPosition position) {
  _mrecAdUnitId = HubMrecId();
  if (_mrecAdUnitId.empty()) {
    VL_Utils::Log("MrecAd key empty, Aborting", VL_Utils::LogType::Warning);
    _isInit = false;
    return;
  }
  Ads().CreateView(kFormat, _mrecAdUnitId, position);
  RegisterMrecEvents();
  _isInit = true;
  VL_Utils::Log("Initialize MRecAds", VL_Utils::LogType::Info);
}

void Mrec::CreateMrecAds(engine::AdViewPosition position, bool isShow) {
  _mrecAdUnitId = HubMrecId();
  // Cleared first, so a rebuild that stops on an empty id leaves show and hide requests without
  // effect.
  _isInit = false;
  if (_mrecAdUnitId.empty()) {
    VL_Utils::Log("MrecAd key empty, Aborting", VL_Utils::LogType::Warning);
    return;
  }
  // Removed before it is added again below under the same tag, so one click handler remains after
  // a rebuild.
  UnRegisterMrecEvents();
  Ads().DestroyView(kFormat, _mrecAdUnitId);
  Ads().CreateView(kFormat, _mrecAdUnitId, position);
  _isInit = true;
  RegisterMrecEvents();
  ShowMrec(isShow);
}

void Mrec::ShowMrec(bool isEnable) {
  if (!_isInit) return;
  // HideMrec does not touch this flag, so it keeps the last ShowMrec request through a temporary
  // hide.
  MediationManager::IsShowingMrec = isEnable;
  if (isEnable) Ads().ShowView(kFormat, _mrecAdUnitId);
  else Ads().HideView(kFormat, _mrecAdUnitId);
}

void Mrec::HideMrec(bool isHide) {
  if (!_isInit) return;
  if (isHide) Ads().HideView(kFormat, _mrecAdUnitId);
  else Ads().ShowView(kFormat, _mrecAdUnitId);
}

// Only the click does anything: a failed load is left to the service.
void Mrec::RegisterMrecEvents() {
  Ads().Events(kFormat).Clicked.Add(
      {this, kClickedTag}, [](const std::string&, const engine::AdInfo&) { MediationManager::IsSkipResumeAds = true; });
}

void Mrec::UnRegisterMrecEvents() { Ads().Events(kFormat).Clicked.Remove({this, kClickedTag}); }

}  // namespace VelmoraSDK
