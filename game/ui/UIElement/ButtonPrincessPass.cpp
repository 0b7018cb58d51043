/*
 * Drives the pass button from saved user data. CheckState caches the pass state and switches the
 * child groups, and the click handler acts on that cached value, so CheckState has to run again
 * after the level, season or claims change.
 */
#include "game/ui/UIElement/ButtonPrincessPass.h"

#include <fmt/format.h>

#include "engine/content/PrefabContext.h"
#include "engine/core/GameObject.h"
#include "game/core/Configs/PrincessPass.h"
#include "game/core/UIHelpers.h"
#include "game/core/UserData.h"
#include "game/ui/Manager/UIManager.h"

namespace {

using State = Configs::PRINCESS_PASS_STATE;

}  // namespace

void ButtonPrincessPass::CheckState() {
  _state = UserData::GetPrincessPassState();
  const bool available = UserData::CheckAvailblePrincessPassReward();
  // An expired pass keeps its button while a reward can still be claimed.
  if (_state == State::EXPIRED && !available) {
    gameObject()->SetActive(false);
    return;
  }
  // Brings the button back if an earlier check had hidden it.
  gameObject()->SetActive(true);
  const bool locked = _state == State::LOCKED;
  UIHelpers::SetActive(_lockedGroup, locked);
  UIHelpers::SetActive(_unlockedGroup, !locked);
  UIHelpers::SetActive(_noti, available);
}

void ButtonPrincessPass::OnClickPrincessPass() {
  UIHelpers::PlayClickSound();
  UIManager* ui = Singleton<UIManager>::Instance();
  if (!ui) return;
  // The cached state starts as LOCKED, so a click before the first CheckState gets the toast.
  if (_state == State::LOCKED) {
    ui->ShowToast(fmt::format("Unlock at level {}", Configs::PRINCESS_PASS_START));
    return;
  }
  ui->ShowPrincessPassPopup();
}

void ButtonPrincessPass::Deserialize(const engine::Json& fields, engine::PrefabContext& context) {
  context.Read(fields, FIELD(_lockedGroup));
  context.Read(fields, FIELD(_unlockedGroup));
  context.Read(fields, FIELD(_noti));
}
