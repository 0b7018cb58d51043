/*
 * Shows the pass button according to the player's pass state and reacts to its click. CheckState
 * stores the state that OnClickPrincessPass later reads, so it has to run again after the pass
 * changes, or the click acts on the old state.
 */
#include "UI/UIElement/ButtonPrincessPass.h"

#include <fmt/format.h>

#include "Manager/SFXManager.h"
#include "Manager/UIManager.h"
#include "Utils/UserData.h"
#include "engine/content/PrefabContext.h"
#include "engine/core/GameObject.h"

namespace {

using State = Configs::PRINCESS_PASS_STATE;

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* go = object.Get()) go->SetActive(active);
}

}  // namespace

void ButtonPrincessPass::CheckState() {
  _state = UserData::GetPrincessPassState();
  const bool available = UserData::CheckAvailblePrincessPassReward();
  // An expired pass keeps its button while a reward is still available; it then shows the unlocked
  // group with the notification on.
  if (_state == State::EXPIRED && !available) {
    gameObject()->SetActive(false);
    return;
  }
  // Needed because an earlier check may have hidden the button.
  gameObject()->SetActive(true);
  const bool locked = _state == State::LOCKED;
  SetActive(_lockedGroup, locked);
  SetActive(_unlockedGroup, !locked);
  SetActive(_noti, available);
}

void ButtonPrincessPass::OnClickPrincessPass() {
  if (SFXManager* sfx = Singleton<SFXManager>::Instance()) sfx->PlaySound(Configs::SOUND_INDEX::BUTTON_UI, 1.f);
  UIManager* ui = Singleton<UIManager>::Instance();
  if (!ui) return;
  // A locked pass only tells the player which level opens it.
  if (_state == State::LOCKED) {
    ui->ShowToast(fmt::format("Unlock at level {}", Configs::PRINCESS_PASS_START));
    return;
  }
  ui->ShowPrincessPassPopup();
}

void ButtonPrincessPass::Deserialize(const engine::Json& fields, engine::PrefabContext& context) {
  context.Read(fields, "_lockedGroup", _lockedGroup);
  context.Read(fields, "_unlockedGroup", _unlockedGroup);
  context.Read(fields, "_noti", _noti);
}
