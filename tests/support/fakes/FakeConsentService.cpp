/*
 * Plays out a scripted consent flow: the update sets whether consent is required, then the form
 * settles the status and whether ads may be requested. Both answers are posted to the deferred
 * queue.
 */
#include "tests/support/fakes/FakeConsentService.h"

#include <utility>

namespace engine {

void FakeConsentService::ScriptUpdate(std::optional<FormError> error, Latency latency) {
  updateError_ = std::move(error);
  updateLatency_ = latency;
}

void FakeConsentService::ScriptForm(Form form, Latency latency) {
  form_ = form;
  formLatency_ = latency;
}

// The latency is fixed at the call, but the scripted error and form are read when the answer is
// due, so a script set in between still counts.
void FakeConsentService::RequestConsentInfoUpdate(const ConsentRequestParameters& parameters, Done done) {
  calls_.Record("RequestConsentInfoUpdate",
                {parameters.tagForUnderAgeOfConsent ? "underage" : "adult", parameters.debug ? "debug" : "release"});
  lastParameters_ = parameters;
  deferred_.PostAfter(updateLatency_, [this, done = std::move(done)] {
    // A failed update leaves the status as it was.
    if (!updateError_) status_ = form_ == Form::NotRequired ? ConsentStatus::NotRequired : ConsentStatus::Required;
    if (done) done(updateError_);
  });
}

void FakeConsentService::LoadAndShowConsentFormIfRequired(Done done) {
  calls_.Record("LoadAndShowConsentFormIfRequired");
  // With no form to show, the scripted form latency is ignored.
  const Latency latency = form_ == Form::NotRequired ? Latency::NextFrame() : formLatency_;
  deferred_.PostAfter(latency, [this, done = std::move(done)] {
    std::optional<FormError> error;
    switch (form_) {
      case Form::NotRequired: break;
      case Form::Accept:
        canRequestAds_ = true;
        status_ = ConsentStatus::Obtained;
        break;
      case Form::Decline:
        // Declining is still an answer: the status becomes Obtained, and only canRequestAds_ tells
        // it from Accept.
        canRequestAds_ = false;
        status_ = ConsentStatus::Obtained;
        break;
      case Form::Error: error = FormError{1, "consent form failed"}; break;
    }
    if (done) done(error);
  });
}

bool FakeConsentService::CanRequestAds() const {
  calls_.Record("CanRequestAds");
  return canRequestAds_;
}

}  // namespace engine
