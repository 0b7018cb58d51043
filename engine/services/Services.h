#pragma once
#include "engine/services/IAdMediation.h"
#include "engine/services/IAnalyticsService.h"
#include "engine/services/IAttributionService.h"
#include "engine/services/IConsentService.h"
#include "engine/services/IMobileAds.h"
#include "engine/services/IReviewService.h"
#include "engine/services/ISecondAnalytics.h"
#include "engine/services/IServiceScreenPresenter.h"
#include "engine/services/IVibrator.h"
#include "engine/services/ServicesSettings.h"

#include <filesystem>
#include <memory>
#include <type_traits>

namespace engine {

// The platform services the game talks to, one of each. The player installs the local stand-ins;
// tests install fakes. A service asked for before anything was installed is a local stand-in
// without a data folder (it writes nothing), with one warning. Main thread only.
//
//   auto& analytics = Services::Install(std::make_unique<FakeAnalyticsService>());
class Services {
 public:
  static IAnalyticsService& Analytics();
  static IAttributionService& Attribution();
  static ISecondAnalytics& SecondAnalytics();
  static IAdMediation& AdMediation();
  static IMobileAds& MobileAds();
  static IConsentService& Consent();
  static IReviewService& Review();
  static IVibrator& Vibrator();
  // Where stand-ins show their screens; headless unless the player installs a drawn one.
  static IServiceScreenPresenter& ScreenPresenter();
  static const ServicesSettings& Settings();

  // Every service as its local stand-in, reading `<dataDir>/services.json`; the folder is created
  // when missing. `servedRemoteConfig` is the remote document served when the data folder has none.
  static void InstallLocal(const std::filesystem::path& dataDir, const std::filesystem::path& servedRemoteConfig = {});

  // Replaces the settings that stand-ins made from now on and readers of Settings() see.
  static void InstallSettings(ServicesSettings settings);

  // Replaces one service (or the presenter); returns the installed object as its own type.
  template <typename T>
  static T& Install(std::unique_ptr<T> service) {
    T& ref = *service;
    Put(std::move(service));
    return ref;
  }

  // Drops every service, the presenter and the settings; queued answers of the dropped services
  // never arrive.
  static void Reset();

 private:
  static void Put(std::unique_ptr<IAnalyticsService> s);
  static void Put(std::unique_ptr<IAttributionService> s);
  static void Put(std::unique_ptr<ISecondAnalytics> s);
  static void Put(std::unique_ptr<IAdMediation> s);
  static void Put(std::unique_ptr<IMobileAds> s);
  static void Put(std::unique_ptr<IConsentService> s);
  static void Put(std::unique_ptr<IReviewService> s);
  static void Put(std::unique_ptr<IVibrator> s);
  static void Put(std::unique_ptr<IServiceScreenPresenter> s);
};

}  // namespace engine
