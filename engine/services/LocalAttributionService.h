/*
 * Declares an attribution service whose only state is its journal, so calls need no set order and
 * none depends on an earlier one.
 */
#pragma once
#include "engine/services/IAttributionService.h"
#include "engine/services/ServiceJournal.h"
#include "engine/services/ServicesSettings.h"

namespace engine {

// Attribution stand-in: every send is a line of `<data-dir>/attribution.jsonl`.
class LocalAttributionService : public IAttributionService {
 public:
  explicit LocalAttributionService(const ServicesSettings& settings);

  void SetHost(const std::string& prefix, const std::string& hostName) override;
  void SendEvent(const std::string& name, const std::map<std::string, std::string>& values = {}) override;
  void StartAdRevenue() override;
  void LogAdRevenue(const AdRevenueRecord& record) override;

 private:
  // Its path is fixed at construction; settings changed later do not move the file.
  ServiceJournal journal_;
};

}  // namespace engine
