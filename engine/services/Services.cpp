/*
 * Holds the program's one set of services and hands out references to them. An accessor returns
 * what its slot holds and fills an empty slot with a default, so calls work before anything is
 * installed. InstallLocal replaces every service but leaves the presenter, Put replaces a single
 * slot, and Reset empties them all. A reference from an accessor is good only until its slot is
 * replaced or reset.
 */
#include "engine/services/Services.h"

#include "engine/core/Log.h"
#include "engine/core/OutsideFile.h"
#include "engine/services/DesktopVibrator.h"
#include "engine/services/HeadlessScreenPresenter.h"
#include "engine/services/LocalAdMediation.h"
#include "engine/services/LocalAnalyticsService.h"
#include "engine/services/LocalAttributionService.h"
#include "engine/services/LocalConsentService.h"
#include "engine/services/LocalMobileAds.h"
#include "engine/services/LocalReviewService.h"
#include "engine/services/LocalSecondAnalytics.h"

#include <system_error>
#include <utility>

namespace engine {
namespace {

// Members are destroyed in reverse order, so at exit the services go before the presenter and the
// settings go last, as in Reset.
struct Registry {
  std::unique_ptr<ServicesSettings> settings;
  std::unique_ptr<IServiceScreenPresenter> presenter;
  std::unique_ptr<IAnalyticsService> analytics;
  std::unique_ptr<IAttributionService> attribution;
  std::unique_ptr<ISecondAnalytics> secondAnalytics;
  std::unique_ptr<IAdMediation> adMediation;
  std::unique_ptr<IMobileAds> mobileAds;
  std::unique_ptr<IConsentService> consent;
  std::unique_ptr<IReviewService> review;
  std::unique_ptr<IVibrator> vibrator;
};

// Built on the first call, so it is ready even when another static's constructor asks for a
// service.
Registry& R() {
  static Registry registry;
  return registry;
}

const ServicesSettings& CurrentSettings() {
  Registry& r = R();
  // Default settings are stored here, not just returned, so later callers see the same object and
  // count as having settings.
  if (!r.settings) r.settings = std::make_unique<ServicesSettings>();
  return *r.settings;
}

// Installs the stand-in on first use when nothing was installed.
template <typename Interface, typename Make>
Interface& Get(std::unique_ptr<Interface>& slot, const char* name, Make make) {
  if (!slot) {
    // Must be tested before CurrentSettings() below, which fills the settings. For the same reason
    // a run of first uses warns once: after analytics has warned, consent finds settings in place
    // and stays quiet.
    if (!R().settings)
      Log::Warningf("services: {} used before any were installed; using its stand-in without a data folder", name);
    // Runs once per empty slot; a service put in earlier is never replaced here.
    slot = make(CurrentSettings());
  }
  return *slot;
}

}  // namespace

IAnalyticsService& Services::Analytics() {
  return Get(R().analytics, "analytics",
             [](const ServicesSettings& s) { return std::make_unique<LocalAnalyticsService>(s); });
}

IAttributionService& Services::Attribution() {
  return Get(R().attribution, "attribution",
             [](const ServicesSettings& s) { return std::make_unique<LocalAttributionService>(s); });
}

ISecondAnalytics& Services::SecondAnalytics() {
  return Get(R().secondAnalytics, "second analytics",
             [](const ServicesSettings&) { return std::make_unique<LocalSecondAnalytics>(); });
}

IAdMediation& Services::AdMediation() {
  return Get(R().adMediation, "ad mediation",
             [](const ServicesSettings& s) { return std::make_unique<LocalAdMediation>(s); });
}

IMobileAds& Services::MobileAds() {
  return Get(R().mobileAds, "mobile ads",
             [](const ServicesSettings& s) { return std::make_unique<LocalMobileAds>(s); });
}

IConsentService& Services::Consent() {
  return Get(R().consent, "consent",
             [](const ServicesSettings& s) { return std::make_unique<LocalConsentService>(s); });
}

IReviewService& Services::Review() {
  return Get(R().review, "review", [](const ServicesSettings&) { return std::make_unique<LocalReviewService>(); });
}

IVibrator& Services::Vibrator() {
  return Get(R().vibrator, "vibrator", [](const ServicesSettings&) { return std::make_unique<DesktopVibrator>(); });
}

IServiceScreenPresenter& Services::ScreenPresenter() {
  Registry& r = R();
  // Made without a warning and without touching the settings; it stays until Put or Reset, so a
  // real presenter has to be put in before screens are to be seen.
  if (!r.presenter) r.presenter = std::make_unique<HeadlessScreenPresenter>();
  return *r.presenter;
}

const ServicesSettings& Services::Settings() { return CurrentSettings(); }

void Services::InstallLocal(const std::filesystem::path& dataDir, const std::filesystem::path& servedRemoteConfig) {
  // An unusable folder is said by whoever prepares it first; the stand-ins then run without it.
  OutsideFile::PrepareFolder(dataDir);
  Registry& r = R();
  // The old settings object is destroyed here, which ends references taken from Settings()
  // earlier.
  r.settings = std::make_unique<ServicesSettings>(ServicesSettings::Load(dataDir));
  // Has to be set before the analytics service is built, because that service keeps its own copy
  // of the settings.
  r.settings->servedRemoteConfig = servedRemoteConfig;
  const ServicesSettings& s = *r.settings;
  // From here on each slot is overwritten, including services installed through Put, so a custom
  // service must be put in after InstallLocal.
  r.analytics = std::make_unique<LocalAnalyticsService>(s);
  r.attribution = std::make_unique<LocalAttributionService>(s);
  r.secondAnalytics = std::make_unique<LocalSecondAnalytics>();
  r.adMediation = std::make_unique<LocalAdMediation>(s);
  r.mobileAds = std::make_unique<LocalMobileAds>(s);
  r.consent = std::make_unique<LocalConsentService>(s);
  r.review = std::make_unique<LocalReviewService>();
  r.vibrator = std::make_unique<DesktopVibrator>();
}

void Services::InstallSettings(ServicesSettings settings) {
  R().settings = std::make_unique<ServicesSettings>(std::move(settings));
}

void Services::Reset() {
  Registry& r = R();
  // Services first: their screens may still be up on the presenter.
  r.analytics.reset();
  r.attribution.reset();
  r.secondAnalytics.reset();
  r.adMediation.reset();
  r.mobileAds.reset();
  r.consent.reset();
  r.review.reset();
  r.vibrator.reset();
  r.presenter.reset();
  r.settings.reset();
}

void Services::Put(std::unique_ptr<IAnalyticsService> s) { R().analytics = std::move(s); }
void Services::Put(std::unique_ptr<IAttributionService> s) { R().attribution = std::move(s); }
void Services::Put(std::unique_ptr<ISecondAnalytics> s) { R().secondAnalytics = std::move(s); }
void Services::Put(std::unique_ptr<IAdMediation> s) { R().adMediation = std::move(s); }
void Services::Put(std::unique_ptr<IMobileAds> s) { R().mobileAds = std::move(s); }
void Services::Put(std::unique_ptr<IConsentService> s) { R().consent = std::move(s); }
void Services::Put(std::unique_ptr<IReviewService> s) { R().review = std::move(s); }
void Services::Put(std::unique_ptr<IVibrator> s) { R().vibrator = std::move(s); }
// With a null pointer the next ScreenPresenter() call falls back to the headless one.
void Services::Put(std::unique_ptr<IServiceScreenPresenter> s) { R().presenter = std::move(s); }

}  // namespace engine
