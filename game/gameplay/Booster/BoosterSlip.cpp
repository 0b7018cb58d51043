/*
 * Lets the player send one box to a free cannon slot while game time stands still. StartBooster
 * checks for a remaining box and an empty slot, keeps the slot, hides the HUD and stops time;
 * Update then waits for a press on an acceptable box, sends it and calls EndBooster, which undoes
 * the pause. The stock drops only after a box was sent, so ending the slip early takes nothing
 * from it.
 */
#include "game/gameplay/Booster/BoosterSlip.h"
#include "game/gameplay/ScreenRequests.h"

#include "engine/content/Instantiate.h"
#include "engine/content/Prefab.h"
#include "engine/content/PrefabContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "game/core/ColliderListener.h"
#include "game/core/Manager/EventManager.h"
#include "game/core/UserData.h"
#include "game/core/Utils.h"
#include "game/gameplay/AmmoBox.h"
#include "game/gameplay/Booster/BoosterHud.h"
#include "game/gameplay/Booster/BoosterLevel.h"
#include "game/gameplay/BuffDragon/FireFasterBuff.h"
#include "game/gameplay/CannonSlot.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/LevelController.h"

namespace {

constexpr int FIRE_FASTER_PRINCESS_LEVEL = 8;
// Tutorial steps during which the slip may only send the box the tutorial points at.
constexpr int SLIP_TUTORIAL_LAST_STEP = 1;

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

void HideHud(bool isHide) { ScreenRequests::HudSide().HideAllUI(isHide); }

}  // namespace

void BoosterSlip::StartBooster(float /*duration*/) {
  GameController* controller = BoosterLevel::Controller();
  LevelController* level = BoosterLevel::RequireLevel("BoosterSlip");
  if (!controller || !level) return;
  if (level->BoxLeft() <= 0) {
    BoosterHud::ShowToast("There is no box left!");
    return;
  }
  // Looked up before anything is hidden or paused, so both refusals can return with nothing to
  // undo.
  _slot = controller->GetEmptySlot();
  if (!_slot) {
    BoosterHud::ShowToast("There is no empty slot!");
    return;
  }
  _isActive = true;
  HideHud(true);
  // While the guide is showing, the close button stays hidden and can't be used to leave the slip.
  SetActive(_btnClose, !ScreenRequests::GuideSide().IsShowing());
  SetActive(_ui, true);
  // Ordinary box interaction is off while the slip waits; the pick comes from Update's own raycast
  // instead.
  controller->ToggleInteractBox(false);
  engine::Time::SetTimeScale(0.f);
}

void BoosterSlip::TriggerBooster() {}

void BoosterSlip::EndBooster() {
  _isActive = false;
  engine::Time::SetTimeScale(1.f);
  HideHud(false);
  SetActive(_ui, false);
  if (GameController* controller = BoosterLevel::Controller()) controller->ToggleInteractBox(true);
  // Level 7 ends here; level 8 goes on to get the item, if its prefab was set.
  if (UserData::PrincessLevel() < FIRE_FASTER_PRINCESS_LEVEL || !_fireFasterBuff) return;
  engine::GameObject* item = engine::Instantiate(*_fireFasterBuff, transform());
  // The search includes inactive children. StartBuff is called directly because this item sits on
  // no node that could be shot.
  if (FireFasterBuff* buff = item ? item->GetComponentInChildren<FireFasterBuff>(true) : nullptr) buff->StartBuff();
}

void BoosterSlip::ResetBooster() { EndBooster(); }

void BoosterSlip::Update() {
  if (!_isActive || !engine::Input::GetMouseButtonDown(0)) return;
  AmmoBox* box = PickBox();
  // A press on empty space or on a refused box leaves the slip waiting for the next one.
  if (!box || !Accepts(*box)) return;
  CannonSlot* slot = _slot.Get();
  if (!slot) {
    // The reserved slot went with its level; nothing was sent, so nothing is consumed.
    EndBooster();
    return;
  }
  box->SlipOut(slot);
  EndBooster();
  Utils::Vibrate(50);
  UserData::SetSlipTool(UserData::SlipTool() - 1);
  BoosterHud::UpdateBooster();
}

AmmoBox* BoosterSlip::PickBox() const {
  engine::Camera* camera = _camera ? _camera.Get() : engine::Camera::Main();
  if (!camera) return nullptr;
  const engine::Vector2 screen = engine::Input::MousePosition();
  const engine::Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0.f});
  // A zero direction makes the ray a test of the single point under the pointer.
  const engine::RaycastHit2D hit = engine::Physics2D::Raycast({world.x, world.y}, {0.f, 0.f});
  if (!hit.collider) return nullptr;
  engine::GameObject* target = hit.collider->gameObject();
  engine::Log::Info("Target Position: " + target->Name());
  // The collider need not sit on the box object itself: its listener names the root that carries
  // the AmmoBox. A collider without a listener counts as no box.
  const ColliderListener* listener = target->GetComponent<ColliderListener>();
  engine::GameObject* root = listener ? listener->Root() : nullptr;
  return root ? root->GetComponent<AmmoBox>() : nullptr;
}

bool BoosterSlip::Accepts(const AmmoBox& box) const {
  // Steps up to 1 are restricted to the highlighted box; from step 2 on, or when nothing is
  // highlighted, every box is accepted.
  if (UserData::TutorialStep() > SLIP_TUTORIAL_LAST_STEP) return true;
  const AmmoBox* highlighted = ScreenRequests::GuideSide().HighlightBox();
  return !highlighted || highlighted == &box;
}

void BoosterSlip::OnEnable() { EventManager::OnReset.Add(this, &BoosterSlip::ResetBooster); }

void BoosterSlip::OnDisable() { EventManager::OnReset.Remove(this, &BoosterSlip::ResetBooster); }

void BoosterSlip::Deserialize(const engine::Json& fields, engine::PrefabContext& context) {
  context.Read(fields, FIELD(_camera));
  context.Read(fields, FIELD(_ui));
  context.Read(fields, FIELD(_btnClose));
  context.Read(fields, FIELD(_fireFasterBuff));
}
