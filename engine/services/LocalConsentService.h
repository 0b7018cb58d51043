#pragma once
#include "engine/services/DeferredCalls.h"
#include "engine/services/IConsentService.h"
#include "engine/services/ServicesSettings.h"

#include <optional>

namespace engine {

// Consent stand-in. Until the player has answered, the update reports consent as required and
// the form is a screen with "Accept" and "Decline"; the answer is kept in `<data-dir>/consent.json`
// and never asked again. Only an accepting answer lets ads be requested. Headless runs answer
// `consent_answer`.
class LocalConsentService : public IConsentService {
 public:
  explicit LocalConsentService(const ServicesSettings& settings);

  void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters, Done done) override;
  void LoadAndShowConsentFormIfRequired(Done done) override;
  bool CanRequestAds() const override { return answer_ == true; }
  ConsentStatus Status() const override { return status_; }

 private:
  void Store(bool accepted);
  void Load();

  ServicesSettings settings_;
  std::optional<bool> answer_;  // true: accepted
  ConsentStatus status_ = ConsentStatus::Unknown;
  bool formUp_ = false;
  bool reported_ = false;  // the file's fault was said once
  DeferredCalls deferred_;
};

}  // namespace engine
