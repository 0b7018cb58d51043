/*
 * Keeps one level's play counters, split between plain members for this attempt and preference
 * keys that outlive it. Persisted getters and setters go straight to the store without a cached
 * copy, so all records share the same values and building one for another level resets them for
 * everyone.
 */
#include "game/core/LevelStatistics.h"

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/prefs/PreferencesStore.h"

namespace {

constexpr const char* kLevel = "LevelStats_Level";
constexpr const char* kRetryCount = "LevelStats_RetryCount";
constexpr const char* kReloadCount = "LevelStats_ReloadCount";
constexpr const char* kReviveCount = "LevelStats_ReviveCount";
constexpr const char* kPlayIndex = "LevelStats_PlayIndex";
constexpr const char* kBoosterUsed = "LevelStats_BoosterUsed";

// A key that was never written reads as 0.
int Read(const char* key) { return engine::PreferencesStore::Current().GetInt(key, 0); }
void Write(const char* key, int value) { engine::PreferencesStore::Current().SetInt(key, value); }

}  // namespace

LevelStatistics::LevelStatistics(int level) {
  // The counters reset and the level set are one commit, not a sync to disk each.
  engine::PreferencesStore::Transaction batch(engine::PreferencesStore::Current());
  // The comparison must precede SetLevel, or the levels would always match and old counters would
  // carry over. With 7 stored, a record for 8 starts from zero, while another for 7 keeps its
  // retries.
  if (level != Level()) ResetStats();
  SetLevel(level);
  _startTime = engine::Clock::LocalNow();
}

// Leaves the stored level and the start time as they are, so GetTimeStamp keeps counting from
// construction.
void LevelStatistics::ResetStats() {
  _time = 0.f;
  SetBoosterUsed(0);
  _slotUsed = 0;
  _pointCompleted = 0;
  SetRetryCount(0);
  SetReloadCount(0);
  SetReviveCount(0);
  SetPlayIndex(0);
}

// Rounds down: 59.9 is kept as 59.
void LevelStatistics::UpdateTime(float time) { _time = std::floor(time); }
void LevelStatistics::UpdatePoint(int point) { _pointCompleted = point; }
void LevelStatistics::UpdateSlotUsed(int slotCount) { _slotUsed = slotCount; }

// The cast drops the fraction towards zero, so 12.9 seconds gives 12.
int LevelStatistics::GetTimeStamp() const { return static_cast<int>(engine::Clock::LocalNow() - _startTime); }

int LevelStatistics::Level() const { return Read(kLevel); }
void LevelStatistics::SetLevel(int value) { Write(kLevel, value); }
int LevelStatistics::RetryCount() const { return Read(kRetryCount); }
void LevelStatistics::SetRetryCount(int value) { Write(kRetryCount, value); }
int LevelStatistics::ReloadCount() const { return Read(kReloadCount); }
void LevelStatistics::SetReloadCount(int value) { Write(kReloadCount, value); }
int LevelStatistics::ReviveCount() const { return Read(kReviveCount); }
void LevelStatistics::SetReviveCount(int value) { Write(kReviveCount, value); }
int LevelStatistics::PlayIndex() const { return Read(kPlayIndex); }
void LevelStatistics::SetPlayIndex(int value) { Write(kPlayIndex, value); }
int LevelStatistics::BoosterUsed() const { return Read(kBoosterUsed); }
void LevelStatistics::SetBoosterUsed(int value) { Write(kBoosterUsed, value); }
