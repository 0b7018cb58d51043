#pragma once
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/Configs/Fwd.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

class Princess;

// The princess's perks from her upgrade level: shield, repel, revive hearts, a wider target box
// and the freeze skill. Rebuilt for every level template; a used perk is gone for that template.
class PrincessBuff : public engine::Component {
 public:
  static constexpr float FREEZE_COOLDOWN = 13.f;
  static constexpr float FREEZE_DURATION = 3.f;

  // True when a perk absorbed the contact.
  bool TriggerBuffOnContact();
  // True when a revive heart absorbed the death.
  bool TriggerBuffOnDeath();
  void CheckUpgradeLevel();
  // Restarts the hearts display.
  void UpdateHeart();

  void Awake() override;
  void OnDisable() override;

  // Fields: "_heart" (@SpriteRenderers, left to right), "_shieldEffect", "_repelEffect" (@objects,
  // shown when the perk is used; they are expected to end by themselves).
  void Deserialize(const engine::Json& fields, engine::PrefabContext& context);

  // The perk list, front first.
  const std::vector<Configs::UPGRAGE_TYPE>& Buffs() const { return _buffs; }
  int Life() const { return _life; }
  bool IsFreezeReady() const { return _enableFreeze; }

 private:
  void UseFreezeSkill();
  engine::Routine DelayUpgradeLevel();
  engine::Routine ShowHeartStepByStep();
  engine::Routine FreezeCooldown();

  std::vector<engine::Ref<engine::SpriteRenderer>> _heart;  // left to right
  engine::Ref<engine::GameObject> _shieldEffect;
  engine::Ref<engine::GameObject> _repelEffect;
  engine::Ref<Princess> _princess;
  int _life = 1;
  std::vector<Configs::UPGRAGE_TYPE> _buffs;  // used from the front
  bool _enableFreeze = false;
  engine::RoutineHandle _heartRoutine;
  engine::RoutineHandle _cooldownRoutine;
};
