#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/services/AnalyticsTypes.h"
#include "sdk/FirebaseLogParams.h"
#include "sdk/RemoteConfigData.h"
#include "sdk/VL_RemoteConfig.h"
#include "sdk/VL_Singleton.h"

namespace engine {
class ServiceTask;
}

namespace VelmoraSDK {

// Analytics readiness with the queues of events raised before it, and the remote-configuration
// fetch cycle that copies every listed key into the preferences store. Must live for the whole
// run on an object that survives scene loads (it does not mark its own).
class FirebaseManager : public VL_Singleton<FirebaseManager> {
 public:
  // Set once the service's dependency check succeeded; never cleared during a run.
  static bool IsReady() { return isReady_; }
  // false when the first fetch of a cycle failed with an error; true after a completed copy.
  static inline engine::Event<bool> OnRemoteConfigFetched;
  // Raised once, when the analytics service has become ready.
  static inline engine::Event<> onFirebaseInitSuccess;

  // Starts a fetch cycle (two fetches, then one copy); nothing while the service is not ready.
  void FetchRemoteData();
  // The first entry of the loaded key list with that name; none when unlisted or not loaded yet.
  std::optional<RemoteConfigData> GetRemoteConfigData(const std::string& key) const;
  bool HasKeyList() const { return _remoteConfigData.has_value(); }

  // Sent at once when ready; queued for the replay otherwise.
  void LogEvent(const std::string& eventName, const std::vector<engine::AnalyticsParameter>& params);
  void LogEvent(const std::string& log);

  // Events raised before readiness, in arrival order (kept after the replay).
  const std::vector<std::string>& QueuedEvents() const { return _listTempEventFirebase; }
  const std::vector<FirebaseLogParams>& QueuedParamEvents() const { return _listTempEventFirebaseParam; }

  // Runs at the end of every copy, after the result signal; the game installs it (its own
  // fetched event, then the item-table re-read).
  static void SetAfterCopyHook(std::function<void()> hook) { afterCopyHook_ = std::move(hook); }
  // Tests share one process: readiness, signals and the stored instance as at launch.
  static void ResetStaticsForTests();

  // First frame: key list, then the dependency check.
  void Start() override;

 private:
  void LoadKeyList();
  void OnDependencies(engine::DependencyStatus status);
  void ReplayQueues();
  void OnFirstFetch(const engine::ServiceTask& task);
  void LogFetchStatus();
  void CopyRemoteValues();
  bool StoreValue(const RemoteConfigData& entry, const std::string& value) const;
  void LogStoredValue(const RemoteConfigData& entry) const;
  engine::Routine PlayTimeMilestone(int minutes, std::string name);

  std::optional<VL_RemoteConfig> _remoteConfigData;
  std::vector<std::string> _listTempEventFirebase;
  std::vector<FirebaseLogParams> _listTempEventFirebaseParam;

  static inline bool isReady_ = false;
  static inline std::function<void()> afterCopyHook_;
};

}  // namespace VelmoraSDK
