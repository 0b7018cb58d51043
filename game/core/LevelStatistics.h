#pragma once
#include "engine/core/DateTime.h"

// Play counters of one level. The attempt counters and the booster count live in the preferences
// (one set for the whole game, belonging to the stored Level) so they accumulate over attempts and
// launches; time, destroyed nodes and unlocked slots belong to this attempt only.
class LevelStatistics {
 public:
  // A level other than the stored one zeroes every counter first; then it becomes the stored one.
  explicit LevelStatistics(int level);

  void ResetStats();
  // Whole seconds (floored).
  void UpdateTime(float time);
  void UpdatePoint(int point);
  void UpdateSlotUsed(int slotCount);
  // Whole seconds since this record was built, on the local clock (may go negative when it moves).
  int GetTimeStamp() const;

  float Time() const { return _time; }
  void SetTime(float value) { _time = value; }
  int SlotUsed() const { return _slotUsed; }
  void SetSlotUsed(int value) { _slotUsed = value; }
  int PointCompleted() const { return _pointCompleted; }
  void SetPointCompleted(int value) { _pointCompleted = value; }

  // Persisted ("LevelStats_" + name).
  int Level() const;
  void SetLevel(int value);
  int RetryCount() const;
  void SetRetryCount(int value);
  int ReloadCount() const;
  void SetReloadCount(int value);
  int ReviveCount() const;
  void SetReviveCount(int value);
  int PlayIndex() const;
  void SetPlayIndex(int value);
  int BoosterUsed() const;
  void SetBoosterUsed(int value);

 private:
  float _time = 0.f;
  int _slotUsed = 0;
  int _pointCompleted = 0;
  engine::DateTime _startTime;
};
