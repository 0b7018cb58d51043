#pragma once
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/ui/Popups/Popup.h"

namespace engine {
class GameObject;
}  // namespace engine

class DailyRewardItem;

// The seven-day login reward: the next unclaimed day can be claimed once per UTC calendar day, on
// any later day; after the seventh nothing more is offered.
class DailyRewardPopup : public Popup {
 public:
  // Its row of the popup table.
  static const PopupRegistration<DailyRewardPopup> REGISTRATION;

  static constexpr float CLAIM_CLOSE_DELAY = 2.f;
  static constexpr const char* ALL_CLAIMED_TEXT = "Got All Reward!";

  void SetupDailyRewardPopup();
  void CheckState();
  // False once every day is claimed (claim button hidden, the all-claimed notice shown).
  bool CheckAvailbleReward();
  void CheckClaimedDaily();
  // A claim is due: today (UTC) is later than the day of the last claim. The first check ever
  // stores yesterday, so the first claim is due at once.
  static bool IsPassDay();
  static void SetTimeStamp();
  void OnClickClaim();
  void OnClickBack();

  DailyRewardItem* CurrentItem() const;

  // Fields: "_dailyRewardArray" (@DailyRewardItem list in day order), "_btnClaim",
  // "_backTomorrow" (@object with a Text inside), plus the popup base's.
  void Deserialize(const engine::Json& fields, engine::PrefabContext& context);

 private:
  engine::Routine ClaimRoutine();

  std::vector<engine::Ref<DailyRewardItem>> _dailyRewardArray;
  engine::Ref<engine::GameObject> _btnClaim;
  engine::Ref<engine::GameObject> _backTomorrow;
  engine::Ref<DailyRewardItem> _currentItem;
};
