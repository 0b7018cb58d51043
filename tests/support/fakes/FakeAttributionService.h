/*
 * Holds what the attribution calls left behind: a text log of the calls in order, and typed lists
 * of the events and revenue records for exact comparison.
 */
#pragma once
#include "engine/services/IAttributionService.h"
#include "tests/support/fakes/CallLog.h"

#include <vector>

namespace engine {

// Records every attribution call with its frame.
class FakeAttributionService : public IAttributionService {
 public:
  struct SentEvent {
    std::string name;
    std::map<std::string, std::string> values;
    // Taken from Time::FrameCount() when the event is sent.
    std::int64_t frame = 0;
  };

  const CallLog& Calls() const { return calls_; }
  // A reference to the live list: later SendEvent calls show up in it and may move its elements.
  const std::vector<SentEvent>& Events() const { return events_; }
  std::vector<std::string> EventNames() const;
  const std::vector<AdRevenueRecord>& Revenues() const { return revenues_; }

  void SetHost(const std::string& prefix, const std::string& hostName) override;
  void SendEvent(const std::string& name, const std::map<std::string, std::string>& values = {}) override;
  void StartAdRevenue() override;
  void LogAdRevenue(const AdRevenueRecord& record) override;

 private:
  CallLog calls_;
  std::vector<SentEvent> events_;
  std::vector<AdRevenueRecord> revenues_;
};

}  // namespace engine
