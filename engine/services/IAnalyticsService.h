#pragma once
#include "engine/services/AnalyticsTypes.h"
#include "engine/services/ServiceTask.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

// Analytics and remote configuration (one service). Sends are fire-and-forget; answers arrive on
// the main thread on a later frame.
class IAnalyticsService {
 public:
  virtual ~IAnalyticsService() = default;

  // Check (and fix where possible) what the service needs; Available means ready to use.
  virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;

  virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& params = {}) = 0;
  virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
  virtual void SetSessionTimeout(std::int64_t seconds) = 0;

  // Values GetValue falls back on for keys without an activated value.
  virtual ServiceTask SetDefaults(const std::map<std::string, AnalyticsValue>& defaults) = 0;
  // Fetched values wait for Activate. A fetch within `maxCacheAgeSeconds` of the last successful
  // one may answer from it.
  virtual ServiceTask Fetch(double maxCacheAgeSeconds) = 0;
  virtual ServiceTask Activate() = 0;
  // The activated value, else the default, else "".
  virtual std::string GetValue(const std::string& key) const = 0;
  virtual RemoteFetchInfo Info() const = 0;
};

}  // namespace engine
