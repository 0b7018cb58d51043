#pragma once
#include "engine/services/DeferredCalls.h"
#include "engine/services/IConsentService.h"
#include "engine/services/Latency.h"
#include "tests/support/fakes/CallLog.h"

namespace engine {

// Scriptable consent for tests. By default the update succeeds, no form is needed and ads may be
// requested. Records every call with its frame.
class FakeConsentService : public IConsentService {
 public:
  enum class Form { NotRequired, Accept, Decline, Error };

  void ScriptUpdate(std::optional<FormError> error, Latency latency = Latency::NextFrame());
  // What the form does once asked for: no form (answer at once), or the player's answer after the
  // latency. Accept lets ads be requested, Decline does not, Error leaves it as it was.
  void ScriptForm(Form form, Latency latency = Latency::NextFrame());
  void SetCanRequestAds(bool can) { canRequestAds_ = can; }
  const CallLog& Calls() const { return calls_; }
  const ConsentRequestParameters& LastParameters() const { return lastParameters_; }

  void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters, Done done) override;
  void LoadAndShowConsentFormIfRequired(Done done) override;
  bool CanRequestAds() const override;
  ConsentStatus Status() const override { return status_; }

 private:
  std::optional<FormError> updateError_;
  Latency updateLatency_ = Latency::NextFrame();
  Form form_ = Form::NotRequired;
  Latency formLatency_ = Latency::NextFrame();
  bool canRequestAds_ = true;
  ConsentStatus status_ = ConsentStatus::Unknown;
  ConsentRequestParameters lastParameters_;
  mutable CallLog calls_;
  DeferredCalls deferred_;
};

}  // namespace engine
