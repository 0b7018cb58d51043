#include "game/ui/Popups/RatingPopup.h"

#include "sdk/Mediation/MediationManager.h"

#include "engine/core/AsyncOperation.h"
#include "engine/services/Services.h"
#include "game/ui/ClickSound.h"
#include "game/ui/Popups/PopupTable.h"

const PopupRegistration<RatingPopup> RatingPopup::REGISTRATION{
    "RatingPopup",
    {.opening = PopupOpening::FadeIn, .pauses = false, .canvas = PopupCanvas::Popups, .topBars = std::nullopt},
    {{"OnRate", &RatingPopup::OnRate}, {"OnClickClose", &RatingPopup::OnClickClose}}};

void RatingPopup::OnRate() {
  PlayClickSound();
  // The review sheet takes the focus; coming back from it must not open an ad.
  VelmoraSDK::MediationManager::IsSkipResumeAds = true;
  StartRequest();
}

void RatingPopup::StartRequest() { StartRoutine(RequestReview()); }

engine::Routine RatingPopup::RequestReview() {
  const engine::ServiceTask request = engine::Services::Review().RequestReviewFlow();
  co_await engine::WaitFor(request.Operation());
  // An error at either step leaves the popup open, so the player can rate again or close.
  if (!request.Succeeded()) co_return;
  const engine::ServiceTask launch = engine::Services::Review().LaunchReviewFlow();
  co_await engine::WaitFor(launch.Operation());
  if (launch.Succeeded()) OnClickHide(true, nullptr);
}

void RatingPopup::OnClickClose() {
  PlayClickSound();
  OnClickHide(true, nullptr);
}
