#pragma once
#include <map>
#include <string>

namespace engine {

// The mediation network an ad-revenue record came through.
enum class MediationNetworkKind { ApplovinMax, GoogleAdMob, Custom };
const char* MediationNetworkKindName(MediationNetworkKind kind);

struct AdRevenueRecord {
  std::string monetizationNetwork;
  MediationNetworkKind mediationNetwork = MediationNetworkKind::Custom;
  double revenue = 0;
  std::string currency = "USD";
  std::map<std::string, std::string> additional;
};

// Mobile attribution with its ad-revenue module. Sends are fire-and-forget.
class IAttributionService {
 public:
  virtual ~IAttributionService() = default;
  virtual void SetHost(const std::string& prefix, const std::string& hostName) = 0;
  virtual void SendEvent(const std::string& name, const std::map<std::string, std::string>& values = {}) = 0;
  virtual void StartAdRevenue() = 0;
  virtual void LogAdRevenue(const AdRevenueRecord& record) = 0;
};

}  // namespace engine
