/*
 * Turns the princess's upgrade level into an ordered list of perks and spends them from the front
 * when she reports a contact or a death. Only the front entry is considered, so the order in which
 * CheckUpgradeLevel adds perks is the order of their use. The freeze skill is a flag beside the
 * list, which returns after a cooldown.
 */
#include "game/gameplay/PrincessBuff.h"

#include "engine/content/PrefabContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/Configs/Boosters.h"
#include "game/core/UserData.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/Princess.h"

namespace {

constexpr float SET_UP_DELAY = 1.f;
constexpr float HEART_STEP = 0.1f;
constexpr float HEART_SPACING = 0.2f;

// Null without a controller; callers then skip the effect on the level, but the perk is still
// spent.
LevelController* RunningLevel() {
  GameController* controller = GameController::Instance();
  return controller ? controller->Level() : nullptr;
}

void Show(const engine::Ref<engine::GameObject>& effect) {
  if (engine::GameObject* object = effect.Get()) object->SetActive(true);
}

}  // namespace

// At level 6 the first contact repels, the second starts the shield, and a third finds a revive
// heart in front, which does not absorb contacts.
bool PrincessBuff::TriggerBuffOnContact() {
  if (_buffs.empty()) return false;
  const Configs::UPGRAGE_TYPE front = _buffs.front();
  if (front == Configs::UPGRAGE_TYPE::REPEL) {
    _buffs.erase(_buffs.begin());
    if (LevelController* level = RunningLevel()) level->PushBackDragon();
    Show(_repelEffect);
    return true;
  }
  if (front == Configs::UPGRAGE_TYPE::INVINCIBLE) {
    _buffs.erase(_buffs.begin());
    if (Princess* princess = _princess.Get()) princess->TriggerInvincible();
    Show(_shieldEffect);
    return true;
  }
  if (!_enableFreeze) return false;
  UseFreezeSkill();
  return true;
}

bool PrincessBuff::TriggerBuffOnDeath() {
  if (_buffs.empty() || _buffs.front() != Configs::UPGRAGE_TYPE::REVIVE) return false;
  _life -= 1;
  _buffs.erase(_buffs.begin());
  if (LevelController* level = RunningLevel()) level->PushBackDragon();
  UpdateHeart();
  return true;
}

// Level 6 gives REPEL, INVINCIBLE, REVIVE, REVIVE and a life of 3: _life is one more than the
// number of revives.
void PrincessBuff::CheckUpgradeLevel() {
  _buffs.clear();
  _life = 1;
  const int level = UserData::PrincessLevel();
  if (level >= 5)
    if (LevelController* running = RunningLevel()) running->UpdateCannonBonusRange();
  if (level >= 4) _buffs.push_back(Configs::UPGRAGE_TYPE::REPEL);
  if (level >= 9) {
    // Must precede EnableFreeze, which may call TriggerBuffOnContact at once when she is already
    // held.
    _enableFreeze = true;
    if (Princess* princess = _princess.Get()) princess->EnableFreeze();
  }
  if (level >= 2) _buffs.push_back(Configs::UPGRAGE_TYPE::INVINCIBLE);
  if (level >= 3) {
    _buffs.push_back(Configs::UPGRAGE_TYPE::REVIVE);
    _life = 2;
  }
  if (level >= 6) {
    _buffs.push_back(Configs::UPGRAGE_TYPE::REVIVE);
    _life = 3;
  }
  UpdateHeart();
}

void PrincessBuff::UpdateHeart() {
  // Two displays running together would both write the same hearts.
  StopRoutine(_heartRoutine);
  _heartRoutine = StartRoutine(ShowHeartStepByStep());
}

void PrincessBuff::Awake() {
  _buffs.clear();
  _princess = gameObject()->GetComponent<Princess>();
  StartRoutine(DelayUpgradeLevel());
}

// Also ends a pending set-up or cooldown; enabling the component again does not resume them.
void PrincessBuff::OnDisable() { StopAllRoutines(); }

void PrincessBuff::Deserialize(const engine::Json& fields, engine::PrefabContext& context) {
  context.Read(fields, FIELD(_heart));
  context.Read(fields, FIELD(_shieldEffect));
  context.Read(fields, FIELD(_repelEffect));
}

void PrincessBuff::UseFreezeSkill() {
  _enableFreeze = false;
  // The stock goes up first so that the booster's own consumption leaves it unchanged.
  UserData::SetFreezeTool(UserData::FreezeTool() + 1);
  if (GameController* controller = GameController::Instance())
    controller->UseTool(Configs::TYPE_TOOL::FREEZE, -1, FREEZE_DURATION);
  if (Princess* princess = _princess.Get()) princess->TriggerFreeze();
  StopRoutine(_cooldownRoutine);
  // The cooldown counts from the use, not from the end of the freeze.
  _cooldownRoutine = StartRoutine(FreezeCooldown());
}

// Until this delay has passed the list is empty, so no contact or death is absorbed.
engine::Routine PrincessBuff::DelayUpgradeLevel() {
  co_await engine::WaitForSeconds{SET_UP_DELAY};
  CheckUpgradeLevel();
}

engine::Routine PrincessBuff::ShowHeartStepByStep() {
  // Centres the visible hearts: a life of 3 starts at -0.2 and gives -0.2, 0 and 0.2, while a life
  // of 1 puts its heart at 0.
  const float startX = static_cast<float>(1 - _life) * HEART_SPACING * 0.5f;
  for (std::size_t i = 0; i < _heart.size(); ++i) {
    co_await engine::WaitForSeconds{HEART_STEP};
    engine::SpriteRenderer* heart = _heart[i].Get();
    if (!heart) continue;
    heart->gameObject()->SetActive(static_cast<int>(i) < _life);
    heart->transform()->SetLocalPosition({startX + HEART_SPACING * static_cast<float>(i), 0.f, 0.f});
  }
  _heartRoutine = {};
}

engine::Routine PrincessBuff::FreezeCooldown() {
  co_await engine::WaitForSeconds{FREEZE_COOLDOWN};
  _cooldownRoutine = {};
  // Set first, for the same reason as in CheckUpgradeLevel.
  _enableFreeze = true;
  if (Princess* princess = _princess.Get()) princess->EnableFreeze();
}
