/*
 * Offers another rewarded ad behind a lock counted in _timeRetry. SetInfo stores the reward
 * callback and starts UpdateInterval, which lowers the count and redraws the button at each step;
 * OnClickAd does nothing until the count reaches zero. An earned ad closes the popup and runs the
 * callback, while an unearned one starts the lock again.
 */
#include "game/ui/Popups/RewardAltOfferPopup.h"

#include <utility>

#include <fmt/format.h>

#include "engine/content/PrefabContext.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/core/UserData.h"
#include "game/ui/ClickSound.h"
#include "game/ui/Popups/PopupTable.h"
#include "sdk/Mediation/MediationManager.h"

const PopupRegistration<RewardAltOfferPopup> RewardAltOfferPopup::REGISTRATION{
    "RewardAltOfferPopup",
    {.opening = PopupOpening::FadeIn, .pauses = true, .canvas = PopupCanvas::Popups, .topBars = std::nullopt},
    {{"OnClickAd", &RewardAltOfferPopup::OnClickAd}, {"OnClickClose", &RewardAltOfferPopup::OnClickClose}}};

namespace {

constexpr int kReadyFontSize = 34;
constexpr int kCountingFontSize = 30;

}  // namespace

void RewardAltOfferPopup::SetInfo(std::function<void()> callbackReward) {
  SetIsAllowClick(true);
  _callbackReward = std::move(callbackReward);
  // Two countdowns at once would both lower _timeRetry, and the 30-second lock would end after
  // about 15.
  StopAllRoutines();
  StartRoutine(UpdateInterval());
}

engine::Routine RewardAltOfferPopup::UpdateInterval() {
  _timeRetry = TIME_RETRY;
  UpdateBtnRetry();
  while (_timeRetry > 0) {
    co_await engine::WaitForSecondsRealtime(1.f);
    --_timeRetry;
    UpdateBtnRetry();
  }
}

void RewardAltOfferPopup::UpdateBtnRetry() {
  if (engine::Text* label = _textTryAgain.Get()) {
    if (_timeRetry <= 0) {
      label->SetText("TRY AGAIN");
      label->SetFontSize(kReadyFontSize);
    } else {
      label->SetText(fmt::format("TRY AGAIN \n{}s", _timeRetry));
      label->SetFontSize(kCountingFontSize);
    }
  }
  for (const auto& icon : _iconAds)
    if (engine::UIImage* image = icon.Get()) image->SetMaterialInt("_IsEnable", _timeRetry > 0 ? 1 : 0);
}

void RewardAltOfferPopup::OnClickAd() {
  engine::Log::Infof("IsAllowClick {}", IsAllowClick());
  if (!IsAllowClick() || _timeRetry > 0) return;
  SetIsAllowClick(false);
  VelmoraSDK::MediationManager* ads = VelmoraSDK::MediationManager::Instance();
  // The ad may answer after the popup is gone; the reference then yields null and the answer does
  // nothing, where a raw pointer would dangle.
  engine::Ref<RewardAltOfferPopup> self(this);
  auto answer = [self](bool rewarded) {
    RewardAltOfferPopup* popup = self.Get();
    if (!popup) return;
    popup->SetIsAllowClick(true);
    if (!rewarded) {
      popup->StopAllRoutines();
      popup->StartRoutine(popup->UpdateInterval());
      return;
    }
    // Moved out before it runs, so one offer pays once. A moved-from std::function has an
    // unspecified value, hence the explicit reset that follows.
    std::function<void()> reward = std::move(popup->_callbackReward);
    popup->_callbackReward = nullptr;
    // Covers both the closing time stored by OnClickHide and whatever the reward writes.
    UserData::Transaction grant;
    popup->OnClickHide(true, nullptr);
    if (reward) reward();
  };
  // With no ad manager the press counts as an unearned ad, which starts the full lock again.
  if (!ads) {
    answer(false);
    return;
  }
  ads->ShowRewarded(std::move(answer));
}

void RewardAltOfferPopup::OnClickClose() {
  PlayClickSound();
  OnClickHide(true, nullptr);
}

void RewardAltOfferPopup::OnClickHide(bool isFade, std::function<void()> callback) {
  UserData::SetTimeRewardAltOffer(engine::Clock::UtcNow().Format());
  Popup::OnClickHide(isFade, std::move(callback));
}

void RewardAltOfferPopup::OnDisable() {
  Popup::OnDisable();
  StopAllRoutines();
  // The stopped routine would leave its last count behind; zero returns the label and icons to
  // their ready look.
  _timeRetry = 0;
  UpdateBtnRetry();
}

void RewardAltOfferPopup::Deserialize(const engine::Json& fields, engine::PrefabContext& context) {
  Popup::Deserialize(fields, context);
  context.Read(fields, FIELD(_textTryAgain));
  context.Read(fields, FIELD(_iconAds));
}
