/*
 * Answers load requests with a random delay and a random fill, and passes app state changes on as
 * events. All results arrive through deferred_, never inside the call.
 */
#include "engine/services/LocalMobileAds.h"

#include "engine/services/LocalAppOpenAd.h"

#include <utility>

namespace engine {

LocalMobileAds::LocalMobileAds(const ServicesSettings& settings) : settings_(settings), rng_(settings.adSeed + 1) {}

void LocalMobileAds::Initialize(std::function<void()> done) {
  deferred_.Post([done = std::move(done)] {
    if (done) done();
  });
}

void LocalMobileAds::LoadAppOpenAd(const std::string& adUnitId, const AdRequest& /*request*/, LoadDone done) {
  // Both numbers are drawn at the call, so the outcome follows the order of loads and not the
  // order in which they finish.
  const double delay = std::uniform_real_distribution<double>(0.5, 1.5)(rng_);
  // With a rate of 0.25 a draw of 0.2 fills and 0.3 does not.
  const bool fills = std::uniform_real_distribution<double>(0.0, 1.0)(rng_) < settings_.adFillRate;
  deferred_.PostAfterSeconds(delay, [this, adUnitId, fills, done = std::move(done)] {
    if (!done) return;
    if (!fills) {
      done(nullptr, AdError{3, "No fill"});
      return;
    }
    done(std::make_shared<LocalAppOpenAd>(adUnitId, settings_.adWatchSeconds, settings_.adRevenue), std::nullopt);
  });
}

void LocalMobileAds::NotifyAppState(AppState state) {
  deferred_.Post([this, state] { AppStateChanged.Emit(state); });
}

}  // namespace engine
