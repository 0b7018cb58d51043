#pragma once
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"

namespace engine {
class Canvas;
class GameObject;
class ParticleSystem;
class SkeletonAnimation;
class Text;
class Transform;
class UIImage;
}  // namespace engine

class AmmoBox;
class DragonNode;

// A place where a dispatched box turns into a cannon of its colour, claims nodes of that colour in
// the target box and shoots them one per reload pause until its ammo is spent.
class CannonSlot : public engine::Component {
 public:
  static constexpr float DEF_RELOAD_TIME = 0.375f;
  static constexpr float BUFF_RELOAD_TIME = 0.25f;

  // Loads a box as it leaves for this slot; the slot is taken from now on.
  void AssignBox(::AmmoBox* box);
  // The box arrived: the cannon transforms, then joins the firing order.
  void ActiveCannon();
  void AssignTarget(DragonNode* node);
  // Shoots the oldest claimed node unless reloading.
  void FireProjectile();
  // Releases the claim on a node that left the target box unshot.
  void CheckOutOfRangeTarget(DragonNode* node);
  // Handler of ITEM_FIRED_FASTER.
  void UpdateFireRate(bool isFaster);
  void UnlockSlot();
  void UpdateLockState();
  // Opens the slot-unlock popup when allowed.
  void ShowClickUnlock();
  // Sort booster: forget every claim and be ready to claim again.
  void ClearQueue();
  // Revive: discards the cannon and its box; returns the shots that had no target yet.
  int ForceDiscardCannon();
  void ResetCannon();
  void UpdateAmmoCount();
  void OnEmpty();

  bool IsLocked() const { return _isLocked; }
  // Shots not yet given a target.
  int TargetQueueSpace() const { return _targetQueueSpace; }
  // The loaded box; null exactly when the slot is free.
  ::AmmoBox* AmmoBox() const;
  // The cannon may claim further targets.
  bool IsActive() const { return _isActive; }
  int ColorId() const { return _colorId; }

  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Fields: "_lockMask" (object, shown while locked), "_canvas" (world-space Canvas),
  // "_isLocked", "_animation" (SkeletonAnimation with "Transform", "Shot", "Die" and a skin per
  // size and colour, "S/S_0" .. "L/L_7"), "_targetIK" (transform), "_iconBullet" (UIImage),
  // "_textAmmoCount" (Text), "_vfxUnlockSlot", "_vfxBoost", "_vfxReset" (ParticleSystems); every
  // one an "@id" reference, every one optional. The slot's level is the LevelController among its
  // parents.
  void Deserialize(const engine::Json& fields, engine::PrefabContext& context);

 private:
  engine::Routine Reload(bool isFirstShot);
  void OnTransformDone();
  // Removes and returns the oldest claimed node still in play; a claim whose node is gone gives
  // its shot back.
  DragonNode* TakeOldestTarget();
  void Launch(DragonNode* target);
  void PlayDie();

  engine::Ref<engine::GameObject> _lockMask;
  engine::Ref<engine::Canvas> _canvas;
  bool _isLocked = false;
  engine::Ref<engine::SkeletonAnimation> _animation;
  engine::Ref<engine::Transform> _targetIK;  // aim point of the cannon's skeleton
  engine::Ref<engine::UIImage> _iconBullet;
  engine::Ref<engine::Text> _textAmmoCount;
  engine::Ref<engine::ParticleSystem> _vfxUnlockSlot;
  engine::Ref<engine::ParticleSystem> _vfxBoost;
  engine::Ref<engine::ParticleSystem> _vfxReset;

  engine::Sprite _bulletSprite;
  bool _isReloading = false;
  float _reloadTime = DEF_RELOAD_TIME;
  // Time the last pause ran past its end, counted into the pause that its shot starts.
  float _reloadCarry = 0.f;
  std::vector<engine::Ref<DragonNode>> _queueTarget;  // claimed, not yet shot, oldest first
  int _ammoCount = 0;
  int _targetQueueSpace = 0;
  bool _isValid = false;
  engine::Ref<::AmmoBox> _ammoBox;
  bool _isActive = false;
  int _colorId = -1;
};
