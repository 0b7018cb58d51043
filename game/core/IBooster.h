#pragma once

// A booster component of the gameplay scene. Implementations attach ResetBooster to RESET while
// enabled; ResetBooster only ends the booster.
class IBooster {
 public:
  virtual ~IBooster() = default;

  virtual bool IsActive() const = 0;
  virtual void SetIsActive(bool isActive) = 0;
  // duration 0 keeps the booster's own duration.
  virtual void StartBooster(float duration) = 0;
  virtual void TriggerBooster() = 0;
  virtual void EndBooster() = 0;
  virtual void ResetBooster() = 0;
};
