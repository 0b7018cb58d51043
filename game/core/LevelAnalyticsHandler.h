#pragma once
#include <functional>
#include <string>

#include "game/core/Configs/Fwd.h"
#include "game/core/Singleton.h"

class LevelStatistics;

// Turns the level funnel and a few player decisions into analytics and attribution events. Lives
// for the whole run; its LEVEL_START and WIN_LOSE handlers are attached on its first frame, before
// the level scene attaches its own, and are never removed, so a win is reported while
// UserData::CurrentLevel still names the level just played.
class LevelAnalyticsHandler : public Singleton<LevelAnalyticsHandler> {
 public:
  // How the level events reach the running level; InstallGameplayHooks() points it at
  // GameController's level.
  struct LevelSource {
    std::function<LevelStatistics*()> statistics;  // the running level's record; null when none runs
    std::function<void()> updateLevelStats;        // the running level writes time, nodes and slots
  };
  static void SetLevelSource(LevelSource source) { levelSource_ = std::move(source); }

  // "level_start", "start_level_{N}" up to 100, the start marker.
  void LogEventStartLevel();
  // "level_completed" and its follow-ups, or "level_fail" and the fail marker.
  void LogEventWinLoseLevel(bool isWin);
  // Once per step name and status (0 shows, anything else finishes).
  void LogTutorialAction(const std::string& name, int status);
  // payment: 0 owned stock, 1 coins, 2 rewarded ad, 3 tutorial.
  void LogBooster(Configs::TYPE_TOOL type, int payment);
  void LogReviveAction(Configs::POPUP_ACTION action);
  // Outside the level scene it reports a fresh record for the current level (resetting the
  // persisted counters when that level is new).
  void LogRefillAction(Configs::POPUP_ACTION action);
  // After the win of "user_property_check_level": "player_difficulty" and one more fetch cycle.
  void SetUserProperty(const LevelStatistics& stats);
  // "af_achieved_level" with "complete_level" = level.
  static void PushAFEventAchieved(int level);

  void Start() override;

 private:
  void LogWin(const LevelStatistics& stats, int level);
  void LogLoss(const LevelStatistics& stats, int level);
  static LevelStatistics* RunningStatistics();

  static inline LevelSource levelSource_;
};
