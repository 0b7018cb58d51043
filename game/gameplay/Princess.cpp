/*
 * Drives the princess through a level. Each frame she checks the dragons' progress for danger,
 * then loses health if a dragon holds her, then checks whether to flee from a lone dragon. None of
 * this runs until InitPrincess sets her alive; a loss, a win or a reset stops it again. Contacts
 * and deaths are first offered to the perk component on the same object, which may absorb them and
 * call back into this class.
 */
#include "game/gameplay/Princess.h"
#include "game/gameplay/ScreenRequests.h"

#include <algorithm>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/content/PrefabContext.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "game/core/Manager/EventManager.h"
#include "game/gameplay/Dragon.h"
#include "game/gameplay/PrincessBuff.h"

namespace {

constexpr float kScaredPause = 1.f;     // seconds before a run
constexpr float kInvincibleTime = 3.f;  // real seconds
constexpr float kStepAsideTime = 0.3f;
// Below 0.95 the point LOOK_AHEAD_VALUE (0.05) further on still lies under progress 1.
constexpr float kPlacementLimit = 0.95f;  // past it the heading is kept as it was

}  // namespace

void Princess::Deserialize(const engine::Json& fields, engine::PrefabContext& context) {
  context.Read(fields, FIELD(_anim));
  context.Read(fields, FIELD(_pathPoints));
  context.Read(fields, FIELD(_speedBase));
  context.Read(fields, FIELD(_canvas));
  context.Read(fields, FIELD(_isFlipped));
}

void Princess::OnEnable() {
  EventManager::OnWinLose.Add(this, &Princess::OnVictory);
  EventManager::OnReset.Add(this, &Princess::OnReset);
}

void Princess::OnDisable() {
  EventManager::OnWinLose.Remove(this, &Princess::OnVictory);
  EventManager::OnReset.Remove(this, &Princess::OnReset);
  // Keyed on the transform, which the step aside in CheckOffset moves. The delayed call of
  // TriggerInvincible is keyed on the component and checks its own reference.
  engine::Tweens::Kill(engine::Ref<engine::Object>(transform()));
}

// She flees only with exactly one live dragon and at least one stop. In every other case she is
// static and Update never looks at the distance.
void Princess::InitPrincess(const std::vector<engine::Ref<Dragon>>& dragons) {
  _buffs = gameObject()->GetComponent<PrincessBuff>();
  _dragons = dragons;
  Dragon* single = dragons.size() == 1 ? dragons.front().Get() : nullptr;
  if (single && !_pathPoints.empty()) {
    _path = single->Path();
    _numberPointsPassed = 0;
    _progressPrincess = _pathPoints.front();
    transform()->SetPosition(_path->EvaluatePosition(_progressPrincess));
    _isStatic = false;
  } else {
    if (single) engine::Log::Warning("Princess: no stop points; she stays where the level placed her");
    _isStatic = true;
  }
  _isAlive = true;
  if (engine::Canvas* canvas = _canvas.Get()) canvas->SetWorldCamera(engine::Camera::Main());
}

void Princess::Update() {
  if (!_isAlive) return;
  CheckDanger();
  if (_isBeingAttack) {
    if (_isInvincile) return;
    // Full health of 1 lasts about 2.9 s of contact at 0.35 per second.
    _health -= DMG_PER_SEC * engine::Time::DeltaTime();
    if (_health <= 0.f) {
      PrincessBuff* buffs = _buffs.Get();
      // Health is not refilled here but by the release in UpdatePrincessCondition. If that came
      // later than the next frame, the drain would ask for another heart.
      if (buffs && buffs->TriggerBuffOnDeath()) return;
      _isAlive = false;
      EventManager::EmitEvent(EventManager::EVENT_TYPE::WIN_LOSE, false);
      return;
    }
  }
  if (!_isStatic) CheckDistanceDragon();
}

float Princess::GetDragonsProgress() const {
  float progress = 0.f;
  for (const auto& dragon : _dragons)
    if (const Dragon* d = dragon.Get()) progress = std::max(progress, d->Progress());
  return progress;
}

void Princess::CheckDanger() {
  const bool show = GetDragonsProgress() >= DANGER_PROGRESS;
  // Acts only on a change, so the animation is not restarted every frame.
  if (show == _isDanger) return;
  ShowWarningFrame(show);
  _isDanger = show;
  // While she is held the frame still switches, but the fall and its queued loop keep playing.
  if (_isBeingAttack) return;
  SetAnimPrincess(show && !_enableFreeze ? ANIM_PRINCESS::SCARY_IDLE : ANIM_PRINCESS::IDLE);
}

const char* Princess::IdleAnimation(bool byDanger) const {
  if (_enableFreeze) return "Idle_Ice";
  return byDanger && _isDanger ? "Scary_Idle" : "Idle";
}

void Princess::UpdatePrincessCondition(bool isBeingAttack) {
  if (isBeingAttack == _isBeingAttack) return;
  if (isBeingAttack) {
    PrincessBuff* buffs = _buffs.Get();
    // An absorbed contact returns before _isBeingAttack is set, so the next report counts as a new
    // contact and not as a repeat.
    if (buffs && buffs->TriggerBuffOnContact()) return;
    SetAnimPrincess(ANIM_PRINCESS::FALL);
    if (engine::SkeletonAnimation* anim = _anim.Get()) anim->GetAnimationState().AddAnimation(0, "Die", true, 0.f);
  } else {
    SetAnimPrincess(ANIM_PRINCESS::STAND_UP);
    if (engine::SkeletonAnimation* anim = _anim.Get())
      anim->GetAnimationState().AddAnimation(0, IdleAnimation(true), true, 0.f);
    _health = 1.f;
  }
  _isBeingAttack = isBeingAttack;
}

void Princess::CheckDistanceDragon() {
  if (_isStatic || _isMoving || _dragons.empty()) return;
  const Dragon* dragon = _dragons.front().Get();
  if (!dragon) return;
  // With her at 0.5 and the dragon at 0.36 the gap is 0.14, within 0.15, so she runs.
  _distance = _progressPrincess - dragon->Progress();
  if (_distance <= DISTANCE) MoveProgress();
}

void Princess::MoveProgress() {
  ++_numberPointsPassed;
  // Reached with a single stop: the count goes to 1 and there is nowhere to run. With more stops
  // the last run leaves _isMoving set, which keeps CheckDistanceDragon from coming here.
  if (_numberPointsPassed >= static_cast<int>(_pathPoints.size())) {
    _isStatic = true;
    return;
  }
  _isMoving = true;
  _targetProgress = _pathPoints[static_cast<std::size_t>(_numberPointsPassed)];
  StartRoutine(RunProgress([this] {
    SetAnimPrincess(ANIM_PRINCESS::IDLE);
    // With three stops the run to index 1 clears the flag (1 < 2), while the run to index 2 keeps
    // it set and so ends the fleeing.
    _isMoving = _numberPointsPassed >= static_cast<int>(_pathPoints.size()) - 1;
  }));
}

engine::Routine Princess::RunProgress(std::function<void()> callback) {
  SetAnimPrincess(ANIM_PRINCESS::SCARY_IDLE);
  co_await engine::WaitForSeconds(kScaredPause);
  SetAnimPrincess(ANIM_PRINCESS::RUN);
  const float start = _progressPrincess;
  float elapsed = 0.f;
  const float duration = _speedBase;
  co_await engine::NextFrame{};
  while (true) {
    elapsed += engine::Time::DeltaTime();
    // A duration of zero or less gives t = 1, so the run ends in one step without a division by
    // zero.
    const float t = duration > 0.f ? std::clamp(elapsed / duration, 0.f, 1.f) : 1.f;
    _progressPrincess = start + (_targetProgress - start) * t;
    UpdateProgress();
    if (t >= 1.f) break;
    co_await engine::NextFrame{};
  }
  _progressPrincess = _targetProgress;
  UpdateProgress();
  // Must follow UpdateProgress, which writes the running rotation. The standing table is the
  // reverse of it, so she turns round at a stop.
  transform()->SetLocalEulerAngles(HEAD_ROTATION[_direction.x > 0.f ? 1 : 0]);
  if (_numberPointsPassed == static_cast<int>(_pathPoints.size()) - 1) CheckOffset();
  SetAnimPrincess(ANIM_PRINCESS::LAUGH);
  if (callback) callback();
}

void Princess::UpdateProgress() {
  if (!_path) return;
  // Taken before the move below, so the heading runs from her previous position to the point
  // ahead.
  if (_progressPrincess < kPlacementLimit)
    _direction = _path->EvaluatePosition(_progressPrincess + LOOK_AHEAD_VALUE) - transform()->Position();
  transform()->SetPosition(_path->EvaluatePosition(_progressPrincess));
  transform()->SetLocalEulerAngles(HEAD_ROTATION_RUN[_direction.x > 0.f ? 1 : 0]);
}

// Works in local space: from (2, 3) she goes to (1, 2.9), or to (3, 2.9) when flipped, and z
// becomes 0.
void Princess::CheckOffset() {
  const engine::Vector3 local = transform()->LocalPosition();
  const float x = _isFlipped ? local.x + OFFSET.x : local.x - OFFSET.x;
  engine::Tweens::LocalMove(transform(), {x, local.y - OFFSET.y, 0.f}, kStepAsideTime).SetEase(engine::Ease::OutSine);
}

void Princess::TriggerInvincible() {
  _isInvincile = true;
  engine::Ref<Princess> self(this);
  engine::Tweens::DelayedCall(
      self, kInvincibleTime,
      [self] {
        Princess* princess = self.Get();
        if (!princess) return;
        princess->_isInvincile = false;
        // The contact absorbed by the shield was never recorded, so it is raised again if a dragon
        // is still at the end of its path. It may then use up the next perk.
        if (princess->GetDragonsProgress() >= 1.f) princess->UpdatePrincessCondition(true);
      },
      true);
}

void Princess::EnableFreeze() {
  // Set before the animation call, because IDLE resolves to "Idle_Ice" only with this flag.
  _enableFreeze = true;
  SetAnimPrincess(ANIM_PRINCESS::IDLE);
  PrincessBuff* buffs = _buffs.Get();
  if (_isBeingAttack && buffs) buffs->TriggerBuffOnContact();
}

void Princess::TriggerFreeze() {
  // Cleared directly and not through UpdatePrincessCondition, so no stand-up plays. Both flags
  // change even without a skeleton.
  _isBeingAttack = false;
  _enableFreeze = false;
  engine::SkeletonAnimation* anim = _anim.Get();
  if (!anim) return;
  anim->GetAnimationState().SetAnimation(0, "Skill_Ice", false);
  anim->GetAnimationState().AddAnimation(0, "Idle", true, 0.f);
}

void Princess::Revive() {
  _isDanger = false;
  ShowWarningFrame(false);
  _isAlive = true;
  // A death not followed by a release would otherwise leave her at no health for the next contact.
  _health = 1.f;
  SetAnimPrincess(ANIM_PRINCESS::IDLE);
  // Comes last: if she was held, the stand-up replaces the idle just set; otherwise it returns at
  // once.
  UpdatePrincessCondition(false);
}

void Princess::OnVictory(bool isVictory) {
  if (!isVictory) return;
  _isAlive = false;
  SetAnimPrincess(ANIM_PRINCESS::VICTORY);
}

void Princess::OnReset() {
  // Update stays idle until InitPrincess or Revive sets her alive again.
  _isAlive = false;
  _health = 1.f;
}

// Everything plays on track 0, so each call replaces the current animation and drops what was
// queued behind it. RUN_SMILE has no case and gets the default.
void Princess::SetAnimPrincess(ANIM_PRINCESS anim) {
  switch (anim) {
    case ANIM_PRINCESS::DIE: PlayAnimation("Die", true); break;
    case ANIM_PRINCESS::FALL: PlayAnimation("Fall", false); break;
    case ANIM_PRINCESS::IDLE: PlayAnimation(IdleAnimation(false), true); break;
    case ANIM_PRINCESS::LAUGH: PlayAnimation("Laugh", false); break;
    case ANIM_PRINCESS::RUN: PlayAnimation("Run", true); break;
    case ANIM_PRINCESS::SCARY_IDLE: PlayAnimation("Scary_Idle", true); break;
    case ANIM_PRINCESS::VICTORY: PlayAnimation("Victory", true); break;
    case ANIM_PRINCESS::STAND_UP: PlayAnimation("StandUp", true); break;
    default: PlayAnimation("Idle", false); break;
  }
}

void Princess::PlayAnimation(const std::string& animationName, bool loop) {
  if (engine::SkeletonAnimation* anim = _anim.Get()) anim->GetAnimationState().SetAnimation(0, animationName, loop);
}

void Princess::ShowWarningFrame(bool isShow) { ScreenRequests::HudSide().ShowWarningFrame(isShow); }
