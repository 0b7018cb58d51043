/*
 * Reports level starts, wins, losses and a few popup decisions to analytics and attribution. Start
 * subscribes to the event bus; the handlers then pull the running level's record through the level
 * source and turn it into event parameters. Event levels come from that record, while tracking
 * names and persisted markers use UserData::CurrentLevel. The markers are integers in the
 * preferences store, so what was already reported is remembered across launches.
 */
#include "game/core/LevelAnalyticsHandler.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/services/Services.h"
#include "game/core/Configs/Boosters.h"
#include "game/core/Configs/Popups.h"
#include "game/core/LevelStatistics.h"
#include "game/core/Manager/EventManager.h"
#include "game/core/UserData.h"
#include "sdk/FirebaseManager.h"
#include "sdk/Mediation/MediationManager.h"
#include "sdk/SDKManager.h"
#include "sdk/VL_Data.h"

namespace {

using engine::AnalyticsParameter;
using VelmoraSDK::FirebaseManager;
using VelmoraSDK::VL_Singleton;

// Inclusive upper bound: level 100 still sends its start and win tracking events, level 101 does
// not.
constexpr int kTrackedLevels = 100;
constexpr int kAttributedLevels = 500;
constexpr int kAttributedStep = 5;

// The event is dropped without a log line when there is no FirebaseManager instance.
void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& params) {
  if (FirebaseManager* manager = VL_Singleton<FirebaseManager>::Instance()) manager->LogEvent(name, params);
}

engine::PreferencesStore& Store() { return engine::PreferencesStore::Current(); }
bool IsMarked(const std::string& key) { return Store().GetInt(key, 0) == 1; }
// Writes only on the first call for a key, so replaying a level does not touch the store again.
void Mark(const std::string& key) {
  if (!IsMarked(key)) Store().SetInt(key, 1);
}

std::string ActionName(Configs::POPUP_ACTION action) {
  std::string name = Configs::ToString(action);
  // The parameter is unsigned char because std::tolower is undefined for negative char values.
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return name;
}

}  // namespace

void LevelAnalyticsHandler::Start() {
  // The handlers hold a Ref instead of a bare pointer and do nothing when it no longer yields the
  // object.
  engine::Ref<LevelAnalyticsHandler> self(this);
  EventManager::OnLevelStart.Add({this, 1}, [self] {
    if (LevelAnalyticsHandler* handler = self.Get()) handler->LogEventStartLevel();
  });
  EventManager::OnWinLose.Add({this, 2}, [self](bool isWin) {
    if (LevelAnalyticsHandler* handler = self.Get()) handler->LogEventWinLoseLevel(isWin);
  });
}

// Null both when no level source has been installed and when the source has no running level, so
// callers need a single check.
LevelStatistics* LevelAnalyticsHandler::RunningStatistics() {
  return levelSource_.statistics ? levelSource_.statistics() : nullptr;
}

void LevelAnalyticsHandler::LogEventStartLevel() {
  const LevelStatistics* stats = RunningStatistics();
  if (!stats) {
    engine::Log::Warning("level analytics: no running level to report the start of");
    return;
  }
  LogEvent("level_start", {{"level_name", stats->Level()},
                           {"retry_number", stats->RetryCount()},
                           {"reload_number", stats->ReloadCount()},
                           {"revive_number", stats->ReviveCount()},
                           {"play_index", stats->PlayIndex()}});
  // The tracking name stops at the cap, but the marker is kept for levels of any number.
  const int level = UserData::CurrentLevel();
  if (level <= kTrackedLevels) VelmoraSDK::SDKManager::AddTrackingEvent(fmt::format("start_level_{}", level));
  Mark(fmt::format("GA_Start_Level_{}", level));
}

void LevelAnalyticsHandler::LogEventWinLoseLevel(bool isWin) {
  // Must come before the record is read: it lets the running level write its final time, nodes and
  // slots, which the outcome events report.
  if (levelSource_.updateLevelStats) levelSource_.updateLevelStats();
  const LevelStatistics* stats = RunningStatistics();
  if (!stats) {
    engine::Log::Warning("level analytics: no running level to report the outcome of");
    return;
  }
  const int level = UserData::CurrentLevel();
  if (isWin) LogWin(*stats, level);
  else LogLoss(*stats, level);
}

void LevelAnalyticsHandler::LogWin(const LevelStatistics& stats, int level) {
  // The counters are copied into the parameters here, before the follow-up calls below run.
  const std::vector<AnalyticsParameter> params{{"level_name", stats.Level()},
                                               {"completed_time", static_cast<double>(stats.Time())},
                                               {"numbers_booster", stats.BoosterUsed()},
                                               {"hold_unlock", stats.SlotUsed()},
                                               {"retry_number", stats.RetryCount()},
                                               {"reload_number", stats.ReloadCount()},
                                               {"revive_number", stats.ReviveCount()},
                                               {"time_stamp", stats.GetTimeStamp()}};
  SetUserProperty(stats);
  LogEvent("level_completed", params);
  // The record holds seconds and the mediation call gets them times 1000, so a 42 second win is
  // passed as 42000.
  if (auto* mediation = VL_Singleton<VelmoraSDK::MediationManager>::Instance())
    mediation->LogEventTimeCompleted(stats.Level(), stats.Time() * 1000.f, UserData::TotalRevTimePLayLevel());
  if (level <= kTrackedLevels) VelmoraSDK::SDKManager::AddTrackingEvent(fmt::format("win_level_{}", level));
  // Sent for multiples of 5 up to and including 500: levels 5 and 500 qualify, 7 and 505 do not.
  if (level <= kAttributedLevels && level % kAttributedStep == 0)
    VelmoraSDK::SDKManager::PushEventFirstAF(fmt::format("completed_level_{}", level));
  PushAFEventAchieved(level);
  Mark(fmt::format("GA_Complete_Level_{}", level));
}

void LevelAnalyticsHandler::LogLoss(const LevelStatistics& stats, int level) {
  LogEvent("level_fail", {{"level_name", stats.Level()},
                          {"play_time", static_cast<double>(stats.Time())},
                          {"numbers_booster", stats.BoosterUsed()},
                          {"hold_unlock", stats.SlotUsed()},
                          {"point_completed", stats.PointCompleted()},
                          {"retry_number", stats.RetryCount()},
                          {"reload_number", stats.ReloadCount()},
                          {"revive_number", stats.ReviveCount()},
                          {"play_index", stats.PlayIndex()},
                          {"time_stamp", stats.GetTimeStamp()}});
  const std::string failKey = fmt::format("GA_Fail_Level_{}", level);
  // The fail marker means the level was lost before it was ever won. A loss while replaying a
  // completed level still logs "level_fail" but leaves no marker.
  if (!IsMarked(failKey) && !IsMarked(fmt::format("GA_Complete_Level_{}", level))) Mark(failKey);
}

void LevelAnalyticsHandler::LogTutorialAction(const std::string& name, int status) {
  // Name and status together form the key, so "move" with status 0 is stored as "move_0". Statuses
  // 1 and 2 both report "finish", yet each has its own key and is sent once.
  const std::string key = fmt::format("{}_{}", name, status);
  if (IsMarked(key)) return;
  Mark(key);
  LogEvent("tutorial_action", {{"tut_name", name}, {"tut_status", status == 0 ? "show" : "finish"}});
}

void LevelAnalyticsHandler::LogBooster(Configs::TYPE_TOOL type, int payment) {
  LogEvent(
      "booster_intro",
      {{"level", UserData::CurrentLevel()}, {"booster_type", static_cast<int>(type)}, {"booster_payment", payment}});
}

void LevelAnalyticsHandler::LogReviveAction(Configs::POPUP_ACTION action) {
  LogEvent("revive_action", {{"status", ActionName(action)}});
}

void LevelAnalyticsHandler::LogRefillAction(Configs::POPUP_ACTION action) {
  // Owns the fallback record until the event is logged, because stats is only a pointer to it. It
  // stays empty while a level is running, so the running record is not rebuilt.
  std::optional<LevelStatistics> fresh;
  const LevelStatistics* stats = RunningStatistics();
  if (!stats) stats = &fresh.emplace(UserData::CurrentLevel());
  LogEvent("out_of_lives_action",
           {{"level_name", stats->Level()}, {"play_index", stats->PlayIndex()}, {"action", ActionName(action)}});
}

void LevelAnalyticsHandler::SetUserProperty(const LevelStatistics& stats) {
  // Compares the record's level with an integer stored under VL_Data; on a mismatch neither the
  // property nor the remote fetch is touched.
  if (stats.Level() != VelmoraSDK::VL_Data::GetIntData("user_property_check_level")) return;
  engine::IAnalyticsService& analytics = engine::Services::Analytics();
  analytics.SetUserProperty("player_difficulty", "");
  analytics.SetUserProperty("player_difficulty", stats.PlayIndex() < 4 ? "hard" : "easy");
  if (FirebaseManager* manager = VL_Singleton<FirebaseManager>::Instance()) manager->FetchRemoteData();
}

// Static and independent of the running record: the level passed in is sent as text, then logged.
void LevelAnalyticsHandler::PushAFEventAchieved(int level) {
  VelmoraSDK::SDKManager::PushAFEvent("af_achieved_level", {{"complete_level", std::to_string(level)}});
  engine::Log::Info(fmt::format("af_achieved_level{}", level));
}
