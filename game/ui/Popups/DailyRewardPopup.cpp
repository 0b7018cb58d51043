/*
 * Shows a row of login rewards and lets the player claim the next one once per UTC day. Two saved
 * values drive it: the number of claimed days picks the current item, and the date of the last
 * claim decides whether the claim button or the come-back notice shows. CheckState has to run
 * before a claim, since it sets _currentItem. A claim saves the date and the count, plays the
 * item's effect and leaves the closing to a delayed routine.
 */
#include "game/ui/Popups/DailyRewardPopup.h"

#include <optional>

#include "engine/content/PrefabContext.h"
#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/Configs/Economy.h"
#include "game/core/UIHelpers.h"
#include "game/core/UserData.h"
#include "game/ui/Manager/HomeUI.h"
#include "game/ui/Manager/UIManager.h"
#include "game/ui/Popups/PopupTable.h"
#include "game/ui/UIElement/DailyRewardItem.h"

const PopupRegistration<DailyRewardPopup> DailyRewardPopup::REGISTRATION{
    "DailyRewardPopup",
    {.opening = PopupOpening::Pop, .pauses = false, .canvas = PopupCanvas::Popups, .topBars = std::nullopt},
    {{"OnClickClaim", &DailyRewardPopup::OnClickClaim}, {"OnClickBack", &DailyRewardPopup::OnClickBack}}};

namespace {

using State = Configs::DAILY_REWARD_STATE;

// Cut to the date, so that claims are compared by whole days and not by hours elapsed.
engine::DateTime Today() { return engine::Clock::UtcNow().Date(); }

void RefreshHome() {
  if (HomeUI* home = Singleton<HomeUI>::Instance()) home->CheckDailyReward();
}

}  // namespace

DailyRewardItem* DailyRewardPopup::CurrentItem() const { return _currentItem.Get(); }

void DailyRewardPopup::SetupDailyRewardPopup() {
  if (UIManager* ui = Singleton<UIManager>::Instance()) ui->ShowTopBar(3);
  CheckState();
}

void DailyRewardPopup::CheckState() {
  if (!CheckAvailbleReward()) return;
  // The count doubles as the index of the next day: with 2 claimed, items 0 and 1 become CLAIMED,
  // item 2 AVAILABLE and the rest UNAVAILABLE.
  const int claimed = UserData::DailyRewardCount();
  for (int i = 0; i < static_cast<int>(_dailyRewardArray.size()); ++i) {
    DailyRewardItem* item = _dailyRewardArray[static_cast<std::size_t>(i)].Get();
    if (!item) continue;
    item->InitBtn();
    if (i == claimed) {
      // Set even when today's claim is already taken; whether it can be claimed now is settled by
      // CheckClaimedDaily through the button.
      item->SetState(State::AVAILABLE);
      _currentItem = item;
    } else {
      item->SetState(i < claimed ? State::CLAIMED : State::UNAVAILABLE);
    }
  }
  CheckClaimedDaily();
}

bool DailyRewardPopup::CheckAvailbleReward() {
  // With seven items, counts 0 to 6 pass and 7 ends the offer.
  if (UserData::DailyRewardCount() < static_cast<int>(_dailyRewardArray.size())) return true;
  UIHelpers::SetActive(_btnClaim, false);
  UIHelpers::SetActive(_backTomorrow, true);
  engine::GameObject* notice = _backTomorrow.Get();
  if (engine::Text* text = notice ? notice->GetComponentInChildren<engine::Text>(true) : nullptr)
    text->SetText(ALL_CLAIMED_TEXT);
  // Without a current item OnClickClaim returns at once.
  _currentItem = nullptr;
  return false;
}

void DailyRewardPopup::CheckClaimedDaily() {
  const bool due = IsPassDay();
  UIHelpers::SetActive(_btnClaim, due);
  UIHelpers::SetActive(_backTomorrow, !due);
}

bool DailyRewardPopup::IsPassDay() {
  const engine::DateTime today = Today();
  if (UserData::TimeDailyReward().empty()) UserData::SetTimeDailyReward(today.AddDays(-1).Format());
  const std::optional<engine::DateTime> last = engine::DateTime::Parse(UserData::TimeDailyReward());
  // A stored date that cannot be parsed counts as due. After a claim on the 5th, the rest of the
  // 5th gives false and the 6th gives true; a clock set back to the 4th also gives false.
  return !last || today > last->Date();
}

void DailyRewardPopup::SetTimeStamp() { UserData::SetTimeDailyReward(Today().Format()); }

void DailyRewardPopup::OnClickClaim() {
  // The button hides at the first press; a claim needs a day left and a day due.
  DailyRewardItem* item = _currentItem.Get();
  if (!item || !IsPassDay()) return;
  UIHelpers::PlayClickSound();
  if (_btnClaim) _btnClaim->SetActive(false);
  else UIHelpers::SetActive(_backTomorrow, true);
  {
    // The date and the count change within one transaction: the date blocks another claim today,
    // and the count moves the row on by one at the next CheckState.
    UserData::Transaction claim;
    SetTimeStamp();
    UserData::SetDailyRewardCount(UserData::DailyRewardCount() + 1);
    item->ShowEffect();
  }
  StartRoutine(ClaimRoutine());
  if (HomeUI* home = Singleton<HomeUI>::Instance()) home->EnableDailyRewardBtn();
}

engine::Routine DailyRewardPopup::ClaimRoutine() {
  // Leaves the claim effect on screen for two seconds before the popup closes.
  co_await engine::WaitForSeconds(CLAIM_CLOSE_DELAY);
  if (UIManager* ui = Singleton<UIManager>::Instance()) ui->ShowTopBar(true);
  RefreshHome();
  OnClickHide(true, nullptr);
}

void DailyRewardPopup::OnClickBack() {
  UIHelpers::PlayClickSound();
  if (UIManager* ui = Singleton<UIManager>::Instance()) ui->ShowTopBar(true);
  RefreshHome();
  OnClickHide(false, nullptr);
}

void DailyRewardPopup::Deserialize(const engine::Json& fields, engine::PrefabContext& context) {
  Popup::Deserialize(fields, context);
  context.Read(fields, FIELD(_dailyRewardArray));
  context.Read(fields, FIELD(_btnClaim));
  context.Read(fields, FIELD(_backTomorrow));
}
