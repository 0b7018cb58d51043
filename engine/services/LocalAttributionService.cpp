/*
 * Turns each attribution call into one journal line whose kind tells the calls apart: "host",
 * "event", "ad_revenue_start" or "ad_revenue".
 */
#include "engine/services/LocalAttributionService.h"

namespace engine {

LocalAttributionService::LocalAttributionService(const ServicesSettings& settings)
    : journal_(settings.DataFile("attribution.jsonl")) {}

void LocalAttributionService::SetHost(const std::string& prefix, const std::string& hostName) {
  journal_.Append("host", hostName, {{"prefix", prefix}, {"host", hostName}});
}

void LocalAttributionService::SendEvent(const std::string& name, const std::map<std::string, std::string>& values) {
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  // ordered_json keeps insertion order, so the keys are written in the map's sorted order.
  for (const auto& [key, value] : values) params[key] = value;
  journal_.Append("event", name, std::move(params));
}

// The empty braces make a null JSON value, which the journal writes as an empty object.
void LocalAttributionService::StartAdRevenue() { journal_.Append("ad_revenue_start", "ad_revenue", {}); }

void LocalAttributionService::LogAdRevenue(const AdRevenueRecord& record) {
  nlohmann::ordered_json additional = nlohmann::ordered_json::object();
  for (const auto& [key, value] : record.additional) additional[key] = value;
  // The network stands twice, as the line's name and inside params, so params alone describe the
  // whole record.
  journal_.Append("ad_revenue", record.monetizationNetwork,
                  {{"monetization_network", record.monetizationNetwork},
                   {"mediation_network", MediationNetworkKindName(record.mediationNetwork)},
                   {"revenue", ServiceJournal::ToJson(record.revenue)},
                   {"currency", record.currency},
                   {"additional", std::move(additional)}});
}

}  // namespace engine
