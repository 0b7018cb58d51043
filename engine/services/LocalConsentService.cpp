/*
 * Keeps one consent answer and derives the status and the ad permission from it. The constructor
 * reads a saved answer, RequestConsentInfoUpdate turns it into a status, and the form, when one is
 * needed, ends in Store, which sets both and writes the file. A loaded answer already counts for
 * CanRequestAds, while the status stays Unknown until the first update.
 */
#include "engine/services/LocalConsentService.h"

#include "engine/content/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/OutsideFile.h"
#include "engine/services/Services.h"

#include <nlohmann/json.hpp>

#include <system_error>
#include <utility>

namespace engine {
namespace {

constexpr int kAccept = 0;
constexpr int kDecline = 1;

}  // namespace

LocalConsentService::LocalConsentService(const ServicesSettings& settings) : settings_(settings) { Load(); }

void LocalConsentService::RequestConsentInfoUpdate(const ConsentRequestParameters& /*parameters*/, Done done) {
  deferred_.Post([this, done = std::move(done)] {
    // Read when the deferred call runs, so an answer given in between is reported as Obtained.
    status_ = answer_ ? ConsentStatus::Obtained : ConsentStatus::Required;
    if (done) done(std::nullopt);
  });
}

void LocalConsentService::LoadAndShowConsentFormIfRequired(Done done) {
  if (answer_ || formUp_) {
    // Without an answer this branch is reached only because a form is up, so !answer_ alone means
    // busy. With an answer there is nothing to ask and done gets no error.
    deferred_.Post([done = std::move(done), busy = !answer_] {
      if (done) done(busy ? std::optional<FormError>(FormError{2, "consent form already showing"}) : std::nullopt);
    });
    return;
  }
  if (settings_.consentAnswer != "accept" && settings_.consentAnswer != "decline")
    Log::Warningf("services.json: consent_answer \"{}\" is neither accept nor decline; accepting",
                  settings_.consentAnswer);
  ServiceScreen screen;
  screen.title = "Consent";
  screen.message = "This game shows ads. May our partners use your data to choose them?";
  screen.buttons = {"Accept", "Decline"};
  screen.fullScreen = false;
  // Anything but "decline" accepts, in line with the warning above.
  screen.headlessButton = settings_.consentAnswer == "decline" ? kDecline : kAccept;
  formUp_ = true;
  auto answered = deferred_.Guard<const ScreenAnswer&>([this, done](const ScreenAnswer& answer) {
    formUp_ = false;
    // Closing without either button stores nothing, and formUp_ is already cleared, so a later
    // call shows the form again.
    if (answer.button != kAccept && answer.button != kDecline) {
      if (done) done(FormError{1, "consent form closed without an answer"});
      return;
    }
    Store(answer.button == kAccept);
    if (done) done(std::nullopt);
  });
  deferred_.Post([screen, answered] { Services::ScreenPresenter().Show(screen, answered); });
}

void LocalConsentService::Store(bool accepted) {
  // Set before the write, so the answer holds for this run even when there is no path or the write
  // fails.
  answer_ = accepted;
  status_ = ConsentStatus::Obtained;
  const auto path = settings_.DataFile("consent.json");
  if (path.empty()) return;
  std::string error;
  // The write comes first in the condition: it is tried on every answer, and reported_ only
  // silences the log.
  if (OutsideFile::Write(path, nlohmann::json{{"answer", accepted ? "accept" : "decline"}}.dump() + '\n', error) ||
      reported_)
    return;
  reported_ = true;
  if (!OutsideFile::FolderFaultSaid(path))
    Log::Errorf("could not keep the consent answer in {} ({})", path.string(), error);
}

void LocalConsentService::Load() {
  const auto path = settings_.DataFile("consent.json");
  std::error_code ec;
  // No file means not asked yet and is not worth a warning. symlink_status looks at the link
  // itself, so a dangling link still counts as existing and gets past this check.
  if (path.empty() || !std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return;
  // The answer is written back here, so only a file of its own counts; a link is not followed.
  std::string error = OutsideFile::NotRegular(path);
  const auto text = error.empty() ? OutsideFile::Read(path, error) : std::nullopt;
  // Unread or unparsable text becomes a null document, which fails the object check below.
  const Json doc = text ? JsonText::Parse(*text).value_or(Json()) : Json();
  const auto it = doc.is_object() ? doc.find("answer") : doc.end();
  if (doc.is_object() && it != doc.end() && it->is_string() && (*it == "accept" || *it == "decline")) {
    answer_ = *it == "accept";
    return;
  }
  // A file that cannot be read is rarely writable: said once here, the answer's write stays quiet.
  reported_ = !text;
  Log::Warningf("consent answer unreadable ({}{}); asking again", path.string(), text ? "" : ": " + error);
}

}  // namespace engine
