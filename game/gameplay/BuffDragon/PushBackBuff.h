#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/IBuff.h"

namespace engine {
class SpriteRenderer;
}  // namespace engine

// An item on a dragon node, started when the node is shot: every dragon is pushed back.
class PushBackBuff : public engine::Component, public IBuff {
 public:
  bool IsActive() const override { return _isActive; }
  void SetIsActive(bool isActive) override { _isActive = isActive; }
  void StartBuff() override;
  void EndBuff() override;
  void ResetBuff() override;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  // Keeps the icon upright while the node turns.
  void Update() override;

 private:
  bool _isActive = false;  // never set by the items
  engine::Ref<engine::SpriteRenderer> _sprite;
};
