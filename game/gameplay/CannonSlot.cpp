/*
 * Runs one cannon: it takes colour and ammo from a box, shoots claimed nodes and clears itself
 * when the ammo is gone. AssignBox loads the data, ActiveCannon plays the transform clip and
 * OnTransformDone opens the cannon; AssignTarget then queues nodes, and FireProjectile shoots the
 * oldest while Reload paces the shots. _ammoCount falls with each shot and _targetQueueSpace with
 * each claim, so claims can't outnumber the rounds.
 */
#include "game/gameplay/CannonSlot.h"
#include "game/core/Configs/Sounds.h"
#include "game/gameplay/ScreenRequests.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/content/PrefabContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/core/Manager/EventManager.h"
#include "game/core/Manager/SFXManager.h"
#include "game/gameplay/AmmoBox.h"
#include "game/gameplay/DragonNode.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/LevelController.h"
#include "game/gameplay/Manager/AssetsManager.h"
#include "game/gameplay/Projectile.h"

namespace {

constexpr float TRANSFORM_TIME_SCALE = 1.65f;
constexpr float FIRST_SHOT_DELAY = 0.05f;

void PlaySound(Configs::SOUND_INDEX sound) {
  if (SFXManager* sfx = SFXManager::Instance()) sfx->PlaySound(sound, 1.f);
}

void PlayEffect(const engine::Ref<engine::ParticleSystem>& effect) {
  engine::ParticleSystem* particles = effect.Get();
  if (!particles) return;
  particles->gameObject()->SetActive(true);
  particles->Play();
}

// Turns the transform so its up axis points at the target. Passing (-x, y) to atan2 measures the
// angle from up instead of from the x axis: straight up gives 0, and a target to the right, way
// (1, 0), gives -90 degrees. A target at the same spot has no direction, so the rotation stays as
// it was.
void PointUpAt(engine::Transform* transform, engine::Vector3 target) {
  const engine::Vector3 way = target - transform->Position();
  if (way.x == 0.f && way.y == 0.f) return;
  transform->SetEulerAngles({0.f, 0.f, std::atan2(-way.x, way.y) * engine::Mathf::Rad2Deg});
}

}  // namespace

::AmmoBox* CannonSlot::AmmoBox() const { return _ammoBox.Get(); }

void CannonSlot::Awake() {
  _isValid = true;
  _queueTarget.clear();
  if (engine::Canvas* canvas = _canvas.Get()) canvas->SetWorldCamera(engine::Camera::Main());
  EventManager::OnUpdateItemFiredFaster.Add(this, &CannonSlot::UpdateFireRate);
  UpdateLockState();
  UpdateFireRate(false);
  // Without a box the cannon stays hidden until ActiveCannon shows it.
  if (engine::SkeletonAnimation* cannon = _animation.Get(); cannon && !_ammoBox) cannon->gameObject()->SetActive(false);
  UpdateAmmoCount();
  if (!_isLocked) UnlockSlot();
}

void CannonSlot::OnDisable() {
  // Makes OnTransformDone ignore a transform clip that still completes after this.
  _isValid = false;
  StopAllRoutines();
  EventManager::OnUpdateItemFiredFaster.Remove(this, &CannonSlot::UpdateFireRate);
  if (engine::SkeletonAnimation* cannon = _animation.Get()) cannon->GetAnimationState().ClearTracks();
}

void CannonSlot::OnDestroy() { EventManager::OnUpdateItemFiredFaster.Remove(this, &CannonSlot::UpdateFireRate); }

// Has to come before ActiveCannon, which refuses to run without a loaded box. A box without colour
// data gets colour -1.
void CannonSlot::AssignBox(::AmmoBox* box) {
  if (!box) return;
  _queueTarget.clear();
  _ammoBox = box;
  _colorId = box->ColorData() ? box->ColorData()->Index() : -1;
  AssetsManager* assets = AssetsManager::Instance();
  _bulletSprite = assets ? assets->GetCannonSkin(_colorId).Bullet() : engine::Sprite{};
  // Both counters start equal: a box of 20 gives 20 rounds and room for 20 claims.
  _ammoCount = _targetQueueSpace = box->AmmoCapacity();
  if (engine::UIImage* icon = _iconBullet.Get()) icon->SetSprite(_bulletSprite);
}

void CannonSlot::ActiveCannon() {
  engine::SkeletonAnimation* cannon = _animation.Get();
  ::AmmoBox* box = _ammoBox.Get();
  if (!cannon || !box) {
    engine::Log::Warning("CannonSlot: a cannon needs its animation and a loaded box");
    return;
  }
  engine::AnimationState& state = cannon->GetAnimationState();
  // Speeds up the transform clip only; OnTransformDone sets the scale back to 1.
  state.SetTimeScale(TRANSFORM_TIME_SCALE);
  cannon->gameObject()->SetActive(true);
  if (engine::Transform* aim = _targetIK.Get()) aim->SetLocalPosition({0.f, 1.f, 0.f});
  engine::TrackEntry* entry = state.SetAnimation(0, "Transform", false);
  cannon->GetSkeleton().SetSkin(box->GetSkinName());
  PlaySound(Configs::SOUND_INDEX::GUN_APPEAR);
  if (!entry) {
    // A skeleton without the clip must not leave the box's shots unfired forever.
    OnTransformDone();
    return;
  }
  entry->Complete.Add({this, 1}, [self = engine::Ref<CannonSlot>(this)](engine::TrackEntry*) {
    if (CannonSlot* slot = self.Get()) slot->OnTransformDone();
  });
}

// Queues the node and tries to shoot at once. During a reload the node just waits, and Reload
// fires at it later. The claim that uses up the last space clears _isActive, even if several
// queued shots are still to come.
void CannonSlot::AssignTarget(DragonNode* node) {
  if (!node) return;
  node->MarkedTarget(true);
  _queueTarget.emplace_back(node);
  // Counted before the shot: the shot may empty the cannon, which resets the slot.
  if (--_targetQueueSpace <= 0) {
    _targetQueueSpace = 0;
    _isActive = false;
  }
  FireProjectile();
}

// Called for each new target and at the end of each reload, so shots follow one another while
// nodes are queued. When the queue runs dry the chain stops, and the next AssignTarget starts it
// again.
void CannonSlot::FireProjectile() {
  if (_isReloading) return;
  DragonNode* target = TakeOldestTarget();
  if (!target) return;
  engine::Transform* aim = _targetIK.Get();
  if (aim) aim->SetPosition(target->transform()->Position());
  if (engine::SkeletonAnimation* cannon = _animation.Get()) cannon->GetAnimationState().SetAnimation(0, "Shot", false);
  Launch(target);
  _isReloading = true;
  --_ammoCount;
  PlaySound(Configs::SOUND_INDEX::GUN_SHOOT);
  UpdateAmmoCount();
  // The last round starts no reload: _ammoCount goes from 1 to 0 and OnEmpty clears the slot.
  if (_ammoCount > 0) {
    StartRoutine(Reload(false));
    return;
  }
  OnEmpty();
}

// Gives back the claim on a node that is still waiting. A node already shot at has left the queue,
// so its round is not returned.
void CannonSlot::CheckOutOfRangeTarget(DragonNode* node) {
  const auto it = std::find(_queueTarget.begin(), _queueTarget.end(), engine::Ref<DragonNode>(node));
  if (it == _queueTarget.end()) return;
  _queueTarget.erase(it);
  _isActive = true;
  ++_targetQueueSpace;
}

void CannonSlot::UpdateFireRate(bool isFaster) {
  // Read when a reload starts, so a pause already running keeps its old length.
  _reloadTime = isFaster ? BUFF_RELOAD_TIME : DEF_RELOAD_TIME;
  if (isFaster && _ammoBox) PlayEffect(_vfxBoost);
}

void CannonSlot::UnlockSlot() {
  _isLocked = false;
  if (engine::GameObject* mask = _lockMask.Get()) mask->SetActive(false);
  PlayEffect(_vfxUnlockSlot);
}

void CannonSlot::UpdateLockState() {
  if (engine::GameObject* mask = _lockMask.Get()) mask->SetActive(_isLocked);
}

void CannonSlot::ShowClickUnlock() {
  if (!_isLocked) return;
  if (ScreenRequests::GuideSide().IsShowing()) return;
  GameController* game = GameController::Instance();
  if (!game || !game->EnableInteractBox()) return;
  ScreenRequests::PopupsSide().ShowUnlockSlot(this);
}

// Drops the claims but keeps the ammo: with 7 rounds and 3 of them claimed, the space goes from 4
// back to 7.
void CannonSlot::ClearQueue() {
  _queueTarget.clear();
  _targetQueueSpace = _ammoCount;
  StopAllRoutines();
  // The stopped Reload can no longer clear this flag, and while it is set FireProjectile refuses
  // every shot.
  _isReloading = false;
  _isActive = true;
}

// Returns the unclaimed rounds, not _ammoCount: 7 rounds with 3 claimed give 4, and no box gives
// 0. The box reference and the counters are left alone; ResetCannon clears those.
int CannonSlot::ForceDiscardCannon() {
  PlayEffect(_vfxReset);
  if (engine::SkeletonAnimation* cannon = _animation.Get()) cannon->gameObject()->SetActive(false);
  ::AmmoBox* box = _ammoBox.Get();
  if (!box) return 0;
  box->ForceDisable();
  return _targetQueueSpace;
}

void CannonSlot::ResetCannon() {
  _ammoBox = nullptr;
  _isActive = false;
  _colorId = -1;
  _queueTarget.clear();
  _isReloading = false;
  _ammoCount = 0;
  _targetQueueSpace = 0;
  UpdateAmmoCount();
  StopAllRoutines();
}

void CannonSlot::UpdateAmmoCount() {
  // An image without a sprite would draw a plain quad: the icon goes with the count.
  if (engine::UIImage* icon = _iconBullet.Get()) icon->gameObject()->SetActive(_ammoCount > 0);
  engine::Text* text = _textAmmoCount.Get();
  if (!text) return;
  text->SetText(fmt::format("x{}", _ammoCount));
  text->gameObject()->SetActive(_ammoCount > 0);
}

void CannonSlot::OnEmpty() {
  // Reset first and report last: by the time the level hears of it, the slot holds no box,
  // although the die clip may still be playing.
  ResetCannon();
  PlayDie();
  if (LevelController* level = gameObject()->GetComponentInParent<LevelController>()) level->OnDeactiveCannon(this);
}

void CannonSlot::Deserialize(const engine::Json& fields, engine::PrefabContext& context) {
  context.Read(fields, FIELD(_lockMask));
  context.Read(fields, FIELD(_canvas));
  context.Read(fields, FIELD(_isLocked));
  context.Read(fields, FIELD(_animation));
  context.Read(fields, FIELD(_targetIK));
  context.Read(fields, FIELD(_iconBullet));
  context.Read(fields, FIELD(_textAmmoCount));
  context.Read(fields, FIELD(_vfxUnlockSlot));
  context.Read(fields, FIELD(_vfxBoost));
  context.Read(fields, FIELD(_vfxReset));
}

// Shots are due by accumulated time: a pause that ends inside a frame hands the rest of that frame
// to the next pause, so the interval holds at any frame rate. At most one shot per frame.
engine::Routine CannonSlot::Reload(bool isFirstShot) {
  const float pause = isFirstShot ? FIRST_SHOT_DELAY : _reloadTime;
  // With a 0.1 s pause and 0.04 s frames, the third frame reaches 0.12, fires and carries 0.02
  // into the next pause. The first shot after the transform takes no carry.
  float waited = isFirstShot ? 0.f : _reloadCarry;
  _reloadCarry = 0.f;
  // The wait comes before the test, so even a carry as long as the pause costs one frame.
  do {
    co_await engine::NextFrame{};
    waited += engine::Time::DeltaTime();
  } while (waited < pause);
  _isReloading = false;
  // Capped at one pause: after a 0.5 s frame with a 0.1 s pause, 0.1 is carried instead of 0.4, so
  // a hitch causes no long run of shots.
  _reloadCarry = std::min(waited - pause, pause);
  FireProjectile();
  // Only the pause this shot started may use it; an idle cannon starts afresh.
  _reloadCarry = 0.f;
}

void CannonSlot::OnTransformDone() {
  engine::SkeletonAnimation* cannon = _animation.Get();
  // The clip can complete after the slot was disabled or emptied; the cannon must not open then.
  if (!_isValid || !cannon || !_ammoBox) return;
  cannon->GetAnimationState().SetTimeScale(1.f);
  _isActive = _targetQueueSpace > 0;
  UpdateAmmoCount();
  // Set before the level is told, so a target assigned from there is only queued and the first
  // shot waits for Reload(true).
  _isReloading = true;
  StartRoutine(Reload(true));
  if (LevelController* level = gameObject()->GetComponentInParent<LevelController>()) level->OnActiveCannon(this);
}

// Takes nodes from the front and drops those destroyed or inactive, so null means that nothing is
// left to shoot.
DragonNode* CannonSlot::TakeOldestTarget() {
  while (!_queueTarget.empty()) {
    DragonNode* node = _queueTarget.front().Get();
    _queueTarget.erase(_queueTarget.begin());
    if (node && node->gameObject()->ActiveInHierarchy()) return node;
    // A claimed node removed by other means: its shot goes back to the cannon.
    ++_targetQueueSpace;
    _isActive = true;
  }
  return nullptr;
}

void CannonSlot::Launch(DragonNode* target) {
  AssetsManager* assets = AssetsManager::Instance();
  ::Projectile* projectile = assets ? assets->GetProjectile() : nullptr;
  if (!projectile) {
    engine::Log::Warning("CannonSlot: no projectile to fire, the node is hit at once");
    // The round is spent by the caller either way, and the claimed node has already left the
    // queue, so it has to take its hit here.
    target->OnHit();
    return;
  }
  target->AssignProjectile(projectile);
  // Sprite, position and angle are set for each shot before the target is handed over, so nothing
  // depends on how the projectile arrived.
  projectile->SetSprite(_bulletSprite);
  engine::Transform* bullet = projectile->transform();
  bullet->SetPosition(transform()->Position());
  PointUpAt(bullet, target->transform()->Position());
  projectile->AssignTarget(target);
}

void CannonSlot::PlayDie() {
  engine::SkeletonAnimation* cannon = _animation.Get();
  if (!cannon) return;
  engine::TrackEntry* entry = cannon->GetAnimationState().SetAnimation(0, "Die", false);
  // Without the clip no completion would ever hide the cannon, so it is hidden at once.
  if (!entry) {
    cannon->gameObject()->SetActive(false);
    return;
  }
  entry->Complete.Add({this, 2}, [animation = engine::Ref<engine::SkeletonAnimation>(cannon)](engine::TrackEntry*) {
    if (engine::SkeletonAnimation* done = animation.Get()) done->gameObject()->SetActive(false);
  });
}
