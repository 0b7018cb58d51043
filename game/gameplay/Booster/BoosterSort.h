#pragma once
#include "engine/core/Component.h"
#include "game/core/IBooster.h"

// Recolours every dragon's nodes in ascending colour order after a 3 s hold.
class BoosterSort : public engine::Component, public IBooster {
 public:
  bool IsActive() const override { return _isActive; }
  void SetIsActive(bool isActive) override { _isActive = isActive; }
  // The duration is ignored.
  void StartBooster(float duration) override;
  void TriggerBooster() override;
  void EndBooster() override;
  void ResetBooster() override;

  void OnEnable() override;
  void OnDisable() override;

 private:
  bool _isActive = false;  // never set by the sort itself
};
