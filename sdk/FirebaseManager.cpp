/*
 * Holds analytics events until the service reports its dependencies available, then replays them
 * and starts copying remote configuration into the preferences store. Start loads the key list and
 * asks for the dependency check; OnDependencies sets isReady_, the switch that decides whether
 * LogEvent sends or queues. A fetch cycle runs through callbacks: first fetch, second fetch,
 * activation, copy. The copy walks the key list and converts a value by its declared type, so the
 * loaded list, not the remote answer, decides which keys can reach the store.
 */
#include "sdk/FirebaseManager.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <string_view>
#include <utility>

#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/services/Services.h"
#include "sdk/SDKManager.h"
#include "sdk/VL_Data.h"
#include "sdk/VL_Utils.h"

namespace VelmoraSDK {
namespace {

using Type = RemoteConfigData::DATA_TYPE;

constexpr const char* kKeyListPath = "RemoteConfig/RemoteConfigData";
constexpr std::int64_t kSessionTimeoutSeconds = 30 * 60;

struct Milestone {
  int minutes;
  const char* name;
};
constexpr std::array<Milestone, 6> kMilestones{
    {{2, "2m"}, {5, "5m"}, {10, "10m"}, {15, "15m"}, {20, "20m"}, {30, "30m"}}};

engine::IAnalyticsService& Analytics() { return engine::Services::Analytics(); }
engine::PreferencesStore& Store() { return engine::PreferencesStore::Current(); }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

// A decimal number (invariant form) truncated toward zero; none when it is no number or does not
// fit an integer.
std::optional<int> ToNumber(std::string_view text) {
  text = Trim(text);
  // from_chars accepts no leading plus, so one is dropped here: "+5" becomes "5". "+-5" keeps its
  // plus and is then rejected as no number.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  double value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // The ptr check demands that the whole text was consumed, so "12abc" fails; from_chars also
  // parses "inf" and "nan", which the finite check turns away.
  if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
  const double truncated = std::trunc(value);
  // Range is tested after truncation, because casting a double outside int's range is undefined.
  // "3.9" gives 3, "-3.9" gives -3 and "3000000000" gives none.
  if (truncated < std::numeric_limits<int>::min() || truncated > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(truncated);
}

// Case is ignored but spaces are not trimmed, unlike in ToNumber: "TRUE" is true, while " true"
// matches no word and gives none.
std::optional<bool> ToBoolean(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const char* word : {"1", "true", "t", "yes", "y", "on"})
    if (lower == word) return true;
  for (const char* word : {"0", "false", "f", "no", "n", "off", ""})
    if (lower == word) return false;
  return std::nullopt;
}

}  // namespace

void FirebaseManager::ResetStaticsForTests() {
  VL_Singleton<FirebaseManager>::ResetStaticsForTests();
  isReady_ = false;
  OnRemoteConfigFetched.Clear();
  onFirebaseInitSuccess.Clear();
}

void FirebaseManager::Start() {
  // Readiness is static and may still be true from an earlier instance, while the queues belong to
  // this one; clearing it makes events queue until this check answers.
  isReady_ = false;
  // Loaded before the check is requested, since a successful answer starts the fetch cycle and its
  // copy needs the list.
  LoadKeyList();
  // The answer may come after this component is gone, so the callback holds a Ref and does nothing
  // once that yields null.
  engine::Ref<FirebaseManager> self(this);
  Analytics().CheckAndFixDependencies([self](engine::DependencyStatus status) {
    if (FirebaseManager* manager = self.Get()) manager->OnDependencies(status);
  });
}

void FirebaseManager::LoadKeyList() {
  auto json = engine::Resources::LoadJson(kKeyListPath);
  _remoteConfigData = json ? VL_RemoteConfig::FromJson(*json) : std::nullopt;
  if (!_remoteConfigData) {
    VL_Utils::Log("Remote Config not set", VL_Utils::LogType::Warning);
    return;
  }
  VL_Utils::Log("Remote Config setup success", VL_Utils::LogType::Info);
}

std::optional<RemoteConfigData> FirebaseManager::GetRemoteConfigData(const std::string& key) const {
  if (!_remoteConfigData) return std::nullopt;
  for (const RemoteConfigData& entry : _remoteConfigData->Data())
    if (entry.VariableName == key) return entry;
  return std::nullopt;
}

void FirebaseManager::OnDependencies(engine::DependencyStatus status) {
  if (status != engine::DependencyStatus::Available) {
    VL_Utils::Log(fmt::format("Could not resolve all Firebase dependencies: {}", engine::DependencyStatusName(status)),
                  VL_Utils::LogType::Warning);
    return;
  }
  // Must be set before the replay: while it is false, LogEvent would append to the very vector
  // that ReplayQueues is iterating, and FetchRemoteData would return without fetching.
  isReady_ = true;
  ReplayQueues();
  Analytics().SetDefaults({{"draw_theme", std::int64_t{1}}});
  Analytics().SetSessionTimeout(kSessionTimeoutSeconds);
  FetchRemoteData();
  // The milestones run side by side, each counting from this moment of readiness rather than from
  // launch.
  for (const Milestone& m : kMilestones) StartRoutine(PlayTimeMilestone(m.minutes, m.name));
  onFirebaseInitSuccess.Emit();
}

// Parameterless events always go first, whatever order they arrived in.
void FirebaseManager::ReplayQueues() {
  for (const std::string& name : _listTempEventFirebase) SDKManager::AddTrackingEvent(name);
  for (const FirebaseLogParams& record : _listTempEventFirebaseParam) LogEvent(record.EventName, record.Params);
}

void FirebaseManager::LogEvent(const std::string& eventName, const std::vector<engine::AnalyticsParameter>& params) {
  if (!isReady_) {
    _listTempEventFirebaseParam.push_back({eventName, params});
    return;
  }
  Analytics().LogEvent(eventName, params);
  engine::Log::Info("Firebase log with param: " + eventName);
}

void FirebaseManager::LogEvent(const std::string& log) {
  if (!isReady_) {
    _listTempEventFirebase.push_back(log);
    return;
  }
  Analytics().LogEvent(log);
  engine::Log::Info("Firebase log: " + log);
}

// Takes the name by value so that the coroutine owns its text across the wait. The entry {2, "2m"}
// waits 120 seconds and then sends "session_2m".
engine::Routine FirebaseManager::PlayTimeMilestone(int minutes, std::string name) {
  co_await engine::WaitForSeconds(static_cast<float>(minutes * 60));
  SDKManager::AddTrackingEvent("session_" + name);
}

void FirebaseManager::FetchRemoteData() {
  if (!isReady_) return;
  engine::Log::Info("Fetching data...");
  Analytics().Fetch(0).Then(this, [this](const engine::ServiceTask& task) { OnFirstFetch(task); });
}

// The first fetch's activation is not awaited: the second fetch starts at once, and only its
// activation leads to the copy.
void FirebaseManager::OnFirstFetch(const engine::ServiceTask& task) {
  // A failure is reported but does not end the cycle: the second fetch still starts below, so
  // listeners can receive false and later true. A cancelled fetch raises no signal here.
  if (!task.IsCancelled() && task.IsFaulted()) OnRemoteConfigFetched.Emit(false);
  LogFetchStatus();
  engine::Log::Info("==========> Get Remote Config");
  // The results of this fetch and of its activation are not examined, so the copy works with
  // whatever values the service then returns.
  Analytics().Fetch(0).Then(this, [this](const engine::ServiceTask&) {
    Analytics().Activate().Then(this, [this](const engine::ServiceTask&) { CopyRemoteValues(); });
  });
}

void FirebaseManager::LogFetchStatus() {
  const engine::RemoteFetchInfo info = Analytics().Info();
  switch (info.lastFetchStatus) {
    case engine::LastFetchStatus::Pending: engine::Log::Info("Latest Fetch call still pending."); return;
    case engine::LastFetchStatus::Failure:
      if (info.lastFetchFailureReason == engine::FetchFailureReason::Throttled)
        engine::Log::Warning("Fetch throttled until " + info.throttledEndTime.Format());
      else if (info.lastFetchFailureReason == engine::FetchFailureReason::Error)
        // The service has already warned with the cause; a second warning would say less.
        engine::Log::Info("Fetch failed for unknown reason");
      return;
    case engine::LastFetchStatus::Success:
      // This does more than log: a successful status also activates the fetched values, and the
      // message waits for that to finish.
      Analytics().Activate().Then(this, [](const engine::ServiceTask&) {
        engine::Log::Infof("Remote data loaded and ready (last fetch time {}).", Analytics().Info().fetchTime.Format());
      });
      return;
  }
}

void FirebaseManager::CopyRemoteValues() {
  if (!_remoteConfigData) {
    // Without a key list the copy ends here, so neither the true signal nor the after-copy hook
    // follows.
    VL_Utils::Log("Remote Config not set", VL_Utils::LogType::Warning);
    return;
  }
  {
    // One commit for the whole document: a sync to disk per key held the frame for milliseconds.
    engine::PreferencesStore::Transaction batch(Store());
    // A value is logged only if StoreValue accepted it, because LogStoredValue reads it back from
    // the store and would otherwise report an older one as fetched.
    for (const RemoteConfigData& entry : _remoteConfigData->Data())
      if (StoreValue(entry, Analytics().GetValue(entry.VariableName))) LogStoredValue(entry);
  }
  // Raised after the batch's scope has closed, so listeners and the hook below run once the whole
  // set of keys has been written, not halfway through.
  OnRemoteConfigFetched.Emit(true);
  engine::Log::Info("==========> Get Remote Config Done================");
  if (afterCopyHook_) afterCopyHook_();
}

// A value that does not convert to its key's type is not stored: the key keeps what it had.
bool FirebaseManager::StoreValue(const RemoteConfigData& entry, const std::string& value) const {
  if (entry.Type == Type::NUMBER) {
    auto number = ToNumber(value);
    // An empty value is skipped without a warning; other text that is no number, or does not fit
    // an int, is reported. In both cases the stored number stays.
    if (!number && !value.empty())
      engine::Log::Warningf("remote value of '{}' is not a number: '{}'; kept the stored one", entry.VariableName,
                            value);
    if (number) Store().SetInt(entry.VariableName, *number);
    return number.has_value();
  }
  if (entry.Type == Type::BOOLEAN) {
    auto flag = ToBoolean(value);
    if (!flag)
      engine::Log::Warningf("remote value of '{}' is not a boolean: '{}'; kept the stored one", entry.VariableName,
                            value);
    // Booleans are kept as integers, so they share the store's int form with numbers and the key
    // list's type tells them apart.
    if (flag) Store().SetInt(entry.VariableName, VL_Utils::BoolToInt(*flag));
    return flag.has_value();
  }
  // Types other than number and boolean land here and are stored as text without any check, so
  // this branch always reports success.
  Store().SetString(entry.VariableName, value);
  return true;
}

void FirebaseManager::LogStoredValue(const RemoteConfigData& entry) const {
  const std::string& key = entry.VariableName;
  if (entry.Type == Type::NUMBER) {
    engine::Log::Infof("Remote Config fetch success! variable: {}, value: {}, type Number", key,
                       VL_Data::GetIntData(key));
  } else if (entry.Type == Type::BOOLEAN) {
    engine::Log::Infof("Remote Config fetch success! variable: {}, value: {}, type Boolean", key,
                       VL_Data::GetBoolData(key));
  } else {
    engine::Log::Info("Remote Config fetch success! variable: " + key +
                      ", value: " + VL_Data::GetStringData(key).value_or("") + ", type String");
  }
}

}  // namespace VelmoraSDK
