#pragma once

// An item carried by a dragon node. Implementations attach ResetBuff to RESET while enabled;
// ResetBuff only ends the item.
class IBuff {
 public:
  virtual ~IBuff() = default;

  virtual bool IsActive() const = 0;
  virtual void SetIsActive(bool isActive) = 0;
  virtual void StartBuff() = 0;
  virtual void EndBuff() = 0;
  virtual void ResetBuff() = 0;
};
