#pragma once
#include "engine/net/RequestHandle.h"
#include "engine/services/DeferredCalls.h"
#include "engine/services/IAnalyticsService.h"
#include "engine/services/ServiceJournal.h"
#include "engine/services/ServicesSettings.h"

#include <map>
#include <optional>
#include <vector>

namespace engine {

// The analytics stand-in. Sends go to `<data-dir>/analytics.jsonl`; the remote side is
// `<data-dir>/remote_config.json` (or the document at `remote_config_url`, or without either the
// served document of the settings), a JSON object of text values; activated values are kept in
// `<data-dir>/remote_config_active.json`.
class LocalAnalyticsService : public IAnalyticsService {
 public:
  explicit LocalAnalyticsService(const ServicesSettings& settings);
  ~LocalAnalyticsService() override;

  void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
  void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& params = {}) override;
  void SetUserProperty(const std::string& name, const std::string& value) override;
  void SetSessionTimeout(std::int64_t seconds) override;
  ServiceTask SetDefaults(const std::map<std::string, AnalyticsValue>& defaults) override;
  ServiceTask Fetch(double maxCacheAgeSeconds) override;
  ServiceTask Activate() override;
  std::string GetValue(const std::string& key) const override;
  RemoteFetchInfo Info() const override { return info_; }

 private:
  using Values = std::map<std::string, std::string>;
  void FetchFromFile(ServiceTask task);
  void FetchFromUrl(ServiceTask task);
  void FinishFetch(ServiceTask task, std::optional<Values> values, const std::string& error);
  bool FreshEnough(double maxCacheAgeSeconds) const;
  void LoadActive();
  void SaveActive();
  // A JSON object whose values are text (other scalars are taken in their JSON text form).
  static std::optional<Values> ParseValues(const std::string& text, std::string& error);

  ServicesSettings settings_;
  ServiceJournal journal_;
  Values defaults_;
  Values fetched_;
  Values active_;
  bool hasUnactivated_ = false;
  std::string lastFetchError_;       // the failure last logged; cleared by a success
  bool activeFileReported_ = false;  // the activated-values file was said to be unusable
  RemoteFetchInfo info_;
  std::vector<RequestHandle> requests_;
  DeferredCalls deferred_;
};

}  // namespace engine
