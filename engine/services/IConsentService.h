#pragma once
#include "engine/services/ConsentTypes.h"

#include <functional>
#include <optional>

namespace engine {

// The user-consent service. Answers come on the main thread on a later frame; "no error" is an
// empty optional.
class IConsentService {
 public:
  using Done = std::function<void(std::optional<FormError> error)>;
  virtual ~IConsentService() = default;

  virtual void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters, Done done) = 0;
  // Shows the consent form when the service needs an answer; `done` runs on its dismissal, or at
  // once (next frame) when no form is needed.
  virtual void LoadAndShowConsentFormIfRequired(Done done) = 0;
  virtual bool CanRequestAds() const = 0;
  virtual ConsentStatus Status() const = 0;
};

}  // namespace engine
