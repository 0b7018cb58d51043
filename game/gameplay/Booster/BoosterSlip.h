#pragma once
#include <memory>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/IBooster.h"

namespace engine {
class Camera;
class GameObject;
class Prefab;
}  // namespace engine

class AmmoBox;
class CannonSlot;

// Pauses the game until the player picks a box, then sends it straight to a reserved slot.
class BoosterSlip : public engine::Component, public IBooster {
 public:
  bool IsActive() const override { return _isActive; }
  void SetIsActive(bool isActive) override { _isActive = isActive; }
  // The duration is ignored.
  void StartBooster(float duration) override;
  void TriggerBooster() override;
  // Also runs on every RESET, waiting or not: time scale 1, HUD and taps back.
  void EndBooster() override;
  void ResetBooster() override;

  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

  // Fields: "_camera" (@Camera; the main camera when absent), "_ui" (@object, the slip overlay),
  // "_btnClose" (@object whose press is bound to "BoosterSlip.EndBooster"), "_fireFasterBuff"
  // ("prefab:" of the fire-faster item).
  void Deserialize(const engine::Json& fields, engine::PrefabContext& context);

 private:
  // The box whose collider listener sits under the pointer; null when none.
  AmmoBox* PickBox() const;
  // During the slip tutorial only the box the tutorial points at may be sent.
  bool Accepts(const AmmoBox& box) const;

  engine::Ref<engine::Camera> _camera;
  engine::Ref<engine::GameObject> _ui;                    // slip overlay
  engine::Ref<engine::GameObject> _btnClose;              // ends the slip; its binding is authored
  std::shared_ptr<const engine::Prefab> _fireFasterBuff;  // granted from princess level 8
  engine::Ref<CannonSlot> _slot;                          // reserved when the slip starts
  bool _isActive = false;
};
